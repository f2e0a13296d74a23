// SPDX-License-Identifier: GPL-3.0-or-later
// items, units, mounts and commands: the catalogue as the viewer holds it.
#include <algorithm>
#include <ostream>

#include "catalogue/ItemComparison.h"
#include "catalogue/ItemQuery.h"
#include "catalogue/ItemTableModel.h"
#include "catalogue/NameMatch.h"
#include "catalogue/UnitClasses.h"
#include "platform/win/CodePage932.h"
#include "report/CatalogueRecords.h"
#include "report/ItemFields.h"
#include "report/ItemWhere.h"
#include "report/Queries.h"
#include "zarntool/Commands.h"
#include "zarntool/ToolError.h"

namespace {

const TUnitInfo& Unit(const TGameModel& game, int index) { return game.Units()[static_cast<std::size_t>(index)]; }

std::string ClassName(int unitIndex) { return std::string(UnitClassNames[static_cast<std::size_t>(UnitClassOf(unitIndex))]); }

std::shared_ptr<const TGameModel> OpenCatalogue(const TToolRun& run) {
  return OpenGame(LocateGame(run.GameDir).Dir, TGameScope::CatalogueOnly, run.NamesFile);
}

// ---- units

// A translation as a cell: the text, or empty where there is none.
std::string TranslationCell(const std::string* text) { return text != nullptr ? *text : std::string(); }

// One column per distinct title of the seven item tables (titles that differ
// only in case are one column), W/S/C last as in every table. The text format
// leaves out the icon column, which shows a picture in the window.
struct TUnitColumns {
  static constexpr std::size_t NoPlace = static_cast<std::size_t>(-1);
  std::vector<std::string> Titles;
  std::array<std::vector<std::size_t>, CategoryCount + 1> Place;  // [category][table column] -> title, or NoPlace

  explicit TUnitColumns(bool withIcon = true) {
    std::string last;
    for (int category = CategoryEngine; category <= CategoryMisc; ++category) {
      const std::vector<std::string>& titles = ItemTableTitles(category);
      last = titles.back();
      for (std::size_t col = 0; col + 1 < titles.size(); ++col)
        Place[category].push_back(col == ItemIconColumn && !withIcon ? NoPlace : TitleIndex(titles[col]));
    }
    const std::size_t lastIndex = TitleIndex(last);
    for (int category = CategoryEngine; category <= CategoryMisc; ++category) Place[category].push_back(lastIndex);
  }

  std::size_t TitleIndex(const std::string& title) {
    const std::string key = FoldForMatch(title);
    for (std::size_t i = 0; i < keys_.size(); ++i)
      if (keys_[i] == key) return i;
    keys_.push_back(key);
    // The icon column has no title in the window; here it holds the item's icon number.
    Titles.push_back(title.empty() ? "Icon No" : title);
    return Titles.size() - 1;
  }

