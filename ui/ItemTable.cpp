// SPDX-License-Identifier: GPL-3.0-or-later
// The item grid: one row per item of the chosen unit and category, copied
// from the catalogue's table model, with the bitmaps that its icons name.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/win/CodePage932.h"
#include "ui/SpriteBitmaps.h"
#include "ui/ZarnV2ItemMain.h"

namespace {

constexpr int TitleRowHeight = 32;
// A grid keeps one row below its title row, which says so when a filter lets no row through.
constexpr int LeastGridRows = 2;
constexpr int FilterNoticeColumn = 2;  // the Name column, where the eye looks for the rows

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
  StgItem->SetRowCount(std::max(n + 1, LeastGridRows));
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
  // A filter that lets no row through says so where the rows would be; an
  // empty row would read as a fault.
  if (n == 0 && ItemTableFilter) StgItem->SetCell(FilterNoticeColumn, 1, Utf8ToCp932(NoRowWithinFilterText(*ItemTableFilter)));
  // The "Nothing" row leaves the current cell where it was.
  if (anyItem) {
    StgItem->SetCol(0);
    StgItem->SetRow(1);
  }
}

void TFrmZarnV2ItemMain::ShowItems(int UnitIndex, int Category) {
  ClearGrid();
  ItemTableSort.reset();
  // A filter is about a category's columns: it stays from unit to unit, not beyond.
  if (Category != ItemTable.Category) ItemTableFilter.reset();
  ItemTable = Game->ItemTable(UnitIndex, Category);
  if (ItemTable.Titles.empty()) return;
  ShowNamesInTable();
  if (ItemTableFilter) FilterItemTable(ItemTable, *ItemTableFilter);
  CopyItemTableToGrid();
}

void TFrmZarnV2ItemMain::RebuildItemTable() {
  const int currentCol = StgItem->Col(), currentRow = StgItem->Row();
  const int topRow = StgItem->TopRow(), leftCol = StgItem->LeftCol();
  const auto at = static_cast<std::size_t>(currentRow - StgItem->FixedRows());
  const int currentItem = at < ItemTable.Rows.size() ? ItemTable.Rows[at].Item : NoItem;
  ItemTable = Game->ItemTable(ItemTable.Unit, ItemTable.Category);
  if (ItemTable.Titles.empty()) return ClearGrid();
  ShowNamesInTable();
  if (ItemTableFilter) FilterItemTable(ItemTable, *ItemTableFilter);
  if (ItemTableSort) SortItemTable(ItemTable, ItemTableSort->Column, ItemTableSort->Descending);
  ClearGrid();
  CopyItemTableToGrid();
  AutoSizeColumns();
  // The current cell stays with its item; an item gone leaves it on the same row.
  const auto moved = std::find_if(ItemTable.Rows.begin(), ItemTable.Rows.end(),
                                  [&](const TItemTableRow& row) { return row.Item == currentItem; });
  StgItem->SetCol(std::min(currentCol, StgItem->ColCount() - 1));
  StgItem->SetRow(currentItem != NoItem && moved != ItemTable.Rows.end()
                      ? static_cast<int>(moved - ItemTable.Rows.begin()) + StgItem->FixedRows()
                      : std::min(currentRow, StgItem->RowCount() - 1));
  // Then the view where it was, which a move of the current cell may have scrolled.
  StgItem->SetTopRow(topRow);
  StgItem->SetLeftCol(leftCol);
  StgItem->Invalidate();
}
