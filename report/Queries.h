// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogue's answers to a person's questions, as records: which items
// hold some conditions, which units mount an item, units side by side. The
// question is read here, once, for every face that asks it (zarntool's
// commands, the Python module); a malformed one fails with BadQuery, in
// words that say what was expected.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/Result.h"
#include "game/GameModel.h"
#include "report/Record.h"

// items --where: the records for which every condition holds (all when
// none), in file order. A malformed condition fails with BadQuery.
TReadResult<std::vector<std::size_t>> ItemsWhere(const TGameModel& Game, const std::vector<std::string>& Conditions);

// mounts: for each item that the query matches, {"item": ITEM, "units":
// [unit reference...]}. The query is read as every face reads one; a query
// that matches nothing fails with NoMatch.
TReadResult<std::vector<TRecord>> MountsRecords(const TGameModel& Game, std::string_view Query);
// The items the query matches, in file order; none fails with NoMatch.
TReadResult<std::vector<std::size_t>> MountsMatches(const TGameModel& Game, std::string_view Query);
std::vector<TRecord> MountsRecords(const TGameModel& Game, const std::vector<std::size_t>& Items);
// mounts as a table: a row per item and unit that mounts it, one with the
// unit's cells empty for an item no unit mounts.
std::vector<TRecord> MountsRows(const TGameModel& Game, const std::vector<std::size_t>& Items);
TRecord MountsShape(const TGameModel& Game);

// A unit as a person names it: a roster index, or a name matched as item
// names are; a name that is some unit's whole name picks that unit even when
// it is also part of another's. No unit, or more than one, fails with BadQuery.
TReadResult<int> UnitNamed(const TGameModel& Game, std::string_view Text);
// A category as a person names it: 1..7 or engine .. misc.
TReadResult<int> CategoryNamedOrFailed(std::string_view Text);

// compare: two to four units side by side, per category (only Category when
// given), {"units": [...], "categories": {CATEGORY: [{"item": ITEM, "mounts": [bool...]}...]}}.
TReadResult<TRecord> CompareRecord(const TGameModel& Game, const std::vector<std::string>& Units,
                                   const std::optional<std::string>& Category);
// The units and categories a compare names, read once for its record and its table.
struct TCompared {
  std::vector<int> Units;
  std::vector<int> Categories;
};
TReadResult<TCompared> ReadCompared(const TGameModel& Game, const std::vector<std::string>& Units,
                                    const std::optional<std::string>& Category);
TRecord CompareRecord(const TGameModel& Game, const TCompared& Compared);
// compare as a table: a row per category and item, a yes/no column per unit under its name.
std::vector<TRecord> CompareRows(const TGameModel& Game, const TCompared& Compared);
TRecord CompareShape(const TGameModel& Game, const TCompared& Compared);
