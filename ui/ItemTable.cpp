// The item grid: one row per item of the chosen unit and category, copied
// from the catalogue's table model, with the bitmaps that its icons name.
#include <string>
#include <vector>

#include "data/ZarnStream.h"
#include "ui/SpriteBitmaps.h"
#include "ui/ZarnV2ItemMain.h"

namespace {

constexpr int TitleRowHeight = 32;

// A copy of a shared icon for one cell; the sets stay the window's.
std::unique_ptr<TBitmap> CopyOfIcon(const std::unique_ptr<TBitmap>& icon) {
  return icon ? std::make_unique<TBitmap>(*icon) : std::make_unique<TBitmap>();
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
  const unsigned n = ItemIconNumber(SpriteNo);
  if (n == 0) return nullptr;
  const std::string name = ItemIconEntryName(n);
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
    archive->ReadEntry(iconSprite_);
    TXPFHeader header;
    if (!ReadXPFHeader(header, iconSprite_)) return nullptr;
    if (!PrepareIcon(*icon, iconSprite_, header, 0)) return nullptr;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  return icon;
}

std::unique_ptr<TBitmap> TFrmZarnV2ItemMain::MakeCellIcon(const TCellIcon& Icon) {
  switch (Icon.Kind) {
    case TCellIconKind::None:
      return nullptr;
    case TCellIconKind::Item:
      return MakeItemIcon(Icon.Number);
    case TCellIconKind::Target:
      return CopyOfIcon(TargetIcons.at(Icon.Number));
    case TCellIconKind::Sensor:
      return CopyOfIcon(SensorIcons.at(Icon.Number));
    case TCellIconKind::Command: {
      std::unique_ptr<TBitmap> icons = CopyOfIcon(CommandIcons.at(Icon.Number));
      if (Icon.Second != NoSecondCommandIcon) {
        // The second icon goes into the right half of a doubled bitmap.
        const int width = icons->Width();
        icons->SetSize(2 * width, icons->Height());
        if (const TBitmap* second = CommandIcons[Icon.Second].get()) icons->Canvas().Draw(icons->Width() / 2, 0, *second);
      }
      return icons;
    }
  }
  return nullptr;
}

void TFrmZarnV2ItemMain::CopyItemTableToGrid() {
  const int cols = static_cast<int>(ItemTable.Titles.size());
  StgItem->SetColCount(cols);
  for (int col = 0; col < cols; ++col) StgItem->SetCell(col, 0, ItemTable.Titles[static_cast<std::size_t>(col)]);
  const int n = static_cast<int>(ItemTable.Rows.size());
  StgItem->SetRowCount(n + 1);
  bool anyItem = false;
  for (int i = 0; i < n; ++i) {
    const TItemTableRow& source = ItemTable.Rows[static_cast<std::size_t>(i)];
    anyItem = anyItem || source.Item != NoItem;
    for (int col = 0; col < cols; ++col) {
      const TItemTableCell& cell = source.Cells[static_cast<std::size_t>(col)];
      if (std::unique_ptr<TBitmap> bitmap = MakeCellIcon(cell.Icon)) StgItem->SetObject(col, i + 1, std::move(bitmap));
      StgItem->SetCell(col, i + 1, cell.Text);
    }
  }
  // The "Nothing" row leaves the current cell where it was.
  if (anyItem) {
    StgItem->SetCol(0);
    StgItem->SetRow(1);
  }
}

void TFrmZarnV2ItemMain::ShowItems(int UnitIndex, int Category) {
  ClearGrid();
  ItemTableSort.reset();
  ItemTable = MakeItemTable(Items, Units, MiscIcons, UnitIndex, Category);
  if (ItemTable.Titles.empty()) return;
  CopyItemTableToGrid();
}
