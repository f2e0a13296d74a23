// SPDX-License-Identifier: GPL-3.0-or-later
// items, units, mounts and commands: the catalogue as the viewer holds it.
#include <algorithm>
#include <ostream>

#include "catalogue/ItemTableModel.h"
#include "catalogue/ItemQuery.h"
#include "catalogue/NameMatch.h"
#include "catalogue/UnitClasses.h"
#include "platform/win/CodePage932.h"
#include "zarntool/Commands.h"
#include "zarntool/ItemFields.h"
#include "zarntool/ItemWhere.h"
#include "output/JsonWriter.h"
#include "zarntool/Record.h"
#include "zarntool/ToolError.h"

namespace {

constexpr std::uint8_t NoCommandOrIcon = 255;
constexpr int CommandSlotCount = MiscIconCount;

const TUnitInfo& Unit(const TGameModel& game, int index) { return game.Units()[static_cast<std::size_t>(index)]; }

std::string ClassName(int unitIndex) { return std::string(UnitClassNames[static_cast<std::size_t>(UnitClassOf(unitIndex))]); }

std::shared_ptr<const TGameModel> OpenCatalogue(const TToolRun& run) {
  return OpenGame(LocateGame(run.GameDir).Dir, TGameScope::CatalogueOnly);
}

// ---- items


// ---- units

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
  TTable table;
  table.Columns = {"Unit", "Class", "Category"};
  const std::size_t fixed = table.Columns.size();
  table.Columns.insert(table.Columns.end(), columns.Titles.begin(), columns.Titles.end());
  for (int category = CategoryEngine; category <= CategoryMisc; ++category) {
    for (int u = 0; u < UnitCount; ++u) {
      const TItemTable items = game.ItemTable(u, category);
      for (const TItemTableRow& itemRow : items.Rows) {
        if (itemRow.Item == NoItem) continue;
        std::vector<std::string> row = {Cp932ToUtf8(Unit(game, u).Name), ClassName(u), CategoryName(category)};
        PutCells(row, fixed, columns, category, itemRow);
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
  table.Columns = {"unit", "unit_name", "class", "picture", "category", "position", "item"};
  table.Columns.insert(table.Columns.end(), columns.Titles.begin(), columns.Titles.end());
  const std::size_t fixed = 7;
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
        PutCells(row, fixed, columns, category, itemRow);
        table.Rows.push_back(std::move(row));
      }
    }
  }
  return table;
}

void WriteUnitsJson(TJsonWriter& json, const TGameModel& game) {
  json.BeginArray();
  for (int u = 0; u < UnitCount; ++u) {
    const TUnitInfo& unit = Unit(game, u);
    json.BeginObject();
    json.Key("index");
    json.Number(static_cast<std::uint64_t>(u));
    json.Key("name");
    json.String(Cp932ToUtf8(unit.Name));
    json.Key("class");
    json.String(ClassName(u));
    json.Key("picture");
    json.String(Cp932ToUtf8(unit.PictureFile));
    json.Key("items");
    json.BeginObject();
    for (int category = CategoryEngine; category <= CategoryMisc; ++category) {
      json.KeyText(CategoryName(category));
      json.BeginArray();
      for (const std::int32_t item : unit.ItemLists[static_cast<std::size_t>(category - 1)]) json.Integer(item);
      json.EndArray();
    }
    json.EndObject();
    json.EndObject();
  }
  json.EndArray();
}

// A unit as the JSON of mounts and compare names it.
void WriteUnitRef(TJsonWriter& json, const TGameModel& game, int u) {
  json.BeginObject();
  json.Key("index");
  json.Number(static_cast<std::uint64_t>(u));
  json.Key("name");
  json.String(Cp932ToUtf8(Unit(game, u).Name));
  json.Key("class");
  json.String(ClassName(u));
  json.EndObject();
}

}  // namespace

