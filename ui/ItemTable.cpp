// The item grid: one row per item of the chosen unit and category.
#include <cstdio>
#include <string>
#include <vector>

#include "catalogue/ItemTableTexts.h"
#include "data/ZarnStream.h"
#include "ui/SpriteBitmaps.h"
#include "ui/ZarnV2ItemMain.h"

namespace {

constexpr int TitleRowHeight = 32;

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
  const unsigned n = ItemIconNumber(SpriteNo);
  if (n == 0) return nullptr;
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
  TXPFHeader header;
  if (!ReadXPFHeader(header, *archive)) return nullptr;
  auto icon = std::make_unique<TBitmap>();
  try {
    if (!PrepareIcon(*icon, *archive, header, 0)) return nullptr;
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
  const std::vector<std::string>& titles = ItemColumnTitles(Category);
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
    const std::vector<TItemCell> cells = ItemRowCells(item, Category, MiscIcons);
    for (int col = 0; col < cols; ++col) {
      const TItemCell& cell = cells[col];
      switch (cell.Icon) {
        case TCellIcon::None:
          break;
        case TCellIcon::Item:
          if (std::unique_ptr<TBitmap> icon = MakeItemIcon(static_cast<std::uint16_t>(cell.Number)))
            StgItem->SetObject(col, row, std::move(icon));
          break;
        case TCellIcon::Target:
          StgItem->SetObject(col, row, CopyOfIcon(TargetIcons[cell.Number]));
          break;
        case TCellIcon::Sensor:
          StgItem->SetObject(col, row, CopyOfIcon(SensorIcons[cell.Number]));
          break;
        case TCellIcon::Command: {
          std::unique_ptr<TBitmap> icons = CopyOfIcon(CommandIcons[cell.Number]);
          if (cell.SecondNumber >= 0) {
            // The second icon goes into the right half of a doubled bitmap.
            const int width = icons->Width();
            icons->SetSize(2 * width, icons->Height());
            if (const TBitmap* second = CommandIcons[cell.SecondNumber].get())
              icons->Canvas().Draw(icons->Width() / 2, 0, *second);
          }
          StgItem->SetObject(col, row, std::move(icons));
          break;
        }
      }
      StgItem->SetCell(col, row, cell.Text);
    }
  }
  StgItem->SetCol(0);
  StgItem->SetRow(1);
}
