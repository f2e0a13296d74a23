// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/Queries.h"

#include <algorithm>

#include "catalogue/ItemQuery.h"
#include "catalogue/ItemComparison.h"
#include "catalogue/NameMatch.h"
#include "catalogue/UnitClasses.h"
#include "platform/win/CodePage932.h"
#include "report/CatalogueRecords.h"
#include "report/ItemFields.h"
#include "report/ItemWhere.h"

namespace {

// Reads a person's words into item indexes, unit numbers and category numbers, then builds records
// or table rows from those. Reading and building are separate steps: MountsMatches and
// ReadCompared do the reading and can fail, while the builders take their results and have no
// failure to report. TRY hands a failed reading on to the caller. Each shape comes from the same
// function as its table's rows, run with blank cells, so header and rows keep the same columns. A
// change to a row's columns must therefore hold for both uses.
constexpr std::size_t FewestCompared = 2, MostCompared = 4;

TFailed<TError> BadQuery(std::string Words) { return ReadFailed(TErrorKind::BadQuery, std::move(Words)); }

// Unit must be a roster index, as nothing checks it here. The game's names are in code page 932,
// and what leaves this file is UTF-8.
std::string UnitName(const TGameModel& Game, int Unit) {
  return Cp932ToUtf8(Game.Units()[static_cast<std::size_t>(Unit)].Name);
}

}  // namespace

TReadResult<std::vector<std::size_t>> ItemsWhere(const TGameModel& Game, const std::vector<std::string>& Conditions) {
  // Every condition is parsed before any item is tested, so a malformed one fails the query even
  // if no item would have reached it. The first malformed one is the one reported.
  std::vector<TItemCondition> conditions;
  for (const std::string& text : Conditions) {
    conditions.push_back(TRY(ParseItemCondition(text)));
  }
  std::vector<std::size_t> indexes;
  for (std::size_t i = 0; i < Game.Items().size(); ++i) {
    const TItemInfo& item = Game.Items()[i];
    // all_of is true for an empty list, which is how a query without conditions selects every
    // item.
    if (std::all_of(conditions.begin(), conditions.end(),
                    [&](const TItemCondition& Condition) { return ItemHolds(Condition, i, item); }))
      indexes.push_back(i);
  }
  return indexes;
}

TReadResult<std::vector<std::size_t>> MountsMatches(const TGameModel& Game, std::string_view Query) {
  const TItemQuery query = TRY(ParseItemQuery(Query));
  std::vector<std::size_t> found = ItemsMatchingQuery(Game.Items(), query, Game.Names());
  // Finding nothing becomes a failure here, so the builders get at least one item when they are
  // called through a query.
  if (found.empty())
    return ReadFailed(TErrorKind::NoMatch, "no item matches \"" + std::string(Query) + "\"");
  return found;
}

std::vector<TRecord> MountsRecords(const TGameModel& Game, const std::vector<std::size_t>& Items) {
  std::vector<TRecord> records;
  for (const std::size_t index : Items) {
    std::vector<TRecord> units;
    // An item that no unit mounts keeps its record, with an empty list of units.
    for (const int u : Game.MountingUnits(index)) units.push_back(UnitReference(Game, u));
    records.push_back({{"item", TGroup{ItemRecord(Game, index)}}, {"units", ListOf(std::move(units))}});
  }
  return records;
}

TReadResult<std::vector<TRecord>> MountsRecords(const TGameModel& Game, std::string_view Query) {
  return MountsRecords(Game, TRY(MountsMatches(Game, Query)));
}

namespace {

// One row of mounts' table; unit < 0 for an item that no unit mounts.
TRecord MountsRow(const TGameModel& Game, std::size_t Index, int Unit, bool Shape) {
  const TTranslatedNames* names = Game.Names();
  // False both for an item without units and for the shape, so Unit is used as an index only when
  // it names a unit.
  const bool hasUnit = Unit >= 0 && !Shape;
  auto text = [](const std::string* Translated) { return Translated != nullptr ? *Translated : std::string(); };
  // For the shape, the conditionals leave Items()[Index] unevaluated. That lets MountsShape pass
  // index 0 even when the catalogue is empty.
  TRecord row = {{"item", Shape ? TRecordValue(std::string()) : TRecordValue(static_cast<std::int64_t>(Index)),
                  TShownIn::Everywhere, "#"},
                 {"code", Shape ? TRecordValue(std::string()) : TRecordValue(std::int64_t{Game.Items()[Index].ItemCode}),
                  TShownIn::Everywhere, "Code"},
                 {"name", Shape ? std::string() : Cp932ToUtf8(Game.Items()[Index].Name), TShownIn::Everywhere, "Name"},
                 {"unit", hasUnit ? TRecordValue(std::int64_t{Unit}) : TRecordValue(std::string()), TShownIn::CsvOnly},
                 {"unit_name", hasUnit ? UnitName(Game, Unit) : std::string(), TShownIn::Everywhere, "Unit"},
                 {"class",
                  hasUnit ? std::string(UnitClassNames[static_cast<std::size_t>(UnitClassOf(Unit))]) : std::string(),
                  TShownIn::Everywhere, "Class"}};
  if (names != nullptr) {
    // Position 3 is just after item, code and name, so the translation stands beside the name it
    // translates. Moving those first three cells means changing this offset.
    row.insert(row.begin() + 3, {"translated_name", Shape ? std::string() : text(names->Item(Index)),
                                 TShownIn::Everywhere, "Translation"});
    // The place before the last cell is between unit_name and class, which holds only while class
    // is the last cell.
    row.insert(row.end() - 1, {"unit_translated_name", hasUnit ? text(names->Unit(Unit)) : std::string(),
                               TShownIn::Everywhere, "Unit Translation"});
  }
  return row;
}

}  // namespace