 private:
  std::vector<std::string> keys_;
};

// A cell as the table shows it: its text, or for a cell that holds only an
// icon, the icon's number in its set.
std::string CellText(const TItemTableCell& cell) {
  if (!cell.Text.empty()) return Cp932ToUtf8(cell.Text);
  return cell.Icon.Kind == TCellIconKind::None ? "" : std::to_string(cell.Icon.Number);
}

// A table row's cells under the columns, from column `first` of `row` on.
void PutCells(std::vector<std::string>& row, std::size_t first, const TUnitColumns& columns, int category,
              const TItemTableRow& itemRow) {
  row.resize(first + columns.Titles.size());
  for (std::size_t col = 0; col < itemRow.Cells.size(); ++col) {
    const std::size_t place = columns.Place[static_cast<std::size_t>(category)][col];
    if (place != TUnitColumns::NoPlace) row[first + place] = CellText(itemRow.Cells[col]);
  }
}

// For a person: each unit by name, the window's columns without the icon, a
// block per category (each unit's items of it in display order), as the
// window shows one category at a time.
TTable UnitsTextTable(const TGameModel& game) {
  static const TUnitColumns columns(false);
  // With a name overlay, each name is followed by its translation.
  const TTranslatedNames* names = game.Names();
  TTable table;
  table.Columns = {"Unit", "Class", "Category"};
  if (names != nullptr) table.Columns.insert(table.Columns.begin() + 1, "Translation");
  const std::size_t fixed = table.Columns.size();
  table.Columns.insert(table.Columns.end(), columns.Titles.begin(), columns.Titles.end());
  const std::size_t name = fixed + columns.Place[CategoryEngine][2] + 1;
  if (names != nullptr) table.Columns.insert(table.Columns.begin() + static_cast<std::ptrdiff_t>(name), "Translation");
  for (int category = CategoryEngine; category <= CategoryMisc; ++category) {
    for (int u = 0; u < UnitCount; ++u) {
      const TItemTable items = game.ItemTable(u, category);
      for (const TItemTableRow& itemRow : items.Rows) {
        if (itemRow.Item == NoItem) continue;
        std::vector<std::string> row = {Cp932ToUtf8(Unit(game, u).Name), ClassName(u), CategoryName(category)};
        if (names != nullptr) row.insert(row.begin() + 1, TranslationCell(names->Unit(u)));
        PutCells(row, fixed, columns, category, itemRow);
        if (names != nullptr)
          row.insert(row.begin() + static_cast<std::ptrdiff_t>(name),
                     TranslationCell(names->Item(static_cast<std::size_t>(itemRow.Item))));
        table.Rows.push_back(std::move(row));
        table.Blocks.emplace_back(CategoryName(category));
      }
    }
  }
  return table;
}

TTable UnitsTable(const TGameModel& game) {
  static const TUnitColumns columns;
  TTable table;
  const TTranslatedNames* names = game.Names();
  table.Columns = {"unit", "unit_name", "class", "picture", "category", "position", "item"};
  if (names != nullptr) {
    table.Columns.insert(table.Columns.begin() + 2, "unit_translated_name");
    table.Columns.emplace_back("item_translated_name");
  }
  const std::size_t fixed = table.Columns.size();
  table.Columns.insert(table.Columns.end(), columns.Titles.begin(), columns.Titles.end());
  for (int u = 0; u < UnitCount; ++u) {
    const TUnitInfo& unit = Unit(game, u);
    for (int category = CategoryEngine; category <= CategoryMisc; ++category) {
      const TItemTable items = game.ItemTable(u, category);
      for (std::size_t position = 0; position < items.Rows.size(); ++position) {
        const TItemTableRow& itemRow = items.Rows[position];
        // The window's "Nothing" row stands for no item; the export just has no row.
        if (itemRow.Item == NoItem) continue;
        std::vector<std::string> row = {std::to_string(u), Cp932ToUtf8(unit.Name), ClassName(u), Cp932ToUtf8(unit.PictureFile),
                                        CategoryName(category), std::to_string(position), std::to_string(itemRow.Item)};
        if (names != nullptr) {
          row.insert(row.begin() + 2, TranslationCell(names->Unit(u)));
          row.push_back(TranslationCell(names->Item(static_cast<std::size_t>(itemRow.Item))));
        }
        PutCells(row, fixed, columns, category, itemRow);
        table.Rows.push_back(std::move(row));
      }
    }
  }
  return table;
}

TTable ItemsTextTable(const TGameModel& game, const std::vector<std::size_t>& indexes) {
  static const TUnitColumns columns(false);
  TTable table;
  table.Columns = {"#", "Code", "Category"};
  const std::size_t fixed = table.Columns.size();
  table.Columns.insert(table.Columns.end(), columns.Titles.begin(), columns.Titles.end());
  // How many units mount it; `mounts #INDEX` names them.
  table.Columns.push_back("Units");
  const std::size_t techLevel = fixed + columns.Place[CategoryEngine][1];
  const std::size_t name = fixed + columns.Place[CategoryEngine][2];
  // With a name overlay, the name is followed by its translation.
  const TTranslatedNames* names = game.Names();
  if (names != nullptr) table.Columns.insert(table.Columns.begin() + static_cast<std::ptrdiff_t>(name) + 1, "Translation");
  for (const std::size_t i : indexes) {
    const TItemInfo& item = game.Items()[i];
    const std::optional<int> category = ItemCategory(item);
    std::vector<std::string> row = {std::to_string(i), std::to_string(item.ItemCode),
                                    category ? CategoryName(*category) : ""};
    if (category) {
      PutCells(row, fixed, columns, *category,
               MakeItemTableRow(game.Items(), game.MiscIcons(), *category, static_cast<int>(i)));
    } else {
      // No view shows an item no unit mounts: its name and level still tell which it is.
      row.resize(fixed + columns.Titles.size());
      row[techLevel] = std::to_string(item.TechLevel);
      row[name] = Cp932ToUtf8(item.Name);
    }
    if (names != nullptr) row.insert(row.begin() + static_cast<std::ptrdiff_t>(name) + 1, TranslationCell(names->Item(i)));
    row.push_back(std::to_string(game.MountingUnits(i).size()));
    table.Rows.push_back(std::move(row));
    // File order stays; a new block starts where the category changes.
    table.Blocks.emplace_back(category ? CategoryName(*category) : "");
  }
  return table;
}

}  // namespace

