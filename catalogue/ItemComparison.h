// SPDX-License-Identifier: GPL-3.0-or-later
// Units side by side in one category: every item that any of them can mount,
// with the item table's columns, and for each unit whether it mounts the item.
#pragma once

#include <cstdint>
#include <vector>

#include "catalogue/ItemTableModel.h"

constexpr int MinComparedUnits = 2;
constexpr int MaxComparedUnits = 4;

// The words of a unit's column: whether it mounts the row's item. Upper case
// for the one that matters when scanning a column for gaps.
constexpr const char* MountsWord = "yes";
constexpr const char* LacksWord = "NO";
inline const char* MountsText(bool Mounts) { return Mounts ? MountsWord : LacksWord; }

// The unit that "compare with" puts beside Unit: the next one of its class,
// or the one before it for the last of the class.
int ComparePartner(int Unit);

struct TComparisonRow {
  TItemTableRow Row;         // the item's cells under the category's columns
  std::vector<bool> Mounts;  // parallel to the compared units
  // Whether the row is one that only some of the units can mount.
  bool Differs() const;
};

struct TComparisonTable {
  std::vector<int> Units;  // roster indexes, in the order asked for
  int Category = 0;
  std::vector<std::string> Titles;  // the item table's titles for the category
  std::vector<TComparisonRow> Rows;
};

// The comparison of the given units (roster indexes, any number, repeats
// kept) in a category. The rows are the items any of them can mount, in
// tech-level order: the units' own lists in their display order, one after
// the other, sorted stably by tech level, each item at its first place. So
// a unit compared with itself shows its own table's rows, and the order
// needs nothing but each unit's list and the items' levels (which the
// website is given as they are). A category or unit out of range gives
// a table without titles and rows; no item at all gives titles and no rows.
// The items of a comparison in its rows' order (as above), from the compared
// units' lists and each item's tech level by its index. The website's views
// take it from here too (the page through its module), so that the order is
// made in one place.
std::vector<std::int32_t> ComparedItemOrder(const std::vector<std::vector<std::int32_t>>& Lists,
                                            const std::vector<int>& TechLevels);

TComparisonTable MakeComparisonTable(const TArrayItemInfo& Items, const TArrayUnitInfo& Units,
                                     const TArrayMiscIconInfo& MiscIcons, const std::vector<int>& UnitIndexes,
                                     int Category);
