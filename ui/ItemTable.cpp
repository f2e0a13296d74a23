// The item grid: one row per item of the chosen unit and category.
#include <cstdio>
#include <string>
#include <vector>

#include "data/ZarnStream.h"
#include "ui/SpriteBitmaps.h"
#include "ui/ZarnV2ItemMain.h"

namespace {

constexpr int TitleRowHeight = 32;
constexpr std::uint16_t NoSecondIcon = 255;
constexpr unsigned ItemIconModulus = 10000;
constexpr unsigned LastItemIcon = 1176;
constexpr unsigned RangeUnit = 20;
constexpr std::uint8_t SlotOne = 7;
constexpr std::uint8_t SlotTwo = 8;

// Column titles per category; entry 0 is the icon column.
const std::vector<std::vector<const char*>> ColumnTitles = {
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
const char* const PowerKindNames[5] = {
    nullptr,
    "\xBF\xB0\xD7\xB0",              // ｿｰﾗｰ
    "\xBF\xB0\xD7\xB0",              // ｿｰﾗｰ
    "\xD2\xC0\xDD",                  // ﾒﾀﾝ
    "\xCA\xDE\xAF\xC3\xD8\xB0",      // ﾊﾞｯﾃﾘｰ
};

std::string Decimal(unsigned value) { return std::to_string(value); }

std::string RangeText(std::uint16_t range) {
  return Decimal(range / RangeUnit) + "(" + Decimal(range) + ")";
}

std::string CoolDownText(std::uint16_t coolDown) {
  char text[32];
  std::snprintf(text, sizeof text, "%4.2f", coolDown / 100.0);
  return std::string(text) + "s";
}

std::string PowerKindText(std::uint8_t kind) {
  return kind >= 1 && kind <= 4 ? PowerKindNames[kind] : "";
}

std::string SlotText(std::uint8_t slot) {
  if (slot == SlotOne) return "1";
  if (slot == SlotTwo) return "2";
  return "";
}

std::string WscText(const TItemInfo& item) {
  return Decimal(item.ValueW) + "/" + Decimal(item.ValueS) + "/" + Decimal(item.ValueC);
}

// "ITEM-007.XPF" up to 999, "ITEM1024.XPF" from 1000.
std::string ItemSpriteName(unsigned n) {
  char name[24];
  if (n <= 999)
    std::snprintf(name, sizeof name, "ITEM-%3.3u.XPF", n);
  else
    std::snprintf(name, sizeof name, "ITEM%u.XPF", n);
  return name;
}

}  // namespace

void TFrmZarnV2ItemMain::ClearGrid() {
  const int rows = StgItem->RowCount();
  for (int row = 0; row < rows; ++row) {
    for (int col = 0; col < StgItem->ColCount(); ++col) {
      StgItem->SetCell(col, row, "");
      if (StgItem->Objects(col, row) != nullptr) StgItem->SetObject(col, row, nullptr);
    }
  }
  StgItem->SetRowCount(2);
  StgItem->SetRowHeight(0, TitleRowHeight);
}

std::unique_ptr<TBitmap> TFrmZarnV2ItemMain::MakeItemIcon(std::uint16_t SpriteNo) {
  unsigned n = SpriteNo;
  while (n >= ItemIconModulus) n -= ItemIconModulus;
  if (n == 0 || n > LastItemIcon) return nullptr;
  const std::string name = ItemSpriteName(n);
  TZarnStream* archive = nullptr;
  for (int archiveNo : {ArchiveZarn2, ArchiveZarn}) {
    TZarnStream* candidate = GameArchives[archiveNo].get();
    if (candidate != nullptr && candidate->FindFile(name) > 0) {
      archive = candidate;
      break;
    }
  }
  if (archive == nullptr) return nullptr;
  auto icon = std::make_unique<TBitmap>();
  try {
    // One buffer for every icon of the grid: a fresh one per row would make
    // the heap grow and shrink with each selection.
    static std::vector<std::uint8_t> sprite;
    archive->ReadEntry(sprite);
    TXPFHeader header;
    if (!ReadXPFHeader(header, sprite)) return nullptr;
    if (!PrepareIcon(*icon, sprite, header, 0)) return nullptr;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  return icon;
}

namespace {

// A copy of a shared icon for one cell; the sets stay the window's.
std::unique_ptr<TBitmap> CopyOfIcon(const std::unique_ptr<TBitmap>& icon) {
  return icon ? std::make_unique<TBitmap>(*icon) : std::make_unique<TBitmap>();
}

}  // namespace

void TFrmZarnV2ItemMain::ShowItems(int UnitIndex, int Category) {
  ClearGrid();
  if (Category < CategoryEngine || Category > CategoryMisc || UnitIndex < 0 || UnitIndex >= UnitCount) return;
  const std::vector<const char*>& titles = ColumnTitles[Category];
  const int cols = static_cast<int>(titles.size());
  StgItem->SetColCount(cols);
  for (int col = 0; col < cols; ++col) StgItem->SetCell(col, 0, titles[col]);

  const TUnitInfo& unit = Units[UnitIndex];
  const int n = UnitItemCount(unit, Category);
  if (n == 0) {
    StgItem->SetRowCount(2);
    for (int col = 0; col < cols; ++col) StgItem->SetCell(col, 1, "Nothing");
    return;
  }

  StgItem->SetRowCount(n + 1);
  const std::vector<std::int32_t>& list = unit.ItemLists[Category - 1];
  for (int i = 0; i < n; ++i) {
    const TItemInfo& item = Items[list[i]];
    const int row = i + 1;
    auto text = [&](int col, const std::string& value) { StgItem->SetCell(col, row, value); };
    // Kind icons: a copy of the set's icon, or an empty cell for a kind outside the set.
    auto kindIcon = [&](int col, unsigned kind, auto& icons) {
      if (kind >= 1 && kind < icons.size())
        StgItem->SetObject(col, row, CopyOfIcon(icons[kind]));
      else
        text(col, "");
    };

    if (std::unique_ptr<TBitmap> icon = MakeItemIcon(item.IconNo)) StgItem->SetObject(0, row, std::move(icon));
    text(1, Decimal(item.TechLevel));
    text(2, item.Name);
    switch (Category) {
      case CategoryEngine:
      case CategoryComputer:
      case CategoryArmor:
        text(3, Decimal(item.StatA));
        text(4, Decimal(item.StatB));
        text(5, Decimal(item.EnergyUse));
        break;
      case CategoryPower:
        text(3, Decimal(item.MaxEnergy));
        text(4, Decimal(item.EnergyRegen));
        text(5, PowerKindText(item.PowerKind));
        break;
      case CategoryWeapon:
        text(3, Decimal(item.FirePower));
        text(4, RangeText(item.Range));
        text(5, CoolDownText(item.CoolDown));
        text(6, Decimal(item.EnergyUse));
        kindIcon(7, item.TargetKind, TargetIcons);
        break;
      case CategorySensor:
        text(3, RangeText(item.Range));
        text(4, Decimal(item.EnergyUse));
        kindIcon(5, item.SensorKind, SensorIcons);
        break;
      case CategoryMisc: {
        text(3, Decimal(item.Efficiency));
        text(4, Decimal(item.EnergyUse));
        text(5, SlotText(item.Slot));
        const TMiscIconInfo& command = MiscIcons[item.CommandNo];
        if (command.Caption.empty()) {
          text(6, "");
        } else {
          std::unique_ptr<TBitmap> icons = CopyOfIcon(CommandIcons[command.FirstIcon]);
          if (command.SecondIcon != NoSecondIcon) {
            // The second icon goes into the right half of a doubled bitmap.
            const int width = icons->Width();
            icons->SetSize(2 * width, icons->Height());
            if (const TBitmap* second = CommandIcons[command.SecondIcon].get())
              icons->Canvas().Draw(icons->Width() / 2, 0, *second);
          }
          StgItem->SetObject(6, row, std::move(icons));
          text(6, command.Caption);
        }
        break;
      }
    }
    text(cols - 1, WscText(item));
  }
  StgItem->SetCol(0);
  StgItem->SetRow(1);
}
