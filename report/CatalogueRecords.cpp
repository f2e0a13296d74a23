// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/CatalogueRecords.h"

#include <span>

#include "catalogue/ItemTableModel.h"
#include "catalogue/UnitClasses.h"
#include "platform/win/CodePage932.h"
#include "report/ItemFields.h"

namespace {

constexpr std::uint8_t NoCommandOrIcon = 255;

// The translated_name field of a record, when the model has a name overlay:
// the overlay's text, or null where it has none.
void AddTranslatedName(TRecord& record, std::size_t after, const TTranslatedNames* names, const std::string* text) {
  if (names == nullptr) return;
  record.insert(record.begin() + static_cast<std::ptrdiff_t>(after) + 1,
                {"translated_name", text != nullptr ? TRecordValue(*text) : TNoValue{}});
}

constexpr std::size_t ItemTechLevelField = 5;  // "translated_name" follows it
constexpr std::size_t UnitNameField = 1;       // and follows a unit's name
constexpr std::ptrdiff_t CommandCaptionField = 3;  // and a command's caption

TRecord ItemRecord(const TItemInfo& item, std::size_t index, const std::vector<int>& units,
                   const TArrayMiscIconInfo& miscIcons, const TTranslatedNames* names, const std::string* translated) {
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
  TRecord record = {{"index", static_cast<std::int64_t>(index)},
          {"code", std::int64_t{item.ItemCode}},
          {"category", category ? TRecordValue(std::string(CategoryName(*category))) : TNoValue{}},
          {"name", Cp932ToUtf8(item.Name)},
          {"icon", std::int64_t{item.IconNo}},
          {"tech_level", std::int64_t{item.TechLevel}},
          {"stats", std::move(stats)},
          {"sprite", icon != 0 ? TRecordValue(ItemIconEntryName(icon)) : TNoValue{}, TShownIn::JsonOnly},
          {"cells", std::move(cells), TShownIn::JsonOnly},
          {"units", TNumbers(units.begin(), units.end())}};
  AddTranslatedName(record, ItemTechLevelField, names, translated);
  return record;
}

std::string ClassName(int unit) { return std::string(UnitClassNames[static_cast<std::size_t>(UnitClassOf(unit))]); }

}  // namespace

TRecord ItemRecord(const TGameModel& Game, std::size_t Index) {
  const TTranslatedNames* names = Game.Names();
  return ItemRecord(Game.Items()[Index], Index, Game.MountingUnits(Index), Game.MiscIcons(), names,
                    names != nullptr ? names->Item(Index) : nullptr);
}

std::vector<TRecord> ItemRecords(const TGameModel& Game, const std::vector<std::size_t>& Indexes) {
  std::vector<TRecord> records;
  records.reserve(Indexes.size());
  for (const std::size_t i : Indexes) records.push_back(ItemRecord(Game, i));
  return records;
}

TRecord ItemShape(const TGameModel& Game) { return ItemRecord(TItemInfo{}, 0, {}, Game.MiscIcons(), Game.Names(), nullptr); }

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
    const std::size_t lines = std::get<TLines>(*FieldOf(record, "caption")).size();
    for (std::size_t line = 0; line < lines; ++line) {
      const std::string* text = names->Command(Slot, static_cast<int>(line));
      translated.Members.push_back({std::to_string(line), text != nullptr ? TRecordValue(*text) : TNoValue{}});
    }
    record.insert(record.begin() + CommandCaptionField + 1, {"translated_name", std::move(translated)});
  }
  return record;
}

int CommandSlotCount() { return MiscIconCount; }
