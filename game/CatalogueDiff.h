// SPDX-License-Identifier: GPL-3.0-or-later
// What changed between two installs' catalogues, worked out once for every
// face that shows it: zarntool diff, the site's change views and the window's
// notice after a reload. Items are paired by identity (catalogue/ItemPairing.h),
// each pair's fields compared and judged by their sense, its icon compared by
// the decoded pixels, its units through the assignment; the units' lists are
// compared through the pairs, as sets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "catalogue/KeyPairing.h"
#include "game/GameModel.h"

// A field's value on one side: the name's code-page-932 bytes, or a number.
using TDiffValue = std::variant<std::string, std::int64_t>;

struct TFieldChange {
  const char* Name = "";  // as ITEM names it: name, code, icon, tech_level or a stats field
  // None: that side's layout does not store the field (an added or removed field).
  std::optional<TDiffValue> Old, New;
  // Better or worse for a numeric field with a sense that both sides store.
  TChangeSense Sense = TChangeSense::None;
};

struct TItemChange {
  std::size_t Old = 0, New = 0;  // the pair's positions in the old and the new item file
  std::vector<TFieldChange> Fields;  // only what differs, in ITEM's order
  bool Picture = false;              // the icons' decoded pixels differ
  bool Moved = false;                // put elsewhere among the other pairs (MovedPairs)
  std::vector<int> UnitsGained, UnitsLost;  // roster indexes, ascending
  // Whether anything but the position changed.
  bool Edited() const { return !Fields.empty() || Picture || !UnitsGained.empty() || !UnitsLost.empty(); }
};

struct TUnitListChange {
  int Unit = 0;
  int Category = 0;                      // 1..7
  std::vector<std::int32_t> Old, New;    // display order: old install's indexes, new install's
  std::vector<std::int32_t> Gained;      // new install's indexes that the old list had no pair of, in New's order
  std::vector<std::int32_t> Lost;        // old install's indexes whose pair the new list lacks, in Old's order
};

struct TCatalogueDiff {
  TKeyPairing Pairs{0, 0};
  std::vector<std::size_t> Added;       // new install's indexes, in file order
  std::vector<std::size_t> Removed;     // old install's indexes, in file order
  std::vector<TItemChange> Changed;     // edited or moved pairs, in the old install's order
  std::vector<TUnitListChange> UnitLists;  // by unit, then category
  bool Equal() const { return Added.empty() && Removed.empty() && Changed.empty() && UnitLists.empty(); }
  std::size_t MovedCount() const;
  std::size_t EditedCount() const;
  // The change of the new install's item, or nullptr.
  const TItemChange* ChangeOfNew(std::size_t NewIndex) const;
};

// The old install against the new one. Icons are compared only when both
// models hold their archives (TGameScope::Everything).
TCatalogueDiff DiffCatalogues(const TGameModel& Old, const TGameModel& New);

// The category a changed item is listed under: the new install's, or the old
// one's when no unit mounts the new code; none when neither.
std::optional<int> ChangeCategory(const TGameModel& Old, const TGameModel& New, const TItemChange& Change);

// The columns of the new install's item row (MakeItemTableRow in Category)
// whose text differs from its pair's row in the old install: every column of
// an item that has no pair. Empty for a row without an item.
std::vector<int> ChangedRowColumns(const TGameModel& Old, const TGameModel& New, const TCatalogueDiff& Diff,
                                   const TItemTableRow& Row, int Category);

// The summary a person reads: "3 items changed, 1 added; 2 unit lists changed",
// "no changes" when equal.
std::string DiffSummary(const TCatalogueDiff& Diff);
