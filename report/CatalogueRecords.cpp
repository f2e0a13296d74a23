// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/CatalogueRecords.h"

#include <span>

#include "catalogue/ItemTableModel.h"
#include "catalogue/UnitClasses.h"
#include "platform/win/CodePage932.h"
#include "report/ItemFields.h"
#include "report/StatDescriptions.h"

namespace {

// The marker for "none" that CommandRecord hands to NumberOrNull along with a command's two
// numbers and its two icons.
constexpr std::uint8_t NoCommandOrIcon = 255;

// The translated_name field of a record, when the model has a name overlay:
// the overlay's text, or null where it has none.
void AddTranslatedName(TRecord& Record, std::size_t After, const TTranslatedNames* Names, const std::string* Text) {
  // Without an overlay the record stays as it is, so a missing key means no overlay at all, while
  // a no-value means this one name has no translation.
  if (Names == nullptr) return;
  // After is the position of the field to follow, and the new one goes right behind it: with 1, it
  // lands at 2. The position must exist in the record.
  Record.insert(Record.begin() + static_cast<std::ptrdiff_t>(After) + 1,
                {"translated_name", Text != nullptr ? TRecordValue(*Text) : TNoValue{}});
}

// The place of the name in UnitRecord and UnitReference, and of "unit_name" in UnitItemRow.
// Reordering the first fields of any of them means changing this too.
constexpr std::size_t UnitNameField = 1;       // and follows a unit's name
// Counts slot, first and second before the caption in CommandRecord; signed because it is added to
// an iterator.
constexpr std::ptrdiff_t CommandCaptionField = 3;  // and a command's caption

// A translation as a cell: the text, or empty where there is none.
std::string TranslationCell(const std::string* Text) { return Text != nullptr ? *Text : std::string(); }

}  // namespace

// One cell per description of the item's category, in the descriptions' order. Each field is named
// by its column name, which rows of different categories can share, and carries the category's own
// title beside it.
TGroup ShownColumns(const TItemInfo& Item, const TArrayMiscIconInfo& MiscIcons, const TTranslatedNames* Names,
                    const std::string* Translated, TShownIn TranslationIn) {
  TGroup shown;
  for (const TStatDescription& stat : ItemDescriptions(ItemCategory(Item))) {
    const bool name = stat.Shown == TShownAs::Text;
    shown.Members.push_back({name ? std::string("Name") : StatColumnName(stat.Title), ShownText(stat, Item, MiscIcons),
                             TShownIn::TablesOnly, std::string(stat.Title)});
    // The translation sits directly behind the name. With an overlay the cell is added even when
    // the text is missing, so that the rows keep the same columns.
    if (name && Names != nullptr)
      shown.Members.push_back({"translated_name", TranslationCell(Translated), TranslationIn, "Translation"});
  }
  return shown;
}

// The names and the place of the translation must agree with what ShownColumns gives, as these are
// the columns its cells belong to. Translated says only whether there is an overlay, not whether
// some item has a text.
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

