// The item table's titles and cells per category.
#include "catalogue/ItemTableModel.h"

#include <cstdio>

namespace {

constexpr const char* NothingText = "Nothing";
constexpr std::string_view LineBreak = "\r\n";
constexpr unsigned RangeUnit = 20;  // a range counts in tiles of 20
constexpr double CoolDownUnit = 100.0;  // cool-downs are hundredths of a second
constexpr std::uint8_t SlotOne = 7;
constexpr std::uint8_t SlotTwo = 8;
constexpr unsigned LastTargetKind = 3;
constexpr unsigned LastSensorKind = 2;
constexpr unsigned LastPowerKind = 4;

const std::vector<std::vector<std::string>> ColumnTitles = {
    {},
    {"", "Tech Lv", "Name", "Health", "Power", "Energy Use", "W/S/C"},
    {"", "Tech Lv", "Name", "Max Energy", "Energy Regen", "Type", "W/S/C"},
    {"", "Tech Lv", "Name", "Max Complexity", "XP Bonus", "Energy use", "W/S/C"},
    {"", "Tech Lv", "Name", "Fire Power", "Range", "Cool Down", "Energy Use", "Target", "W/S/C"},
    {"", "Tech Lv", "Name", "Health", "Armor", "Energy Use", "W/S/C"},
    {"", "Tech Lv", "Name", "Range", "Energy Use", "Type", "W/S/C"},
    {"", "Tech Lv", "Name", "Eff", "Energy Use", "Slot", "Icon", "W/S/C"},
};

// Power kinds as half-width katakana in code page 932; kinds 1 and 2 read the same.
const char* const PowerKindNames[LastPowerKind + 1] = {
    nullptr,
    "\xBF\xB0\xD7\xB0",          // ｿｰﾗｰ
    "\xBF\xB0\xD7\xB0",          // ｿｰﾗｰ
    "\xD2\xC0\xDD",              // ﾒﾀﾝ
    "\xCA\xDE\xAF\xC3\xD8\xB0",  // ﾊﾞｯﾃﾘｰ
};

std::string Decimal(unsigned value) { return std::to_string(value); }

std::string RangeText(std::uint16_t range) { return Decimal(range / RangeUnit) + "(" + Decimal(range) + ")"; }

std::string CoolDownText(std::uint16_t coolDown) {
  char text[32];
  std::snprintf(text, sizeof text, "%4.2f", coolDown / CoolDownUnit);
  return std::string(text) + "s";
}

std::string PowerKindText(std::uint8_t kind) { return kind >= 1 && kind <= LastPowerKind ? PowerKindNames[kind] : ""; }

std::string SlotText(std::uint8_t slot) {
  if (slot == SlotOne) return "1";
  if (slot == SlotTwo) return "2";
  return "";
}

std::string WscText(const TItemInfo& item) {
  return Decimal(item.ValueW) + "/" + Decimal(item.ValueS) + "/" + Decimal(item.ValueC);
}

TItemTableCell Text(std::string text) { return {std::move(text), {}}; }

// A kind outside its icon set leaves the cell empty, without icon.
TItemTableCell KindIcon(TCellIconKind kind, unsigned value, unsigned last) {
  TItemTableCell cell;
  if (value >= 1 && value <= last) cell.Icon = {kind, static_cast<std::uint16_t>(value), NoSecondCommandIcon};
  return cell;
}

TItemTableCell CommandCell(const TMiscIconInfo& command) {
  if (command.Caption.empty()) return {};
  return {command.Caption, {TCellIconKind::Command, command.FirstIcon, command.SecondIcon}};
}

// The category's cells between the name and the W/S/C column.
void AddCategoryCells(std::vector<TItemTableCell>& cells, const TItemInfo& item, int category,
                      const TArrayMiscIconInfo& miscIcons) {
  switch (category) {
    case CategoryEngine:
    case CategoryComputer:
    case CategoryArmor:
      cells.push_back(Text(Decimal(item.StatA)));
      cells.push_back(Text(Decimal(item.StatB)));
      cells.push_back(Text(Decimal(item.EnergyUse)));
      break;
    case CategoryPower:
      cells.push_back(Text(Decimal(item.MaxEnergy)));
      cells.push_back(Text(Decimal(item.EnergyRegen)));
      cells.push_back(Text(PowerKindText(item.PowerKind)));
      break;
    case CategoryWeapon:
      cells.push_back(Text(Decimal(item.FirePower)));
      cells.push_back(Text(RangeText(item.Range)));
      cells.push_back(Text(CoolDownText(item.CoolDown)));
      cells.push_back(Text(Decimal(item.EnergyUse)));
      cells.push_back(KindIcon(TCellIconKind::Target, item.TargetKind, LastTargetKind));
      break;
    case CategorySensor:
      cells.push_back(Text(RangeText(item.Range)));
      cells.push_back(Text(Decimal(item.EnergyUse)));
      cells.push_back(KindIcon(TCellIconKind::Sensor, item.SensorKind, LastSensorKind));
      break;
    case CategoryMisc:
      cells.push_back(Text(Decimal(item.Efficiency)));
      cells.push_back(Text(Decimal(item.EnergyUse)));
      cells.push_back(Text(SlotText(item.Slot)));
      cells.push_back(CommandCell(miscIcons[item.CommandNo]));
      break;
  }
}

}  // namespace

const std::vector<std::string>& ItemTableTitles(int Category) {
  return ColumnTitles[Category >= CategoryEngine && Category <= CategoryMisc ? Category : 0];
}

TItemTable MakeItemTable(const TArrayItemInfo& Items, const TArrayUnitInfo& Units,
                         const TArrayMiscIconInfo& MiscIcons, int UnitIndex, int Category) {
  TItemTable table;
  if (Category < CategoryEngine || Category > CategoryMisc || UnitIndex < 0 || UnitIndex >= UnitCount) return table;
  table.Unit = UnitIndex;
  table.Category = Category;
  table.Titles = ItemTableTitles(Category);
  const std::size_t cols = table.Titles.size();
  const TUnitInfo& unit = Units[static_cast<std::size_t>(UnitIndex)];
  if (UnitItemCount(unit, Category) == 0) {
    table.Rows.push_back({NoItem, std::vector<TItemTableCell>(cols, Text(NothingText))});
    return table;
  }
  for (const std::int32_t index : unit.ItemLists[static_cast<std::size_t>(Category - 1)]) {
    const TItemInfo& item = Items[static_cast<std::size_t>(index)];
    TItemTableRow row{index, {}};
    row.Cells.reserve(cols);
    row.Cells.push_back({"", {TCellIconKind::Item, item.IconNo, NoSecondCommandIcon}});
    row.Cells.push_back(Text(Decimal(item.TechLevel)));
    row.Cells.push_back(Text(std::string(item.Name)));
    AddCategoryCells(row.Cells, item, Category, MiscIcons);
    row.Cells.push_back(Text(WscText(item)));
    table.Rows.push_back(std::move(row));
  }
  return table;
}

std::vector<std::string_view> CellTextLines(std::string_view Text) {
  if (Text.empty()) return {};
  const std::size_t split = Text.find(LineBreak);
  if (split == std::string_view::npos) return {Text};
  return {Text.substr(0, split), Text.substr(split + LineBreak.size())};
}
