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
  const std::optional<TSpriteImage> icon = view_.Game()->CellIcon(Icon);
  return icon ? NewBitmapOf(*icon) : nullptr;
}

void TFrmZarnV2ItemMain::CopyItemTableToGrid() {
  const TItemTable& table = view_.ItemTable();
  const int cols = static_cast<int>(table.Titles.size());
  StgItem->SetColCount(cols);
  for (int col = 0; col < cols; ++col) StgItem->SetCell(col, 0, table.Titles[static_cast<std::size_t>(col)]);
  const int n = static_cast<int>(table.Rows.size());
  StgItem->SetRowCount(std::max(n + 1, LeastGridRows));
  bool anyItem = false;
  for (int i = 0; i < n; ++i) {
    const TItemTableRow& source = table.Rows[static_cast<std::size_t>(i)];
    anyItem = anyItem || source.Item != NoItem;
    for (int col = 0; col < cols; ++col) {
      const TItemTableCell& cell = source.Cells[static_cast<std::size_t>(col)];
      if (std::unique_ptr<TBitmap> bitmap = MakeCellIcon(cell.Icon)) StgItem->SetObject(col, i + 1, std::move(bitmap));
      StgItem->SetCell(col, i + 1, cell.Text);
    }
  }
  // A filter that lets no row through says so where the rows would be; an
  // empty row would read as a fault.
  if (n == 0 && view_.Filter()) StgItem->SetCell(FilterNoticeColumn, 1, Utf8ToCp932(view_.NoRowWithinFilterText()));
  // The "Nothing" row leaves the current cell where it was.
  if (anyItem) {
    StgItem->SetCol(0);
    StgItem->SetRow(1);
  }
}

void TFrmZarnV2ItemMain::ShowItems(int UnitIndex, int Category) {
  ClearGrid();
  view_.ShowItems(UnitIndex, Category);
  if (view_.ItemTable().Titles.empty()) return;
  CopyItemTableToGrid();
}

TFrmZarnV2ItemMain::TGridPlace TFrmZarnV2ItemMain::GridPlace() const {
  return {StgItem->Col(), StgItem->Row(), StgItem->TopRow(), StgItem->LeftCol(),
          view_.ItemOfTableRow(StgItem->Row() - StgItem->FixedRows())};
}

void TFrmZarnV2ItemMain::RebuildItemTable() {
  const TGridPlace place = GridPlace();
  view_.RebuildItemTable();
  ShowRebuiltTable(place);
}

void TFrmZarnV2ItemMain::ShowRebuiltTable(const TGridPlace& Place) {
  if (view_.ItemTable().Titles.empty()) return ClearGrid();
  ClearGrid();
  CopyItemTableToGrid();
  AutoSizeColumns();
  // The current cell stays with its item; an item gone leaves it on the same row.
  const int moved = view_.TableRowOfItem(Place.Item);
  StgItem->SetCol(std::min(Place.Col, StgItem->ColCount() - 1));
  StgItem->SetRow(moved >= 0 ? moved + StgItem->FixedRows() : std::min(Place.Row, StgItem->RowCount() - 1));
  // Then the view where it was, which a move of the current cell may have scrolled.
  StgItem->SetTopRow(Place.TopRow);
  StgItem->SetLeftCol(Place.LeftCol);
  StgItem->Invalidate();
}
