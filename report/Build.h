// SPDX-License-Identifier: GPL-3.0-or-later
// A build: one unit and, per category, no item or one item that the unit can
// mount, with its summary: what the picks store, added up in the window's
// terms. Every face (zarntool build, the Python module, the site, the
// window's build pane) shows this one summary; none adds numbers itself. A
// build adds what the item file stores and says nothing of whether the game
// would accept it.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/Result.h"
#include "game/GameModel.h"
#include "report/Record.h"

struct TBuild {
  int Unit = 0;
  std::array<std::optional<std::size_t>, CategoryCount> Picks;  // [category - 1]: an item index
};

// A sum of one statistic over the picks that store it.
struct TBuildSum {
  std::string Title;                    // the window's title ("Health"; "W", "S", "C" for W/S/C)
  std::vector<std::string_view> Names;  // the JSON names of what is added
  std::int64_t Value = 0;
  std::vector<int> Categories;  // the picks' categories that store it
};

struct TBuildSummary {
  std::vector<TBuildSum> Sums;
  std::int64_t EnergyUse = 0;               // every pick's Energy Use added up
  std::vector<int> EnergyUseCategories;     // the picks that store one
  std::optional<std::int64_t> EnergyRegen;  // the power pick's, none without one
  std::optional<std::int64_t> MaxEnergy;
  std::optional<int> TechLevel;  // the highest among the picks
  std::optional<int> TechLevelCategory;  // the category of the first pick that has it
};

// The summary, computed once. A statistic is summed when it is shown as a
// plain number and more than one pick stores it (Health of the engine and
// the armor, Energy Use, W, S and C each on its own); a Range, shown as
// n(m), is a reach, not an amount, and the tech level is given as the
// highest. Energy Use is always totalled, for the line beside the power.
TBuildSummary SummariseBuild(const TGameModel& Game, const TBuild& Build);
// "Energy Use 48 · Energy Regen 60 · Max Energy 300": numbers only, no
// verdict; without a power pick, the Energy Use alone.
std::string EnergyLine(const TBuildSummary& Summary);

// Why Item cannot be Build's pick, or none: an index outside the item file,
// an item no unit mounts, one this unit cannot mount.
std::optional<std::string> PickRefusal(const TGameModel& Game, int Unit, std::size_t Item);
// The build with Item as its category's pick (replacing one there), or the refusal.
TReadResult<TBuild> WithPick(const TGameModel& Game, TBuild Build, std::size_t Item);

// The build carried over to another unit, as the window does when the
// player picks one: the picks that unit can also mount stay, and the others
// are named (their item indexes, in category order) so that none goes
// without a word.
struct TRebasedBuild {
  TBuild Build;
  std::vector<std::size_t> Dropped;
};
TRebasedBuild RebaseBuild(const TGameModel& Game, const TBuild& Build, int Unit);

// A build as a person names it (zarntool build, game.build): the unit as
// compare reads it, each item as mounts reads a query. A query that matches
// several items takes the one the unit can mount. Refused with BadQuery,
// naming the pick: an unknown unit or item, an item the unit cannot mount,
// a second item of one category.
TReadResult<TBuild> ReadBuild(const TGameModel& Game, std::string_view Unit, const std::vector<std::string>& Items);

// BUILD: {"unit": unit reference, "picks": [{"category", "item", "name",
// "icon", "tech_level"}...] in category order, "sums": [{"title", "names",
// "value", "categories"}...], "energy": {"energy_use", "energy_regen",
// "max_energy", "text"}, "tech_level": int|null}.
TRecord BuildRecord(const TGameModel& Game, const TBuild& Build);
// BUILD as a table: the picks (Category, #, Name, Icon No., Tech Lv), then
// the summary (Statistic, Value, From; CSV part sum, energy or highest): the sums, the power's numbers and
// the highest tech level; in text a block each.
std::vector<TRecord> BuildRows(const TGameModel& Game, const TBuild& Build);
TRecord BuildShape(const TGameModel& Game);
// The window's state of a build, as its dump writes it: {"unit": int,
// "picks": {CATEGORY: int|null, ...} (all seven), "summary": BUILD}.
TRecord BuildStateRecord(const TGameModel& Game, const TBuild& Build);