// The common builder behind the JSON records, the table rows and the shape. The three differ only
// in the "shown" group; the other fields are built the same way, each marked with the outputs it
// belongs to.
TRecord ItemRecord(const TItemInfo& Item, std::size_t Index, const std::vector<int>& Units,
                   const TArrayMiscIconInfo& MiscIcons, const TTranslatedNames* Names, const std::string* Translated,
                   TItemUse Use = TItemUse::Json) {
  // Which stats an item stores depends on its layout. Fields outside it are marked absent, not
  // zero, so that an unstored number is not taken for a stored 0.
  const TItemLayout layout = ItemLayoutOf(Item.ItemCode);
  const std::optional<int> category = ItemCategory(Item);
  TGroup stats;
  for (const TItemField& field : ItemStatsFields())
    stats.Members.push_back({std::string(field.Name),
                             field.StoredIn(layout) ? TRecordValue(std::int64_t{field.Get(Item)}) : TAbsent{}});
  // The names the window uses for the same item: the sprite it looks up for
  // the icon, and its row's cells under the column titles (from "Tech Lv" on:
  // the icon column shows a picture, not a text).
  const unsigned icon = ItemIconNumber(Item.IconNo);
  // Stays empty for an item without a category, since the columns are chosen by category.
  TGroup cells;
  if (category) {
    const std::span<const TItemColumn> columns = ItemTableColumns(*category);
    for (std::size_t col = ItemIconColumn + 1; col < columns.size(); ++col)
      cells.Members.push_back({std::string(columns[col].Title), Cp932ToUtf8(columns[col].Cell(Item, MiscIcons).Text)});
  }
  // In tables: the window's columns of the category in its order, under its
  // titles, with what it shows; how many units mount it (`mounts` names them).
  // Field by field, each moved in: a list of initialisers would copy every
  // text and group once more, for each item of every output.
  TRecord record;
  // Room for all fields, 14 with a translation and 13 without, so that the vector never grows and
  // moves them; raise it when a field is added.
  record.reserve(14);
  auto add = [&](TRecordField Field) { record.push_back(std::move(Field)); };
  add({"index", static_cast<std::int64_t>(Index), TShownIn::Everywhere, "#"});
  add({"code", std::int64_t{Item.ItemCode}, TShownIn::Everywhere, "Code"});
  add({"category", category ? TRecordValue(std::string(CategoryName(*category))) : TNoValue{}, TShownIn::Everywhere,
       "Category"});
  add({"name", Cp932ToUtf8(Item.Name), TShownIn::JsonOnly});
  add({"icon", std::int64_t{Item.IconNo}, TShownIn::NotInText});
  add({"tech_level", std::int64_t{Item.TechLevel}, TShownIn::JsonOnly});
  // For JSON only, because in tables the translation comes with the "shown" columns and would
  // otherwise appear twice.
  if (Names != nullptr)
    add({"translated_name", Translated != nullptr ? TRecordValue(*Translated) : TNoValue{}, TShownIn::JsonOnly});
  add({"stats", std::move(stats), TShownIn::JsonOnly});
  // Icon number 0 means there is no sprite to name, which gives a no-value.
  add({"sprite", icon != 0 ? TRecordValue(ItemIconEntryName(icon)) : TNoValue{}, TShownIn::JsonOnly});
  add({"cells", std::move(cells), TShownIn::JsonOnly});
  // Only tables show this group, so for JSON it is left empty and the cell texts are not worked
  // out.
  add({"shown",
       Use == TItemUse::Shape ? ShownColumnsShape(Names != nullptr, TShownIn::TablesOnly)
       : Use == TItemUse::Row ? ShownColumns(Item, MiscIcons, Names, Translated, TShownIn::TablesOnly)
                              : TGroup{},
       TShownIn::TablesOnly});
  add({"units", TNumbers(Units.begin(), Units.end()), TShownIn::NotInText});
  add({"unit_count", static_cast<std::int64_t>(Units.size()), TShownIn::TextOnly, "Units"});
  // Must stay the last field: ItemRows overwrites the value of whatever stands at the end of the
  // record.
  add({"block", category ? TRecordValue(std::int64_t{*category}) : TNoValue{}, TShownIn::Block});
  return record;
}

std::string ClassName(int Unit) { return std::string(UnitClassNames[static_cast<std::size_t>(UnitClassOf(Unit))]); }

}  // namespace

namespace {

// Collects from the model what the builder needs: the item, the units that mount it, the icons and
// the translation. Index is not checked.
TRecord ItemRecord(const TGameModel& Game, std::size_t Index, TItemUse Use) {
  const TTranslatedNames* names = Game.Names();
  return ItemRecord(Game.Items()[Index], Index, Game.MountingUnits(Index), Game.MiscIcons(), names,
                    names != nullptr ? names->Item(Index) : nullptr, Use);
}

}  // namespace

TRecord ItemRecord(const TGameModel& Game, std::size_t Index) { return ItemRecord(Game, Index, TItemUse::Json); }

// Keeps the order of Indexes, and an index given twice gives two records.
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
    // One record is added per index, so records.size() - 1 is the place of the previous item in
    // Indexes. Categories 1, 1, 3, 1 give the blocks 0, 0, 1, 2: a category that comes back later
    // opens a new block instead of joining its first one.
    if (!records.empty() && category != ItemCategory(Game.Items()[Indexes[records.size() - 1]])) ++block;
    records.push_back(ItemRecord(Game, i, TItemUse::Row));
    records.back().back().Value = block;  // the block field, the last
  }
  return records;
}

// Runs a blank item through the same builder as the rows, so that the columns and their order
// match; its values mean nothing.
TRecord ItemShape(const TGameModel& Game) {
  return ItemRecord(TItemInfo{}, 0, {}, Game.MiscIcons(), Game.Names(), nullptr, TItemUse::Shape);
}

