// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/CellDrawing.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "catalogue/ItemTableModel.h"

namespace {

constexpr int EdgeGap = 2;             // text lines keep 2 pixels from the cell's edge
constexpr int EmptyColumnContent = 60; // an empty column still gets 60 + 4 pixels
constexpr int ColumnPadding = 4;

// The sort mark: a triangle this many pixel rows high, above the title text.
constexpr int SortMarkRows = 4;
constexpr int SortMarkTop = 3;

// The frame of a cell that the last reload changed.
constexpr TColor ChangedCellFrameColour = 0x00A5FF;  // orange: blue, green, red
constexpr int ChangedCellFrameWidth = 2;

// The funnel: pixel rows narrowing from FunnelWidth to a stem, at the title's top left.
constexpr int FunnelWidth = 11;
constexpr int FunnelStemRows = 4;
constexpr int FunnelInset = 3;
constexpr int FunnelStemWidth = 3;

// Integer halving that truncates toward zero, as the cell geometry is defined.
int Half(int Value) { return Value / 2; }

}  // namespace

void DrawChangedCellFrame(TCanvas& Canvas, const TRect& Rect) {
  Canvas.SetBrushColor(ChangedCellFrameColour);
  const int w = ChangedCellFrameWidth;
  Canvas.FillRect({Rect.Left, Rect.Top, Rect.Right, Rect.Top + w});
  Canvas.FillRect({Rect.Left, Rect.Bottom - w, Rect.Right, Rect.Bottom});
  Canvas.FillRect({Rect.Left, Rect.Top, Rect.Left + w, Rect.Bottom});
  Canvas.FillRect({Rect.Right - w, Rect.Top, Rect.Right, Rect.Bottom});
}

void DrawItemCell(TStringGrid& Grid, int ACol, int ARow, const TRect& Rect, std::optional<TColor> RowColour) {
  TCanvas& canvas = Grid.Canvas();
  const std::string& text = Grid.Cells(ACol, ARow);
  const TBitmap* bitmap = Grid.Objects(ACol, ARow);
  const int midX = Half(Rect.Left + Rect.Right);
  const int midY = Half(Rect.Top + Rect.Bottom);

  const bool fixed = ARow <= Grid.FixedRows() - 1;
  if (!text.empty() || (RowColour && !fixed)) {
    // Only the row decides the colour, so a selected cell with text shows no highlight.
    canvas.SetBrushColor(fixed ? Grid.FixedColor() : RowColour ? *RowColour : Grid.Color());
    canvas.FillRect(Rect);
  }
  if (bitmap != nullptr)
    canvas.Draw(midX - Half(bitmap->Width()), midY - Half(bitmap->Height()), *bitmap);
  if (text.empty()) return;

  const std::vector<std::string_view> lines = CellTextLines(text);
  if (lines.size() == 1) {
    const TSize size = canvas.TextExtent(text);
    const int x = midX - Half(size.cx);
    // Under a bitmap the caption sits at the bottom of the cell.
    const int y = bitmap != nullptr ? Rect.Bottom - size.cy - EdgeGap : midY - Half(size.cy);
    canvas.TextOut(x, y, text);
    return;
  }
  const std::string line1(lines[0]), line2(lines[1]);
  const TSize size1 = canvas.TextExtent(line1);
  const TSize size2 = canvas.TextExtent(line2);
  const int x1 = midX - Half(size1.cx);
  const int x2 = midX - Half(size2.cx);
  int y1, y2;
  if (bitmap != nullptr) {
    // The bitmap between the two lines.
    y1 = Rect.Top + EdgeGap;
    y2 = Rect.Bottom - size2.cy - EdgeGap;
  } else {
    // Stacked around the middle, two free pixel rows between them.
    y1 = midY - size1.cy - 1;
    y2 = midY + 1;
  }
  canvas.TextOut(x1, y1, line1);
  canvas.TextOut(x2, y2, line2);
}

void AutoSizeItemColumns(TStringGrid& Grid) {
  TCanvas& canvas = Grid.Canvas();
  const int cols = Grid.ColCount();
  for (int col = 0; col < cols; ++col) {
    int widest = 0;
    for (int row = 0; row < Grid.RowCount(); ++row) {
      const std::string& text = Grid.Cells(col, row);
      for (const std::string_view line : CellTextLines(text))
        widest = std::max(widest, canvas.TextWidth(std::string(line)));
      if (const TBitmap* bitmap = Grid.Objects(col, row)) widest = std::max(widest, bitmap->Width());
    }
    if (widest == 0) widest = EmptyColumnContent;
    Grid.SetColWidth(col, widest + ColumnPadding);
  }
}

void DrawItemSortMark(TCanvas& Canvas, TColor Colour, const TRect& Rect, bool Descending) {
  Canvas.SetBrushColor(Colour);
  const int midX = Half(Rect.Left + Rect.Right);
  // Point up for ascending, down for descending; one pixel row per step.
  for (int step = 0; step < SortMarkRows; ++step) {
    const int halfWidth = Descending ? SortMarkRows - 1 - step : step;
    const int y = Rect.Top + SortMarkTop + step;
    Canvas.FillRect({midX - halfWidth, y, midX + halfWidth + 1, y + 1});
  }
}

void DrawItemFilterMark(TCanvas& Canvas, TColor Colour, const TRect& Rect) {
  Canvas.SetBrushColor(Colour);
  // Shapes, not a colour: a frame round the title, and a funnel in its
  // corner, wide at the top, then a stem (apart from the sort's triangle).
  Canvas.FillRect({Rect.Left, Rect.Top, Rect.Right, Rect.Top + 1});
  Canvas.FillRect({Rect.Left, Rect.Bottom - 1, Rect.Right, Rect.Bottom});
  Canvas.FillRect({Rect.Left, Rect.Top, Rect.Left + 1, Rect.Bottom});
  Canvas.FillRect({Rect.Right - 1, Rect.Top, Rect.Right, Rect.Bottom});
  const int left = Rect.Left + FunnelInset, top = Rect.Top + FunnelInset;
  const int cone = (FunnelWidth - FunnelStemWidth) / 2;
  for (int step = 0; step < cone; ++step)
    Canvas.FillRect({left + step, top + step, left + FunnelWidth - step, top + step + 1});
  Canvas.FillRect({left + cone, top + cone, left + cone + FunnelStemWidth, top + cone + FunnelStemRows});
}