std::vector<TRecord> MountsRows(const TGameModel& Game, const std::vector<std::size_t>& Items) {
  std::vector<TRecord> rows;
  for (const std::size_t index : Items) {
    const std::vector<int>& units = Game.MountingUnits(index);
    // An item without units gets its one row here, and the loop below then adds none.
    if (units.empty()) rows.push_back(MountsRow(Game, index, -1, false));
    for (const int u : units) rows.push_back(MountsRow(Game, index, u, false));
  }
  return rows;
}

TRecord MountsShape(const TGameModel& Game) { return MountsRow(Game, 0, -1, true); }

TReadResult<int> UnitNamed(const TGameModel& Game, std::string_view Text) {
  // A text of digits alone is read as a roster index and is not tried as a name.
  if (!Text.empty() && Text.find_first_not_of("0123456789") == std::string_view::npos) {
    // The length is tested first, so stoi sees at most two digits. A text such as 99999999999, for
    // which stoi would throw, is refused before it gets there.
    if (Text.size() > 2 || std::stoi(std::string(Text)) >= UnitCount)
      return BadQuery("no unit " + std::string(Text) + " (the roster is 0 to " + std::to_string(UnitCount - 1) + ")");
    return std::stoi(std::string(Text));
  }
  const std::string folded = FoldForMatch(Text);
  std::vector<int> candidates;
  for (int u = 0; u < UnitCount; ++u) {
    const std::string* translated = Game.Names() != nullptr ? Game.Names()->Unit(u) : nullptr;
    // A whole name, the game's or the translation, ends the search at once and discards the
    // partial matches collected so far. If two units share a whole name, the lower index wins.
    if (FoldForMatch(UnitName(Game, u)) == folded || (translated != nullptr && FoldForMatch(*translated) == folded))
      return u;
    if (NameMatches(Game.Units()[static_cast<std::size_t>(u)].Name, Text) || TranslationMatches(translated, Text))
      candidates.push_back(u);
  }
  if (candidates.empty()) return BadQuery("no unit matches \"" + std::string(Text) + "\"");
  if (candidates.size() > 1) {
    std::string list;
    // Each candidate is listed with its index, which this function accepts in place of the name,
    // so the person can ask again without ambiguity.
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

TReadResult<TCompared> ReadCompared(const TGameModel& Game, const std::vector<std::string>& Units,
                                    const std::optional<std::string>& Category) {
  // The count is checked before anything is read, so a wrong number of units is reported ahead of
  // a bad category or name.
  if (Units.size() < FewestCompared || Units.size() > MostCompared)
    return BadQuery("compare takes 2 to 4 units, not " + std::to_string(Units.size()));
  TCompared compared;
  // The category is read before the units, so of two mistakes the category's is the one reported.
  // Without one, all categories are taken in ascending order, which becomes the order of the
  // tables.
  if (Category) {
    compared.Categories.push_back(TRY(CategoryNamedOrFailed(*Category)));
  } else {
    for (int c = CategoryEngine; c <= CategoryMisc; ++c) compared.Categories.push_back(c);
  }
  for (const std::string& text : Units) {
    // As in the window, a unit may stand beside itself.
    compared.Units.push_back(TRY(UnitNamed(Game, text)));
  }
  return compared;
}

TRecord CompareRecord(const TGameModel& Game, const TCompared& Compared) {
  std::vector<TRecord> references;
  for (const int unit : Compared.Units) references.push_back(UnitReference(Game, unit));
  TGroup tables;
  for (const int category : Compared.Categories) {
    std::vector<TRecord> rows;
    for (const TComparisonRow& row : Game.Comparison(Compared.Units, category).Rows)
      rows.push_back({{"item", TGroup{ItemRecord(Game, static_cast<std::size_t>(row.Row.Item))}},
                      {"mounts", TFlags(row.Mounts.begin(), row.Mounts.end())}});
    // A category whose comparison has no rows still gets its member, with an empty list.
    tables.Members.push_back({CategoryName(category), ListOf(std::move(rows))});
  }
  return TRecord{{"units", ListOf(std::move(references))}, {"categories", std::move(tables)}};
}

TReadResult<TRecord> CompareRecord(const TGameModel& Game, const std::vector<std::string>& Units,
                                   const std::optional<std::string>& Category) {
  return CompareRecord(Game, TRY(ReadCompared(Game, Units, Category)));
}

namespace {

// A unit's column of compare's table: its name, with a name overlay its
// translation after it; a unit that stands twice is told apart by its place.
std::string CompareColumnName(const TGameModel& Game, const TCompared& Compared, std::size_t K) {
  const int unit = Compared.Units[K];
  std::string name = UnitName(Game, unit);
  if (const std::string* translated = Game.Names() != nullptr ? Game.Names()->Unit(unit) : nullptr)
    name += " / " + *translated;
  // Counts the same unit among the columns before K. For units 5, 5 the first column finds none
  // and keeps the plain name, and the second finds one and ends in " (2)". Without this the two
  // columns would have the same name.
  const auto earlier = std::count(Compared.Units.begin(), Compared.Units.begin() + static_cast<std::ptrdiff_t>(K), unit);
  if (earlier > 0) name += " (" + std::to_string(earlier + 1) + ")";
  return name;
}

// One row of compare's table: CSV names the item by index, code, name and
// level, the text by the window's titles; a column per unit, under its name.
TRecord CompareRow(const TGameModel& Game, const TCompared& Compared, int Category, const TComparisonRow* Row) {
  const TTranslatedNames* names = Game.Names();
  // A null Row asks for the shape. The index is then only a placeholder, and item stays null so
  // that no record is read.
  const std::size_t index = Row != nullptr ? static_cast<std::size_t>(Row->Row.Item) : 0;
  const TItemInfo* item = Row != nullptr ? &Game.Items()[index] : nullptr;
  // Gives a blank text for the shape whatever Value is, which is why callers may pass 0 there.
  auto number = [&](std::int64_t Value) { return item != nullptr ? TRecordValue(Value) : TRecordValue(std::string()); };
  const std::string name = item != nullptr ? Cp932ToUtf8(item->Name) : std::string();
  const std::string* translated = names != nullptr && item != nullptr ? names->Item(index) : nullptr;
  const std::string translation = translated != nullptr ? *translated : std::string();
  TRecord cells = {{"category", item != nullptr ? std::string(CategoryName(Category)) : std::string(), TShownIn::Everywhere,
                    "Category"},
                   {"item", number(static_cast<std::int64_t>(index)), TShownIn::CsvOnly},
                   {"code", number(item != nullptr ? item->ItemCode : 0), TShownIn::CsvOnly},
                   {"name", name, TShownIn::CsvOnly},
                   {"tech_level", number(item != nullptr ? item->TechLevel : 0), TShownIn::CsvOnly},
                   {"Tech Lv", number(item != nullptr ? item->TechLevel : 0), TShownIn::TextOnly},
                   {"Name", name, TShownIn::TextOnly}};
  if (names != nullptr) {
    // Position 4 follows category, item, code and name, so the CSV translation comes right after
    // the name. The text one is appended while Name is still the last cell, so it must go in
    // before the unit columns.
    cells.insert(cells.begin() + 4, {"translated_name", translation, TShownIn::CsvOnly});
    cells.push_back({"Translation", translation, TShownIn::TextOnly});
  }
  // Mounts[k] belongs to Compared.Units[k], so the row must come from a comparison of these same
  // units in this order.
  for (std::size_t k = 0; k < Compared.Units.size(); ++k)
    cells.push_back({CompareColumnName(Game, Compared, k), Row != nullptr ? std::string(MountsText(Row->Mounts[k])) : std::string()});
  return cells;
}

}  // namespace

std::vector<TRecord> CompareRows(const TGameModel& Game, const TCompared& Compared) {
  std::vector<TRecord> rows;
  for (const int category : Compared.Categories)
    for (const TComparisonRow& row : Game.Comparison(Compared.Units, category).Rows)
      rows.push_back(CompareRow(Game, Compared, category, &row));
  return rows;
}

TRecord CompareShape(const TGameModel& Game, const TCompared& Compared) {
  // The category given here does not show, since its cell is blank without a row. The unit columns
  // still carry their real names.
  return CompareRow(Game, Compared, CategoryEngine, nullptr);
}
