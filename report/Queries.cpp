// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/Queries.h"

#include <algorithm>

#include "catalogue/ItemQuery.h"
#include "catalogue/NameMatch.h"
#include "platform/win/CodePage932.h"
#include "report/CatalogueRecords.h"
#include "report/ItemFields.h"
#include "report/ItemWhere.h"

namespace {

constexpr std::size_t FewestCompared = 2, MostCompared = 4;

TFailed<TError> BadQuery(std::string words) { return ReadFailed(TErrorKind::BadQuery, std::move(words)); }

std::string UnitName(const TGameModel& game, int unit) {
  return Cp932ToUtf8(game.Units()[static_cast<std::size_t>(unit)].Name);
}

}  // namespace

TReadResult<std::vector<std::size_t>> ItemsWhere(const TGameModel& Game, const std::vector<std::string>& Conditions) {
  std::vector<TItemCondition> conditions;
  for (const std::string& text : Conditions) {
    TResult<TItemCondition, std::string> condition = ParseItemCondition(text);
    if (!condition) return BadQuery(condition.Error());
    conditions.push_back(std::move(*condition));
  }
  std::vector<std::size_t> indexes;
  for (std::size_t i = 0; i < Game.Items().size(); ++i) {
    const TItemInfo& item = Game.Items()[i];
    if (std::all_of(conditions.begin(), conditions.end(),
                    [&](const TItemCondition& condition) { return ItemHolds(condition, i, item); }))
      indexes.push_back(i);
  }
  return indexes;
}

TReadResult<std::vector<TRecord>> MountsRecords(const TGameModel& Game, std::string_view Query) {
  const TItemQuery query = TRY(ParseItemQuery(Query));
  const std::vector<std::size_t> found = ItemsMatchingQuery(Game.Items(), query, Game.Names());
  if (found.empty())
    return ReadFailed(TErrorKind::NoMatch, "no item matches \"" + std::string(Query) + "\"");
  std::vector<TRecord> records;
  for (const std::size_t index : found) {
    std::vector<TRecord> units;
    for (const int u : Game.MountingUnits(index)) units.push_back(UnitReference(Game, u));
    records.push_back({{"item", TGroup{ItemRecord(Game, index)}}, {"units", ListOf(std::move(units))}});
  }
  return records;
}

TReadResult<int> UnitNamed(const TGameModel& Game, std::string_view Text) {
  if (!Text.empty() && Text.find_first_not_of("0123456789") == std::string_view::npos) {
    if (Text.size() > 2 || std::stoi(std::string(Text)) >= UnitCount)
      return BadQuery("no unit " + std::string(Text) + " (the roster is 0 to " + std::to_string(UnitCount - 1) + ")");
    return std::stoi(std::string(Text));
  }
  const std::string folded = FoldForMatch(Text);
  std::vector<int> candidates;
  for (int u = 0; u < UnitCount; ++u) {
    const std::string* translated = Game.Names() != nullptr ? Game.Names()->Unit(u) : nullptr;
    if (FoldForMatch(UnitName(Game, u)) == folded || (translated != nullptr && FoldForMatch(*translated) == folded))
      return u;
    if (NameMatches(Game.Units()[static_cast<std::size_t>(u)].Name, Text) || TranslationMatches(translated, Text))
      candidates.push_back(u);
  }
  if (candidates.empty()) return BadQuery("no unit matches \"" + std::string(Text) + "\"");
  if (candidates.size() > 1) {
    std::string list;
    for (const int u : candidates) list += (list.empty() ? "" : ", ") + std::to_string(u) + " " + UnitName(Game, u);
    return BadQuery("\"" + std::string(Text) + "\" matches more than one unit: " + list);
  }
  return candidates.front();
}

TReadResult<int> CategoryNamedOrFailed(std::string_view Text) {
  if (const std::optional<int> category = CategoryNamed(Text)) return *category;
  return BadQuery("no category \"" + std::string(Text) +
                  "\" (1 to 7, or engine, power, computer, weapon, armor, sensor, misc)");
}

TReadResult<TRecord> CompareRecord(const TGameModel& Game, const std::vector<std::string>& Units,
                                   const std::optional<std::string>& Category) {
  if (Units.size() < FewestCompared || Units.size() > MostCompared)
    return BadQuery("compare takes 2 to 4 units, not " + std::to_string(Units.size()));
  std::vector<int> categories;
  if (Category) {
    categories.push_back(TRY(CategoryNamedOrFailed(*Category)));
  } else {
    for (int c = CategoryEngine; c <= CategoryMisc; ++c) categories.push_back(c);
  }
  std::vector<int> units;
  std::vector<TRecord> references;
  for (const std::string& text : Units) {
    const int unit = TRY(UnitNamed(Game, text));
    if (std::find(units.begin(), units.end(), unit) != units.end())
      return BadQuery("unit " + std::to_string(unit) + " " + UnitName(Game, unit) + " is named twice");
    units.push_back(unit);
    references.push_back(UnitReference(Game, unit));
  }
  TGroup tables;
  for (const int category : categories) {
    std::vector<TRecord> rows;
    for (const TComparisonRow& row : Game.Comparison(units, category).Rows)
      rows.push_back({{"item", TGroup{ItemRecord(Game, static_cast<std::size_t>(row.Row.Item))}},
                      {"mounts", TFlags(row.Mounts.begin(), row.Mounts.end())}});
    tables.Members.push_back({CategoryName(category), ListOf(std::move(rows))});
  }
  return TRecord{{"units", ListOf(std::move(references))}, {"categories", std::move(tables)}};
}