namespace {

// One item as every output of zarntool shows it: the fields of ITEM in
// JSON, and the same fields but the window's names (sprite, cells) as the
// table's columns, each stat a column of its own.
TRecord ItemRecord(const TItemInfo& item, std::size_t index, const std::vector<int>& units,
                   const TArrayMiscIconInfo& miscIcons) {
  const TItemLayout layout = ItemLayoutOf(item.ItemCode);
  const std::optional<int> category = ItemCategory(item);
  TGroup stats;
  for (const TItemField& field : ItemStatsFields())
    stats.Members.push_back({std::string(field.Name.Text()),
                             field.StoredIn(layout) ? TRecordValue(std::int64_t{field.Get(item)}) : TAbsent{}});
  // The names the window uses for the same item: the sprite it looks up for
  // the icon, and its row's cells under the column titles (from "Tech Lv" on:
  // the icon column shows a picture, not a text).
  const unsigned icon = ItemIconNumber(item.IconNo);
  TGroup cells;
  if (category) {
    const std::span<const TItemColumn> columns = ItemTableColumns(*category);
    for (std::size_t col = ItemIconColumn + 1; col < columns.size(); ++col)
      cells.Members.push_back({std::string(columns[col].Title), Cp932ToUtf8(columns[col].Cell(item, miscIcons).Text)});
  }
  return {{"index", static_cast<std::int64_t>(index)},
          {"code", std::int64_t{item.ItemCode}},
          {"category", category ? TRecordValue(CategoryName(*category)) : TNoValue{}},
          {"name", Cp932ToUtf8(item.Name)},
          {"icon", std::int64_t{item.IconNo}},
          {"tech_level", std::int64_t{item.TechLevel}},
          {"stats", std::move(stats)},
          {"sprite", icon != 0 ? TRecordValue(ItemIconEntryName(icon)) : TNoValue{}, TShownIn::JsonOnly},
          {"cells", std::move(cells), TShownIn::JsonOnly},
          {"units", TNumbers(units.begin(), units.end())}};
}

}  // namespace

TRecord ItemRecord(const TGameModel& game, std::size_t index) {
  return ItemRecord(game.Items()[index], index, game.MountingUnits(index), game.MiscIcons());
}

void WriteItemJson(TJsonWriter& json, const TGameModel& game, std::size_t index) {
  WriteRecordJson(json, ItemRecord(game, index));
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
    row.push_back(std::to_string(game.MountingUnits(i).size()));
    table.Rows.push_back(std::move(row));
    // File order stays; a new block starts where the category changes.
    table.Blocks.emplace_back(category ? CategoryName(*category) : "");
  }
  return table;
}

TTable ItemsTable(const TGameModel& game, const std::vector<std::size_t>& indexes) {
  std::vector<TRecord> rows;
  for (const std::size_t i : indexes) rows.push_back(ItemRecord(game, i));
  return RecordsTable(ItemRecord(TItemInfo{}, 0, {}, game.MiscIcons()), rows);
}

int RunItems(const TToolRun& run, const std::vector<std::string>& where) {
  std::vector<TItemCondition> conditions;
  for (const std::string& text : where) {
    TResult<TItemCondition, std::string> condition = ParseItemCondition(text);
    if (!condition) throw EToolUsage("items --where: " + condition.Error());
    conditions.push_back(std::move(*condition));
  }
  const auto game = OpenCatalogue(run);
  std::vector<std::size_t> indexes;
  for (std::size_t i = 0; i < game->Items().size(); ++i) {
    const TItemInfo& item = game->Items()[i];
    if (std::all_of(conditions.begin(), conditions.end(),
                    [&](const TItemCondition& condition) { return ItemHolds(condition, i, item); }))
      indexes.push_back(i);
  }
  WriteResult(
      *run.Out, run.Output, [&] { return ItemsTable(*game, indexes); },
      [&](TJsonWriter& json) {
        json.BeginArray();
        for (const std::size_t i : indexes) WriteItemJson(json, *game, i);
        json.EndArray();
      },
      [&] { return ItemsTextTable(*game, indexes); });
  return ExitSuccess;
}

int RunUnits(const TToolRun& run) {
  const auto game = OpenCatalogue(run);
  WriteResult(
      *run.Out, run.Output, [&] { return UnitsTable(*game); }, [&](TJsonWriter& json) { WriteUnitsJson(json, *game); },
      [&] { return UnitsTextTable(*game); });
  return ExitSuccess;
}

