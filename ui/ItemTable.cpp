// SPDX-License-Identifier: GPL-3.0-or-later
// The item grid: one row per item of the chosen unit and category, copied
// from the catalogue's table model, with the bitmaps that its icons name.
#include <string>
#include <vector>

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

std::unique_ptr<TBitmap> TFrmZarnV2ItemMain::MakeItemIcon(std::uint16_t SpriteNo) const {
  const std::optional<TSpriteImage> icon = Game->ItemIcon(SpriteNo);
  return icon ? NewBitmapOf(*icon) : nullptr;
}

// Each cell gets a bitmap of its own; the icon sets stay the window's.
std::unique_ptr<TBitmap> TFrmZarnV2ItemMain::MakeCellIcon(const TCellIcon& Icon) const {
  const std::optional<TSpriteImage> icon = Game->CellIcon(Icon);
  return icon ? NewBitmapOf(*icon) : nullptr;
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
  ItemTable = Game->ItemTable(UnitIndex, Category);
  if (ItemTable.Titles.empty()) return;
  CopyItemTableToGrid();
}