int RunItems(const TToolRun& run, const std::vector<std::string>& where) {
  // A malformed condition is a usage error before any game is looked for.
  for (const std::string& text : where)
    if (TResult<TItemCondition, std::string> condition = ParseItemCondition(text); !condition)
      throw EToolUsage("items --where: " + condition.Error());
  const auto game = OpenCatalogue(run);
  const std::vector<std::size_t> indexes = Answer("items --where", ItemsWhere(*game, where));
  const std::vector<TRecord> records = ItemRecords(*game, indexes);
  WriteResult(
      *run.Out, run.Output, [&] { return RecordsTable(ItemShape(*game), records); },
      [&](TJsonWriter& json) {
        json.BeginArray();
        for (const TRecord& record : records) WriteRecordJson(json, record);
        json.EndArray();
      },
      [&] { return ItemsTextTable(*game, indexes); });
  return ExitSuccess;
}

int RunUnits(const TToolRun& run) {
  const auto game = OpenCatalogue(run);
  WriteResult(
      *run.Out, run.Output, [&] { return UnitsTable(*game); },
      [&](TJsonWriter& json) {
        json.BeginArray();
        for (int u = 0; u < UnitCount; ++u) WriteRecordJson(json, UnitRecord(*game, u));
        json.EndArray();
      },
      [&] { return UnitsTextTable(*game); });
  return ExitSuccess;
}

int RunMounts(const TToolRun& run, const std::string& queryText) {
  if (const TReadResult<TItemQuery> query = ParseItemQuery(queryText); !query)
    throw EToolUsage("mounts: " + query.Error().Detail);
  const auto game = OpenCatalogue(run);
  const std::vector<TRecord> records = Answer("mounts", MountsRecords(*game, queryText));
  // One row per item and unit that mounts it (one with the unit's cells
  // empty for an item no unit mounts): CSV names the item by index, code and
  // name, the text by the window's titles.
  // With a name overlay, each name is followed by its translation.
  const bool translated = game->Names() != nullptr;
  auto rows = [&](bool forPerson) {
    TTable result;
    result.Columns = forPerson ? std::vector<std::string>{"#", "Code", "Name"} : std::vector<std::string>{"item", "code", "name"};
    if (translated) result.Columns.emplace_back(forPerson ? "Translation" : "translated_name");
    for (const char* column : forPerson ? std::vector<const char*>{"Unit"} : std::vector<const char*>{"unit", "unit_name"})
      result.Columns.emplace_back(column);
    if (translated) result.Columns.emplace_back(forPerson ? "Unit Translation" : "unit_translated_name");
    result.Columns.emplace_back(forPerson ? "Class" : "class");
    std::vector<const char*> itemFields = {"index", "code", "name"};
    std::vector<const char*> unitFields = forPerson ? std::vector<const char*>{"name"} : std::vector<const char*>{"index", "name"};
    if (translated) {
      itemFields.push_back("translated_name");
      unitFields.push_back("translated_name");
    }
    unitFields.push_back("class");
    for (const TRecord& record : records) {
      const TRecord& item = std::get<TGroup>(*FieldOf(record, "item")).Members;
      std::vector<std::string> itemCells;
      for (const char* field : itemFields) itemCells.push_back(CellOf(*FieldOf(item, field)));
      std::vector<TRecord> units = std::get<TRecordList>(*FieldOf(record, "units")).Records;
      if (units.empty()) units.emplace_back();
      for (const TRecord& unit : units) {
        std::vector<std::string> row = itemCells;
        for (const char* field : unitFields) row.push_back(unit.empty() ? "" : CellOf(*FieldOf(unit, field)));
        result.Rows.push_back(std::move(row));
      }
    }
    return result;
  };
  WriteResult(
      *run.Out, run.Output, [&] { return rows(false); },
      [&](TJsonWriter& json) {
        json.BeginArray();
        for (const TRecord& record : records) WriteRecordJson(json, record);
        json.EndArray();
      },
      [&] { return rows(true); });
  return ExitSuccess;
}

