// SPDX-License-Identifier: GPL-3.0-or-later
// The item table's columns per category: each column's title and how its
// cell comes from an item, in one table per category.
#include "catalogue/ItemTableModel.h"

#include <array>
#include <cstdio>

namespace {

// Builds the item table as rows of text and icon cells. Each category has an array of TItemColumn
// that pairs a title with a cell function, and CategoryColumns finds the array by category number.
// Titles, cell count and cell order all come from that array, so they stay in step. MakeItemTable
// checks unit and category, walks the unit's item list and has MakeItemTableRow call each column's
// function on the item. The only state built at run time and kept is the title cache in
// ItemTableTitles.
constexpr const char* NothingText = "Nothing";
constexpr std::string_view LineBreak = "\r\n";
constexpr unsigned RangeUnit = 20;  // a range counts in tiles of 20
constexpr double CoolDownUnit = 100.0;  // cool-downs are hundredths of a second
constexpr std::uint8_t SlotOne = 7;
constexpr std::uint8_t SlotTwo = 8;
constexpr unsigned LastTargetKind = 3;
constexpr unsigned LastSensorKind = 2;
// Also sizes PowerKindNames: raising it without adding a name leaves a null entry that
// PowerKindText would try to turn into a string.
constexpr unsigned LastPowerKind = 4;

// Power kinds as half-width katakana in code page 932; kinds 1 and 2 read the same.
const char* const PowerKindNames[LastPowerKind + 1] = {
    nullptr,
    "\xBF\xB0\xD7\xB0",          // ｿｰﾗｰ
    "\xBF\xB0\xD7\xB0",          // ｿｰﾗｰ
    "\xD2\xC0\xDD",              // ﾒﾀﾝ
    "\xCA\xDE\xAF\xC3\xD8\xB0",  // ﾊﾞｯﾃﾘｰ
};

std::string Decimal(unsigned Value) { return std::to_string(Value); }

// Whole tiles first, rounded down, then the raw value: 60 gives "3(60)" and 70 gives "3(70)".
std::string RangeText(std::uint16_t Range) { return Decimal(Range / RangeUnit) + "(" + Decimal(Range) + ")"; }

// 315 gives "3.15s". The largest 16-bit value gives "655.35", well within the buffer.
std::string CoolDownText(std::uint16_t CoolDown) {
  char text[32];
  std::snprintf(text, sizeof text, "%4.2f", CoolDown / CoolDownUnit);
  return std::string(text) + "s";
}

// The range test also keeps the null at entry 0 from reaching std::string.
std::string PowerKindText(std::uint8_t Kind) { return Kind >= 1 && Kind <= LastPowerKind ? PowerKindNames[Kind] : ""; }

std::string SlotText(std::uint8_t Slot) {
  if (Slot == SlotOne) return "1";
  if (Slot == SlotTwo) return "2";
  return "";
}

std::string WscText(const TItemInfo& Item) {
  return Decimal(Item.ValueW) + "/" + Decimal(Item.ValueS) + "/" + Decimal(Item.ValueC);
}

TItemTableCell Text(std::string Text) { return {std::move(Text), {}}; }

// A kind outside its icon set leaves the cell empty, without icon.
TItemTableCell KindIcon(TCellIconKind Kind, unsigned Value, unsigned Last) {
  TItemTableCell cell;
  // The cast loses nothing, as Value is at most Last here.
  if (Value >= 1 && Value <= Last) cell.Icon = {Kind, static_cast<std::uint16_t>(Value), NoSecondCommandIcon};
  return cell;
}


// Cells of the columns every category has.
TItemTableCell IconCell(const TItemInfo& Item, const TArrayMiscIconInfo&) {
  // The raw IconNo goes into the cell; ItemTableTsv writes this number and CellSortKey sorts by
  // it.
  return {"", {TCellIconKind::Item, Item.IconNo, NoSecondCommandIcon}};
}
TItemTableCell TechLevelCell(const TItemInfo& Item, const TArrayMiscIconInfo&) { return Text(Decimal(Item.TechLevel)); }
// The name's bytes are passed on unconverted; ItemTableTsv and CellSortKey turn them into UTF-8
// when they read the cell.
TItemTableCell NameCell(const TItemInfo& Item, const TArrayMiscIconInfo&) { return Text(std::string(Item.Name)); }
TItemTableCell WscCell(const TItemInfo& Item, const TArrayMiscIconInfo&) { return Text(WscText(Item)); }

// A number of the record as it stands.
template <auto Member>
TItemTableCell NumberCell(const TItemInfo& Item, const TArrayMiscIconInfo&) {
  // With the field as a template argument, each instance is a plain function that fits
  // TItemColumn::Cell, so the column tables can be constexpr. Decimal takes an unsigned value, so
  // a negative number in a signed field would print as a huge positive one.
  return Text(Decimal(Item.*Member));
}

TItemTableCell RangeCell(const TItemInfo& Item, const TArrayMiscIconInfo&) { return Text(RangeText(Item.Range)); }
TItemTableCell CoolDownCell(const TItemInfo& Item, const TArrayMiscIconInfo&) {
  return Text(CoolDownText(Item.CoolDown));
}
TItemTableCell PowerKindCell(const TItemInfo& Item, const TArrayMiscIconInfo&) {
  return Text(PowerKindText(Item.PowerKind));
}
TItemTableCell SlotCell(const TItemInfo& Item, const TArrayMiscIconInfo&) { return Text(SlotText(Item.Slot)); }
TItemTableCell TargetCell(const TItemInfo& Item, const TArrayMiscIconInfo&) {
  return KindIcon(TCellIconKind::Target, Item.TargetKind, LastTargetKind);
}
TItemTableCell SensorCell(const TItemInfo& Item, const TArrayMiscIconInfo&) {
  return KindIcon(TCellIconKind::Sensor, Item.SensorKind, LastSensorKind);
}
TItemTableCell CommandCell(const TItemInfo& Item, const TArrayMiscIconInfo& MiscIcons) {
  const TMiscIconInfo& command = MiscIcons[Item.CommandNo];
  // Without a caption the cell stays wholly empty, even if the command has icon numbers.
  if (command.Caption.empty()) return {};
  return {command.Caption, {TCellIconKind::Command, command.FirstIcon, command.SecondIcon}};
}

// The icon, tech level and name columns open every category's table in this order. ItemIconColumn
// (0) and ItemNameColumn (2) depend on it, so a new column belongs after the name.
constexpr TItemColumn IconColumn{"", IconCell};
constexpr TItemColumn TechLevelColumn{"Tech Lv", TechLevelCell};
constexpr TItemColumn NameColumn{"Name", NameCell};
constexpr TItemColumn EnergyUseColumn{"Energy Use", NumberCell<&TItemInfo::EnergyUse>};
constexpr TItemColumn WscColumn{"W/S/C", WscCell};

// Each category's columns, left to right.
constexpr TItemColumn EngineColumns[] = {
    IconColumn, TechLevelColumn, NameColumn, {"Health", NumberCell<&TItemInfo::StatA>},
    {"Power", NumberCell<&TItemInfo::StatB>}, EnergyUseColumn, WscColumn};
// "Type" is text here, from PowerKindText; the sensor table's column of the same title holds an
// icon and no text.
constexpr TItemColumn PowerColumns[] = {
    IconColumn, TechLevelColumn, NameColumn, {"Max Energy", NumberCell<&TItemInfo::MaxEnergy>},
    {"Energy Regen", NumberCell<&TItemInfo::EnergyRegen>}, {"Type", PowerKindCell}, WscColumn};
// The one title that writes "use" with a lower-case u.
constexpr TItemColumn ComputerColumns[] = {
    IconColumn, TechLevelColumn, NameColumn, {"Max Complexity", NumberCell<&TItemInfo::StatA>},
    {"XP Bonus", NumberCell<&TItemInfo::StatB>}, {"Energy use", NumberCell<&TItemInfo::EnergyUse>}, WscColumn};
constexpr TItemColumn WeaponColumns[] = {
    IconColumn, TechLevelColumn, NameColumn, {"Fire Power", NumberCell<&TItemInfo::FirePower>},
    {"Range", RangeCell}, {"Cool Down", CoolDownCell}, EnergyUseColumn, {"Target", TargetCell}, WscColumn};
// StatA and StatB change meaning with the category: health and armor here, health and power for
// engines, maximum complexity and XP bonus for computers.
constexpr TItemColumn ArmorColumns[] = {
    IconColumn, TechLevelColumn, NameColumn, {"Health", NumberCell<&TItemInfo::StatA>},
    {"Armor", NumberCell<&TItemInfo::StatB>}, EnergyUseColumn, WscColumn};
constexpr TItemColumn SensorColumns[] = {
    IconColumn, TechLevelColumn, NameColumn, {"Range", RangeCell}, EnergyUseColumn, {"Type", SensorCell}, WscColumn};
// "Icon" is the special command's caption and icons, not the item's own icon in column 0.
constexpr TItemColumn MiscColumns[] = {
    IconColumn, TechLevelColumn, NameColumn, {"Eff", NumberCell<&TItemInfo::Efficiency>}, EnergyUseColumn,
    {"Slot", SlotCell}, {"Icon", CommandCell}, WscColumn};

// By category; [0] stands for none.
constexpr std::span<const TItemColumn> CategoryColumns[CategoryCount + 1] = {
    {}, EngineColumns, PowerColumns, ComputerColumns, WeaponColumns, ArmorColumns, SensorColumns, MiscColumns};

// Sends a category outside the range, such as -3 or 8, to entry 0, whose column list is empty, so
// lookups by category stay inside their arrays.
int ValidCategoryOr0(int Category) { return Category >= CategoryEngine && Category <= CategoryMisc ? Category : 0; }

}  // namespace

