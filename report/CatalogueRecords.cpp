// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/CatalogueRecords.h"

#include <span>

#include "catalogue/ItemTableModel.h"
#include "catalogue/UnitClasses.h"
#include "platform/win/CodePage932.h"
#include "report/ItemFields.h"
#include "report/StatDescriptions.h"

namespace {

constexpr std::uint8_t NoCommandOrIcon = 255;

// The translated_name field of a record, when the model has a name overlay:
// the overlay's text, or null where it has none.
void AddTranslatedName(TRecord& record, std::size_t after, const TTranslatedNames* names, const std::string* text) {
  if (names == nullptr) return;
  record.insert(record.begin() + static_cast<std::ptrdiff_t>(after) + 1,
                {"translated_name", text != nullptr ? TRecordValue(*text) : TNoValue{}});
}

constexpr std::size_t UnitNameField = 1;       // and follows a unit's name
constexpr std::ptrdiff_t CommandCaptionField = 3;  // and a command's caption

// A translation as a cell: the text, or empty where there is none.
std::string TranslationCell(const std::string* text) { return text != nullptr ? *text : std::string(); }

}  // namespace

TGroup ShownColumns(const TItemInfo& Item, const TArrayMiscIconInfo& MiscIcons, const TTranslatedNames* Names,
                    const std::string* Translated, TShownIn TranslationIn) {
  TGroup shown;
  for (const TStatDescription& stat : ItemDescriptions(ItemCategory(Item))) {
    const bool name = stat.Shown == TShownAs::Text;
    shown.Members.push_back({name ? std::string("Name") : StatColumnName(stat.Title), ShownText(stat, Item, MiscIcons),
                             TShownIn::TablesOnly, std::string(stat.Title)});
    if (name && Names != nullptr)
      shown.Members.push_back({"translated_name", TranslationCell(Translated), TranslationIn, "Translation"});
  }
  return shown;
}

TGroup ShownColumnsShape(bool Translated, TShownIn TranslationIn) {
  TGroup shown;
  for (const std::string& name : StatColumnNames()) {
    shown.Members.push_back({name, std::string(), TShownIn::TablesOnly});
    if (name == "Name" && Translated) shown.Members.push_back({"translated_name", std::string(), TranslationIn, "Translation"});
  }
  return shown;
}