int RunMounts(const TToolRun& run, const std::string& queryText) {
  const TResult<TItemQuery, std::string> query = ParseItemQuery(queryText);
  if (!query) throw EToolUsage("mounts: " + query.Error());
  const auto game = OpenCatalogue(run);
  const std::vector<std::size_t> found = ItemsMatchingQuery(game->Items(), *query);
  if (found.empty()) throw EToolFailure("no item matches \"" + queryText + "\"");
  auto table = [&] {
    TTable result;
    result.Columns = {"item", "code", "name", "unit", "unit_name", "class"};
    for (const std::size_t index : found) {
      const TItemInfo& item = game->Items()[index];
      const std::vector<std::string> itemCells = {std::to_string(index), std::to_string(item.ItemCode), Cp932ToUtf8(item.Name)};
      const std::vector<int>& mounting = game->MountingUnits(index);
      for (const int u : mounting) {
        std::vector<std::string> row = itemCells;
        row.insert(row.end(), {std::to_string(u), Cp932ToUtf8(Unit(*game, u).Name), ClassName(u)});
        result.Rows.push_back(std::move(row));
      }
      if (mounting.empty()) {
        std::vector<std::string> row = itemCells;
        row.insert(row.end(), {"", "", ""});
        result.Rows.push_back(std::move(row));
      }
    }
    return result;
  };
  // For a person: the units by name beside the item, the window's titles.
  auto textTable = [&] {
    TTable result;
    result.Columns = {"#", "Code", "Name", "Unit", "Class"};
    for (const std::size_t index : found) {
      const TItemInfo& item = game->Items()[index];
      const std::vector<int>& mounting = game->MountingUnits(index);
      if (mounting.empty()) result.Rows.push_back({std::to_string(index), std::to_string(item.ItemCode), Cp932ToUtf8(item.Name), "", ""});
      for (const int u : mounting)
        result.Rows.push_back(
            {std::to_string(index), std::to_string(item.ItemCode), Cp932ToUtf8(item.Name), Cp932ToUtf8(Unit(*game, u).Name), ClassName(u)});
    }
    return result;
  };
  WriteResult(*run.Out, run.Output, table, [&](TJsonWriter& json) {
    json.BeginArray();
    for (const std::size_t index : found) {
      json.BeginObject();
      json.Key("item");
      WriteItemJson(json, *game, index);
      json.Key("units");
      json.BeginArray();
      for (const int u : game->MountingUnits(index)) WriteUnitRef(json, *game, u);
      json.EndArray();
      json.EndObject();
    }
    json.EndArray();
  }, textTable);
  return ExitSuccess;
}

int RunCommands(const TToolRun& run) {
  const auto game = OpenCatalogue(run);
  const TArrayMiscIconInfo& commands = game->MiscIcons();
  std::vector<TRecord> rows;
  for (int slot = 0; slot < CommandSlotCount; ++slot) {
    const TMiscIconInfo& command = commands[static_cast<std::size_t>(slot)];
    TLines caption;
    for (const std::string_view line : CellTextLines(command.Caption)) caption.push_back(Cp932ToUtf8(line));
    rows.push_back({{"slot", std::int64_t{slot}},
                    {"first", NumberOrNull(command.FirstCommand, NoCommandOrIcon)},
                    {"second", NumberOrNull(command.SecondCommand, NoCommandOrIcon)},
                    {"caption", std::move(caption)},
                    {"first_icon", NumberOrNull(command.FirstIcon, NoCommandOrIcon)},
                    {"second_icon", NumberOrNull(command.SecondIcon, NoCommandOrIcon)}});
  }
  WriteRecords(*run.Out, run.Output, rows.front(), rows);
  return ExitSuccess;
}

// ---- compare