TRecord UnitRecord(const TGameModel& Game, int Unit) {
  const TUnitInfo& unit = Game.Units()[static_cast<std::size_t>(Unit)];
  // One list of item indexes per category, in the unit's own order; a category with nothing to
  // mount keeps its key with an empty list.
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

// The short form for records that only point to a unit, such as a build's: no picture and no item
// lists. Unit must be a valid index.
TRecord UnitReference(const TGameModel& Game, int Unit) {
  TRecord record = {{"index", std::int64_t{Unit}},
                    {"name", Cp932ToUtf8(Game.Units()[static_cast<std::size_t>(Unit)].Name)},
                    {"class", ClassName(Unit)}};
  const TTranslatedNames* names = Game.Names();
  AddTranslatedName(record, UnitNameField, names, names != nullptr ? names->Unit(Unit) : nullptr);
  return record;
}

// Slot is used as an index without a check; CommandSlotCount gives the number of slots.
TRecord CommandRecord(const TGameModel& Game, int Slot) {
  const TMiscIconInfo& command = Game.MiscIcons()[static_cast<std::size_t>(Slot)];
  TLines caption;
  // The caption is split as stored, and each line is converted on its own.
  for (const std::string_view line : CellTextLines(command.Caption)) caption.push_back(Cp932ToUtf8(line));
  // Counted now because the caption is moved into the record just below, after which its size can
  // no longer be relied on.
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
    // Goes by the caption's lines, not by the overlay's, so both lists have the same length and
    // can be read side by side: two lines with only the second translated give a no-value and then
    // the text.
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

// One row for one item in one unit's list, or with Shape the header, where the texts are empty.
// The unit is looked up in both cases, so even a shape needs the model to have unit U.
TRecord UnitItemRow(const TGameModel& Game, int U, int Category, std::size_t Position, const TItemInfo& Item,
                    std::int64_t Index, bool Shape) {
  const TTranslatedNames* names = Game.Names();
  const TUnitInfo& unit = Game.Units()[static_cast<std::size_t>(U)];
  // A shape stands for no real item, so its index must not be looked up in the overlay.
  const std::string* translated = names != nullptr && !Shape ? names->Item(static_cast<std::size_t>(Index)) : nullptr;
  TRecord row = {{"unit", std::int64_t{U}, TShownIn::CsvOnly},
                 {"unit_name", Shape ? std::string() : Cp932ToUtf8(unit.Name), TShownIn::Everywhere, "Unit"},
                 {"class", Shape ? std::string() : ClassName(U), TShownIn::Everywhere, "Class"},
                 {"picture", Shape ? std::string() : Cp932ToUtf8(unit.PictureFile), TShownIn::CsvOnly},
                 {"category", Shape ? std::string() : std::string(CategoryName(Category)), TShownIn::Everywhere,
                  "Category"},
                 {"position", static_cast<std::int64_t>(Position), TShownIn::CsvOnly},
                 {"item", Index, TShownIn::CsvOnly},
                 {"Icon No", Shape ? TRecordValue(std::string()) : TRecordValue(std::int64_t{Item.IconNo}),
                  TShownIn::CsvOnly},
                 // In text the item's translation follows its name, as in items; CSV keeps it beside the item's index.
                 {"shown",
                  Shape ? ShownColumnsShape(names != nullptr, TShownIn::TextOnly)
                        : ShownColumns(Item, Game.MiscIcons(), names, translated, TShownIn::TextOnly),
                  TShownIn::TablesOnly},
                 {"block", std::int64_t{Category}, TShownIn::Block}};
  if (names != nullptr) {
    const std::string* unitText = Shape ? nullptr : names->Unit(U);
    row.insert(row.begin() + UnitNameField + 1,
               {"unit_translated_name", TranslationCell(unitText), TShownIn::Everywhere, "Translation"});
    // Three from the end is "Icon No", so the translation lands right after "item". Counting from
    // the end keeps this right although the insertion above has shifted the fields; a field added
    // after "Icon No" would break it.
    row.insert(row.end() - 3, {"item_translated_name", TranslationCell(translated), TShownIn::CsvOnly});
  }
  return row;
}

}  // namespace

// Goes by unit, then category, then place in the list, so an item that three units mount has three
// rows. The list entries are used as item indexes without a check.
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

// Unit 0 and a blank item only fill the arguments; the row is wanted for its columns.
TRecord UnitItemShape(const TGameModel& Game) { return UnitItemRow(Game, 0, CategoryEngine, 0, TItemInfo{}, 0, true); }

// Writes the model's table for this unit and category as texts alone. The cells are converted from
// code page 932, while the titles are passed on unchanged.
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