namespace {

// What an item record is for: JSON (and Python's dicts) alone, or a table's
// row too, with what the window shows; a shape names every column a table of
// items may have.
enum class TItemUse { Json, Row, Shape };

TRecord ItemRecord(const TItemInfo& item, std::size_t index, const std::vector<int>& units,
                   const TArrayMiscIconInfo& miscIcons, const TTranslatedNames* names, const std::string* translated,
                   TItemUse use = TItemUse::Json) {
  const TItemLayout layout = ItemLayoutOf(item.ItemCode);
  const std::optional<int> category = ItemCategory(item);
  TGroup stats;
  for (const TItemField& field : ItemStatsFields())
    stats.Members.push_back({std::string(field.Name),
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
  // In tables: the window's columns of the category in its order, under its
  // titles, with what it shows; how many units mount it (`mounts` names them).
  // Field by field, each moved in: a list of initialisers would copy every
  // text and group once more, for each item of every output.
  TRecord record;
  record.reserve(14);
  auto add = [&](TRecordField field) { record.push_back(std::move(field)); };
  add({"index", static_cast<std::int64_t>(index), TShownIn::Everywhere, "#"});
  add({"code", std::int64_t{item.ItemCode}, TShownIn::Everywhere, "Code"});
  add({"category", category ? TRecordValue(std::string(CategoryName(*category))) : TNoValue{}, TShownIn::Everywhere,
       "Category"});
  add({"name", Cp932ToUtf8(item.Name), TShownIn::JsonOnly});
  add({"icon", std::int64_t{item.IconNo}, TShownIn::NotInText});
  add({"tech_level", std::int64_t{item.TechLevel}, TShownIn::JsonOnly});
  if (names != nullptr)
    add({"translated_name", translated != nullptr ? TRecordValue(*translated) : TNoValue{}, TShownIn::JsonOnly});
  add({"stats", std::move(stats), TShownIn::JsonOnly});
  add({"sprite", icon != 0 ? TRecordValue(ItemIconEntryName(icon)) : TNoValue{}, TShownIn::JsonOnly});
  add({"cells", std::move(cells), TShownIn::JsonOnly});
  add({"shown",
       use == TItemUse::Shape ? ShownColumnsShape(names != nullptr, TShownIn::TablesOnly)
       : use == TItemUse::Row ? ShownColumns(item, miscIcons, names, translated, TShownIn::TablesOnly)
                              : TGroup{},
       TShownIn::TablesOnly});
  add({"units", TNumbers(units.begin(), units.end()), TShownIn::NotInText});
  add({"unit_count", static_cast<std::int64_t>(units.size()), TShownIn::TextOnly, "Units"});
  add({"block", category ? TRecordValue(std::int64_t{*category}) : TNoValue{}, TShownIn::Block});
  return record;
}

std::string ClassName(int unit) { return std::string(UnitClassNames[static_cast<std::size_t>(UnitClassOf(unit))]); }

}  // namespace

namespace {

TRecord ItemRecord(const TGameModel& game, std::size_t index, TItemUse use) {
  const TTranslatedNames* names = game.Names();
  return ItemRecord(game.Items()[index], index, game.MountingUnits(index), game.MiscIcons(), names,
                    names != nullptr ? names->Item(index) : nullptr, use);
}

}  // namespace

TRecord ItemRecord(const TGameModel& Game, std::size_t Index) { return ItemRecord(Game, Index, TItemUse::Json); }

std::vector<TRecord> ItemRecords(const TGameModel& Game, const std::vector<std::size_t>& Indexes) {
  std::vector<TRecord> records;
  records.reserve(Indexes.size());
  for (const std::size_t i : Indexes) records.push_back(ItemRecord(Game, i, TItemUse::Json));
  return records;
}

std::vector<TRecord> ItemRows(const TGameModel& Game, const std::vector<std::size_t>& Indexes) {
  std::vector<TRecord> records;
  records.reserve(Indexes.size());
  // File order stays: in text a new block starts where the category changes.
  std::int64_t block = 0;
  for (const std::size_t i : Indexes) {
    const std::optional<int> category = ItemCategory(Game.Items()[i]);
    if (!records.empty() && category != ItemCategory(Game.Items()[Indexes[records.size() - 1]])) ++block;
    records.push_back(ItemRecord(Game, i, TItemUse::Row));
    records.back().back().Value = block;  // the block field, the last
  }
  return records;
}

TRecord ItemShape(const TGameModel& Game) {
  return ItemRecord(TItemInfo{}, 0, {}, Game.MiscIcons(), Game.Names(), nullptr, TItemUse::Shape);
}

TRecord UnitRecord(const TGameModel& Game, int Unit) {
  const TUnitInfo& unit = Game.Units()[static_cast<std::size_t>(Unit)];
  TGroup items;
  for (int category = CategoryEngine; category <= CategoryMisc; ++category) {
    const std::vector<std::int32_t>& list = unit.ItemLists[static_cast<std::size_t>(category - 1)];
    items.Members.push_back({CategoryName(category), TNumbers(list.begin(), list.end())});
  }
  TRecord record = {{"index", std::int64_t{Unit}},
                    {"name", Cp932ToUtf8(unit.Name)},
                    {"class", ClassName(Unit)},
                    {"picture", Cp932ToUtf8(unit.PictureFile)},
                    {"items", std::move(items)}};
  const TTranslatedNames* names = Game.Names();
  AddTranslatedName(record, UnitNameField, names, names != nullptr ? names->Unit(Unit) : nullptr);
  return record;
}

TRecord UnitReference(const TGameModel& Game, int Unit) {
  TRecord record = {{"index", std::int64_t{Unit}},
                    {"name", Cp932ToUtf8(Game.Units()[static_cast<std::size_t>(Unit)].Name)},
                    {"class", ClassName(Unit)}};
  const TTranslatedNames* names = Game.Names();
  AddTranslatedName(record, UnitNameField, names, names != nullptr ? names->Unit(Unit) : nullptr);
  return record;
}

TRecord CommandRecord(const TGameModel& Game, int Slot) {
  const TMiscIconInfo& command = Game.MiscIcons()[static_cast<std::size_t>(Slot)];
  TLines caption;
  for (const std::string_view line : CellTextLines(command.Caption)) caption.push_back(Cp932ToUtf8(line));
  const std::size_t lines = caption.size();
  TRecord record = {{"slot", std::int64_t{Slot}},
                    {"first", NumberOrNull(command.FirstCommand, NoCommandOrIcon)},
                    {"second", NumberOrNull(command.SecondCommand, NoCommandOrIcon)},
                    {"caption", std::move(caption)},
                    {"first_icon", NumberOrNull(command.FirstIcon, NoCommandOrIcon)},
                    {"second_icon", NumberOrNull(command.SecondIcon, NoCommandOrIcon)}};
  // With an overlay, the caption's translation line by line beside it: a
  // line's text, or null where the line has none.
  if (const TTranslatedNames* names = Game.Names()) {
    TValueList translated;
    for (std::size_t line = 0; line < lines; ++line) {
      const std::string* text = names->Command(Slot, static_cast<int>(line));
      translated.Members.push_back({std::to_string(line), text != nullptr ? TRecordValue(*text) : TNoValue{}});
    }
    record.insert(record.begin() + CommandCaptionField + 1, {"translated_name", std::move(translated)});
  }
  return record;
}

int CommandSlotCount() { return MiscIconCount; }

namespace {

TRecord UnitItemRow(const TGameModel& game, int u, int category, std::size_t position, const TItemInfo& item,
                    std::int64_t index, bool shape) {
  const TTranslatedNames* names = game.Names();
  const TUnitInfo& unit = game.Units()[static_cast<std::size_t>(u)];
  const std::string* translated = names != nullptr && !shape ? names->Item(static_cast<std::size_t>(index)) : nullptr;
  TRecord row = {{"unit", std::int64_t{u}, TShownIn::CsvOnly},
                 {"unit_name", shape ? std::string() : Cp932ToUtf8(unit.Name), TShownIn::Everywhere, "Unit"},
                 {"class", shape ? std::string() : ClassName(u), TShownIn::Everywhere, "Class"},
                 {"picture", shape ? std::string() : Cp932ToUtf8(unit.PictureFile), TShownIn::CsvOnly},
                 {"category", shape ? std::string() : std::string(CategoryName(category)), TShownIn::Everywhere,
                  "Category"},
                 {"position", static_cast<std::int64_t>(position), TShownIn::CsvOnly},
                 {"item", index, TShownIn::CsvOnly},
                 {"Icon No", shape ? TRecordValue(std::string()) : TRecordValue(std::int64_t{item.IconNo}),
                  TShownIn::CsvOnly},
                 // In text the item's translation follows its name, as in items; CSV keeps it beside the item's index.
                 {"shown",
                  shape ? ShownColumnsShape(names != nullptr, TShownIn::TextOnly)
                        : ShownColumns(item, game.MiscIcons(), names, translated, TShownIn::TextOnly),
                  TShownIn::TablesOnly},
                 {"block", std::int64_t{category}, TShownIn::Block}};
  if (names != nullptr) {
    const std::string* unitText = shape ? nullptr : names->Unit(u);
    row.insert(row.begin() + UnitNameField + 1,
               {"unit_translated_name", TranslationCell(unitText), TShownIn::Everywhere, "Translation"});
    row.insert(row.end() - 3, {"item_translated_name", TranslationCell(translated), TShownIn::CsvOnly});
  }
  return row;
}

}  // namespace

std::vector<TRecord> UnitItemRows(const TGameModel& Game) {
  std::vector<TRecord> rows;
  for (int u = 0; u < UnitCount; ++u)
    for (int category = CategoryEngine; category <= CategoryMisc; ++category) {
      const std::vector<std::int32_t>& list = Game.Units()[static_cast<std::size_t>(u)].ItemLists[static_cast<std::size_t>(category - 1)];
      for (std::size_t position = 0; position < list.size(); ++position)
        rows.push_back(UnitItemRow(Game, u, category, position, Game.Items()[static_cast<std::size_t>(list[position])],
                                   list[position], false));
    }
  return rows;
}

TRecord UnitItemShape(const TGameModel& Game) { return UnitItemRow(Game, 0, CategoryEngine, 0, TItemInfo{}, 0, true); }

TRecord ItemTableRecord(const TGameModel& Game, int Unit, int Category) {
  const TItemTable table = Game.ItemTable(Unit, Category);
  TValueList rows;
  for (const TItemTableRow& row : table.Rows) {
    TLines cells;
    for (const TItemTableCell& cell : row.Cells) cells.push_back(Cp932ToUtf8(cell.Text));
    rows.Members.push_back({"row", std::move(cells)});
  }
  return {{"titles", TLines(table.Titles)}, {"rows", std::move(rows)}};
}