// The span points at constant arrays, so it stays valid for the whole run.
std::span<const TItemColumn> ItemTableColumns(int Category) { return CategoryColumns[ValidCategoryOr0(Category)]; }

// The titles are copied into strings once, on the first call; later calls return references into
// the same static array, which callers may keep.
const std::vector<std::string>& ItemTableTitles(int Category) {
  static const auto titles = [] {
    std::array<std::vector<std::string>, CategoryCount + 1> all;
    // Starts at 0 although that entry has no columns: its title list stays empty and serves the
    // categories out of range.
    for (int category = 0; category <= CategoryCount; ++category)
      for (const TItemColumn& column : CategoryColumns[category]) all[category].emplace_back(column.Title);
    return all;
  }();
  return titles[static_cast<std::size_t>(ValidCategoryOr0(Category))];
}

TItemTable MakeItemTable(const TArrayItemInfo& Items, const TArrayUnitInfo& Units,
                         const TArrayMiscIconInfo& MiscIcons, int UnitIndex, int Category) {
  TItemTable table;
  // The table returned here has Unit and Category at their default 0, not the rejected values; the
  // empty Titles is what tells it apart.
  if (Category < CategoryEngine || Category > CategoryMisc || UnitIndex < 0 || UnitIndex >= UnitCount) return table;
  table.Unit = UnitIndex;
  table.Category = Category;
  table.Titles = ItemTableTitles(Category);
  const std::span<const TItemColumn> columns = ItemTableColumns(Category);
  const TUnitInfo& unit = Units[static_cast<std::size_t>(UnitIndex)];
  if (UnitItemCount(unit, Category) == 0) {
    // Every cell gets the text, the icon column's too, and none gets an icon. NoItem in the row is
    // what makes ItemTableTsv leave column 0 blank.
    table.Rows.push_back({NoItem, std::vector<TItemTableCell>(columns.size(), Text(NothingText))});
    return table;
  }
  // Categories count from 1 and the lists from 0, so category 1 reads list 0. An index that stands
  // twice in the list gives two rows.
  for (const std::int32_t index : unit.ItemLists[static_cast<std::size_t>(Category - 1)])
    table.Rows.push_back(MakeItemTableRow(Items, MiscIcons, Category, index));
  return table;
}

TItemTableRow MakeItemTableRow(const TArrayItemInfo& Items, const TArrayMiscIconInfo& MiscIcons, int Category,
                               int ItemIndex) {
  const std::span<const TItemColumn> columns = ItemTableColumns(Category);
  // The item is looked up whatever the category, so ItemIndex must be valid even when the category
  // has no columns and the row ends up without cells.
  const TItemInfo& item = Items[static_cast<std::size_t>(ItemIndex)];
  TItemTableRow row{ItemIndex, {}};
  row.Cells.reserve(columns.size());
  for (const TItemColumn& column : columns) row.Cells.push_back(column.Cell(item, MiscIcons));
  return row;
}

// The views point into the caller's text, which must outlive them. Only the first break splits:
// "A\r\nB\r\nC" gives "A" and "B\r\nC", and "\r\nB" gives an empty line and "B", so a missing
// first caption keeps its place.
std::vector<std::string_view> CellTextLines(std::string_view Text) {
  if (Text.empty()) return {};
  const std::size_t split = Text.find(LineBreak);
  if (split == std::string_view::npos) return {Text};
  return {Text.substr(0, split), Text.substr(split + LineBreak.size())};
}
