// SPDX-License-Identifier: GPL-3.0-or-later
// Reverse look-up and search across all 315 views of the catalogue: which
// units mount an item, and where a find lands.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "catalogue/ItemInfoManage.h"
#include "catalogue/ItemTableModel.h"
#include "catalogue/TranslatedNames.h"

// The roster indexes of the units the assignment lets mount the item, ascending, each once.
std::vector<int> UnitsMountingItem(const TItemInfo& Item);

// A row of one view (unit, category), counted from 0 in the unit's list order.
struct TViewPosition {
  int Unit = 0;
  int Category = 0;
  int Row = 0;
  auto operator<=>(const TViewPosition&) const = default;
};

// Every view position whose item answers the query (ParseItemQuery: a record
// index, an item code, an icon's sprite name, or part of a name), in the
// order a find goes through them: roster order, then category 1..7, then row.
// With Names (a name overlay), a name also matches an item's translation.
std::vector<TViewPosition> FindItemViews(const TArrayItemInfo& Items, const TArrayUnitInfo& Units,
                                         std::string_view Utf8Query, const TTranslatedNames* Names = nullptr);

enum class TFindDirection { Next, Previous };

// Where a find lands among the matches, as the find bar tells it.
struct TFindHit {
  TViewPosition Position;
  int Match = 0;          // its place among the matches, from 1
  int Of = 0;             // how many matches there are
  bool Wrapped = false;   // getting there went round the end of the order
  bool operator==(const TFindHit&) const = default;
};

// A find from where the user is (Here): Next goes to the first match after
// Here, Previous to the last one before it. A new text counts Here itself
// (HereCounts), so that the row the user stands on is found first; the same
// text again goes on from it. Past either end the search wraps round. Nothing
// when there are no matches.
std::optional<TFindHit> StepToMatch(const std::vector<TViewPosition>& Matches, const TViewPosition& Here,
                                    TFindDirection Direction, bool HereCounts);

// The view position of a row of a shown table (TableRow from 0, below
// the title row), whatever order the table was sorted into: the row's place in
// the unit's own list. The "Nothing" row, or a row outside the table, is row 0.
TViewPosition TableRowPosition(const TArrayUnitInfo& Units, const TItemTable& Table, int TableRow);