namespace {

// A unit as the command line names it: a roster index, or a name matched as
// mounts matches item names. A name that is some unit's whole name picks that
// unit even when it is also part of another's.
int ResolveUnit(const TGameModel& game, const std::string& text) {
  if (!text.empty() && text.find_first_not_of("0123456789") == std::string::npos) {
    if (text.size() > 2 || std::stoi(text) >= UnitCount)
      throw EToolUsage("compare: no unit " + text + " (the roster is 0 to " + std::to_string(UnitCount - 1) + ")");
    return std::stoi(text);
  }
  const std::string folded = FoldForMatch(text);
  std::vector<int> candidates;
  for (int u = 0; u < UnitCount; ++u) {
    if (FoldForMatch(Cp932ToUtf8(Unit(game, u).Name)) == folded) return u;
    if (NameMatches(Unit(game, u).Name, text)) candidates.push_back(u);
  }
  if (candidates.empty()) throw EToolUsage("compare: no unit matches \"" + text + "\"");
  if (candidates.size() > 1) {
    std::string list;
    for (const int u : candidates) list += (list.empty() ? "" : ", ") + std::to_string(u) + " " + Cp932ToUtf8(Unit(game, u).Name);
    throw EToolUsage("compare: \"" + text + "\" matches more than one unit: " + list);
  }
  return candidates.front();
}

int ResolveCategory(const std::string& text) {
  if (const std::optional<int> category = CategoryNamed(text)) return *category;
  throw EToolUsage("compare: no category \"" + text + "\" (1 to 7, or engine, power, computer, weapon, armor, sensor, misc)");
}

}  // namespace

int RunCompare(const TToolRun& run, const std::vector<std::string>& unitTexts, const std::optional<std::string>& category) {
  std::vector<int> categories;
  if (category)
    categories.push_back(ResolveCategory(*category));
  else
    for (int c = CategoryEngine; c <= CategoryMisc; ++c) categories.push_back(c);
  const auto game = OpenCatalogue(run);
  std::vector<int> units;
  for (const std::string& text : unitTexts) {
    const int unit = ResolveUnit(*game, text);
    if (std::find(units.begin(), units.end(), unit) != units.end())
      throw EToolUsage("compare: unit " + std::to_string(unit) + " " + Cp932ToUtf8(Unit(*game, unit).Name) + " is named twice");
    units.push_back(unit);
  }
  std::vector<TComparisonTable> tables;
  for (const int c : categories) tables.push_back(game->Comparison(units, c));

  auto table = [&] {
    TTable result;
    result.Columns = {"category", "item", "code", "name", "tech_level"};
    for (const int u : units) result.Columns.push_back(Cp932ToUtf8(Unit(*game, u).Name));
    for (const TComparisonTable& compared : tables) {
      for (const TComparisonRow& row : compared.Rows) {
        const TItemInfo& item = game->Items()[static_cast<std::size_t>(row.Row.Item)];
        std::vector<std::string> cells = {CategoryName(compared.Category), std::to_string(row.Row.Item),
                                          std::to_string(item.ItemCode), Cp932ToUtf8(item.Name),
                                          std::to_string(item.TechLevel)};
        for (const bool mounts : row.Mounts) cells.emplace_back(MountsText(mounts));
        result.Rows.push_back(std::move(cells));
      }
    }
    return result;
  };
  // For a person: the window's titles, the units' names over their columns.
  auto textTable = [&] {
    TTable result;
    result.Columns = {"Category", "Tech Lv", "Name"};
    for (const int u : units) result.Columns.push_back(Cp932ToUtf8(Unit(*game, u).Name));
    for (const TComparisonTable& compared : tables) {
      for (const TComparisonRow& row : compared.Rows) {
        const TItemInfo& item = game->Items()[static_cast<std::size_t>(row.Row.Item)];
        std::vector<std::string> cells = {CategoryName(compared.Category), std::to_string(item.TechLevel), Cp932ToUtf8(item.Name)};
        for (const bool mounts : row.Mounts) cells.emplace_back(MountsText(mounts));
        result.Rows.push_back(std::move(cells));
      }
    }
    return result;
  };
  WriteResult(*run.Out, run.Output, table, [&](TJsonWriter& json) {
    json.BeginObject();
    json.Key("units");
    json.BeginArray();
    for (const int u : units) WriteUnitRef(json, *game, u);
    json.EndArray();
    json.Key("categories");
    json.BeginObject();
    for (const TComparisonTable& compared : tables) {
      json.KeyText(CategoryName(compared.Category));
      json.BeginArray();
      for (const TComparisonRow& row : compared.Rows) {
        json.BeginObject();
        json.Key("item");
        WriteItemJson(json, *game, static_cast<std::size_t>(row.Row.Item));
        json.Key("mounts");
        json.BeginArray();
        for (const bool mounts : row.Mounts) json.Bool(mounts);
        json.EndArray();
        json.EndObject();
      }
      json.EndArray();
    }
    json.EndObject();
    json.EndObject();
  }, textTable);
  return ExitSuccess;
}