int RunCommands(const TToolRun& run) {
  const auto game = OpenCatalogue(run);
  std::vector<TRecord> records;
  for (int slot = 0; slot < CommandSlotCount(); ++slot) records.push_back(CommandRecord(*game, slot));
  WriteRecords(*run.Out, run.Output, records.front(), records);
  return ExitSuccess;
}

// ---- compare

int RunCompare(const TToolRun& run, const std::vector<std::string>& unitTexts, const std::optional<std::string>& category) {
  if (category)
    if (const TReadResult<int> named = CategoryNamedOrFailed(*category); !named)
      throw EToolUsage("compare: " + named.Error().Detail);
  const auto game = OpenCatalogue(run);
  const TRecord compared = Answer("compare", CompareRecord(*game, unitTexts, category));
  // One row per category and item: CSV names the item by index, code, name
  // and level, the text by the window's titles; a column per unit, under its name.
  const bool translated = game->Names() != nullptr;
  auto rows = [&](bool forPerson) {
    TTable result;
    std::vector<const char*> itemFields = forPerson ? std::vector<const char*>{"tech_level", "name"}
                                                    : std::vector<const char*>{"index", "code", "name", "tech_level"};
    result.Columns = forPerson ? std::vector<std::string>{"Category", "Tech Lv", "Name"}
                               : std::vector<std::string>{"category", "item", "code", "name", "tech_level"};
    // With a name overlay, the item's translation follows its name.
    if (translated) {
      itemFields.insert(itemFields.begin() + (forPerson ? 2 : 3), "translated_name");
      result.Columns.insert(result.Columns.begin() + (forPerson ? 3 : 4), forPerson ? "Translation" : "translated_name");
    }
    for (const TRecord& unit : std::get<TRecordList>(*FieldOf(compared, "units")).Records)
      result.Columns.push_back(CellOf(*FieldOf(unit, "name")));
    for (const TRecordField& table : std::get<TGroup>(*FieldOf(compared, "categories")).Members) {
      for (const TRecord& row : std::get<TRecordList>(table.Value).Records) {
        const TRecord& item = std::get<TGroup>(*FieldOf(row, "item")).Members;
        std::vector<std::string> cells = {table.Name};
        for (const char* field : itemFields) cells.push_back(CellOf(*FieldOf(item, field)));
        for (const bool mounts : std::get<TFlags>(*FieldOf(row, "mounts"))) cells.emplace_back(MountsText(mounts));
        result.Rows.push_back(std::move(cells));
      }
    }
    return result;
  };
  WriteResult(
      *run.Out, run.Output, [&] { return rows(false); }, [&](TJsonWriter& json) { WriteRecordJson(json, compared); },
      [&] { return rows(true); });
  return ExitSuccess;
}
