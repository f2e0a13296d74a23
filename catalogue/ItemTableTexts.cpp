/*
 * Turns one item into the row of cells a table shows for it, and supplies the matching column
 * titles. ItemRowCells starts with icon, tech level and name, adds the statistics that the
 * category calls for, and ends with W/S/C; small helpers format the raw values. ItemColumnTitles
 * serves the titles from a fixed list, and the two agree only because both keep the same column
 * order per category. ItemIconNumber and ItemSpriteName are a separate step, from a raw IconNo to
 * a sprite's file name.
 */
#include "catalogue/ItemTableTexts.h"

#include <cstdio>

namespace {

constexpr unsigned ItemIconModulus = 10000;
constexpr unsigned LastItemIcon = 1176;
constexpr unsigned LastThreeDigitIcon = 999;
constexpr unsigned RangeUnit = 20;
constexpr double CoolDownUnit = 100.0;
constexpr std::uint8_t SlotOne = 7;
constexpr std::uint8_t SlotTwo = 8;
constexpr std::uint8_t NoSecondIcon = 255;
constexpr int FirstPowerKind = 1, LastPowerKind = 4;
constexpr int FirstKind = 1;

// Indexed directly by category number, so the empty entry 0 has to stay in front. A column added,
// removed or moved here needs the same change in ItemRowCells, or the cells stand under the wrong
// titles.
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

// Whole units first, the raw value in brackets: 130 gives "6(130)", as the integer division drops
// the remainder.
std::string RangeText(std::uint16_t range) { return Decimal(range / RangeUnit) + "(" + Decimal(range) + ")"; }

// The raw value counts hundredths: 315 gives "3.15s" and 5 gives "0.05s".
std::string CoolDownText(std::uint16_t coolDown) {
  char text[32];
  std::snprintf(text, sizeof text, "%4.2f", coolDown / CoolDownUnit);
  return std::string(text) + "s";
}

std::string PowerKindText(std::uint8_t kind) {
  // The range check also keeps the null entry 0 from being made into a std::string, which would be
  // undefined behaviour.
  return kind >= FirstPowerKind && kind <= LastPowerKind ? PowerKindNames[kind] : "";
}

std::string SlotText(std::uint8_t slot) {
  if (slot == SlotOne) return "1";
  if (slot == SlotTwo) return "2";
  return "";
}

std::string WscText(const TItemInfo& item) {
  return Decimal(item.ValueW) + "/" + Decimal(item.ValueS) + "/" + Decimal(item.ValueC);
}

TItemCell Text(std::string text) { return TItemCell{std::move(text)}; }

// A kind outside the icon set leaves the cell empty.
TItemCell KindIcon(TCellIcon set, unsigned kind, unsigned end) {
  TItemCell cell;
  // The end is exclusive: with TargetKindEnd at 4, kinds 1 to 3 get an icon, while 0 and 4 do not.
  if (kind >= FirstKind && kind < end) {
    cell.Icon = set;
    cell.Number = static_cast<int>(kind);
  }
  return cell;
}

TItemCell CommandCell(const TMiscIconInfo& command) {
  TItemCell cell;
  // Without a caption the cell stays wholly empty, even if the command has icon numbers.
  if (command.Caption.empty()) return cell;
  cell.Text = command.Caption;
  cell.Icon = TCellIcon::Command;
  cell.Number = command.FirstIcon;
  // The table's 255 is not passed on; SecondNumber then keeps its default of -1.
  if (command.SecondIcon != NoSecondIcon) cell.SecondNumber = command.SecondIcon;
  return cell;
}

}  // namespace

const std::vector<std::string>& ItemColumnTitles(int Category) {
  // Static, so that the reference returned for a category out of range stays valid after the call.
  static const std::vector<std::string> none;
  return Category >= CategoryEngine && Category <= CategoryMisc ? ColumnTitles[Category] : none;
}

std::vector<TItemCell> ItemRowCells(const TItemInfo& Item, int Category, const TArrayMiscIconInfo& MiscIcons) {
  std::vector<TItemCell> cells;
  if (Category < CategoryEngine || Category > CategoryMisc) return cells;
  TItemCell icon;
  icon.Icon = TCellIcon::Item;
  // The unreduced IconNo; ItemIconNumber has to be applied before it can name a sprite.
  icon.Number = Item.IconNo;
  cells.push_back(icon);
  cells.push_back(Text(Decimal(Item.TechLevel)));
  cells.push_back(Text(Item.Name));
  switch (Category) {
    case CategoryEngine:
    case CategoryComputer:
    case CategoryArmor:
      // These three categories share the two fields under different titles: Health and Power, Max
      // Complexity and XP Bonus, Health and Armor.
      cells.push_back(Text(Decimal(Item.StatA)));
      cells.push_back(Text(Decimal(Item.StatB)));
      cells.push_back(Text(Decimal(Item.EnergyUse)));
      break;
    case CategoryPower:
      cells.push_back(Text(Decimal(Item.MaxEnergy)));
      cells.push_back(Text(Decimal(Item.EnergyRegen)));
      cells.push_back(Text(PowerKindText(Item.PowerKind)));
      break;
    case CategoryWeapon:
      cells.push_back(Text(Decimal(Item.FirePower)));
      cells.push_back(Text(RangeText(Item.Range)));
      cells.push_back(Text(CoolDownText(Item.CoolDown)));
      cells.push_back(Text(Decimal(Item.EnergyUse)));
      cells.push_back(KindIcon(TCellIcon::Target, Item.TargetKind, TargetKindEnd));
      break;
    case CategorySensor:
      cells.push_back(Text(RangeText(Item.Range)));
      cells.push_back(Text(Decimal(Item.EnergyUse)));
      cells.push_back(KindIcon(TCellIcon::Sensor, Item.SensorKind, SensorKindEnd));
      break;
    case CategoryMisc:
      cells.push_back(Text(Decimal(Item.Efficiency)));
      cells.push_back(Text(Decimal(Item.EnergyUse)));
      cells.push_back(Text(SlotText(Item.Slot)));
      cells.push_back(CommandCell(MiscIcons[Item.CommandNo]));
      break;
  }
  cells.push_back(Text(WscText(Item)));
  return cells;
}

unsigned ItemIconNumber(std::uint16_t IconNo) {
  // Only the last four decimal digits count: 20007 gives 7, while 1177 lies past the last icon and
  // gives 0.
  const unsigned n = IconNo % ItemIconModulus;
  return n > LastItemIcon ? 0 : n;
}

std::string ItemSpriteName(unsigned IconNumber) {
  // Room for the longest result: a ten-digit number makes 18 characters and the ending zero.
  // Number 0 is not treated specially and gives "ITEM-000.XPF".
  char name[24];
  if (IconNumber <= LastThreeDigitIcon)
    std::snprintf(name, sizeof name, "ITEM-%3.3u.XPF", IconNumber);
  else
    std::snprintf(name, sizeof name, "ITEM%u.XPF", IconNumber);
  return name;
}
