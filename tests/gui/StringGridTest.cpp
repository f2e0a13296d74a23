// SPDX-License-Identifier: GPL-3.0-or-later
// The string grid: cells and their bitmaps, sizes, the current cell and
// selection, scrolling, and default painting before the owner-draw event.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include "platform/gui/Controls.h"
#include "platform/gui/Native.h"

namespace {

// Checks a string grid through its component interface, with Qt events and renders where the
// behaviour depends on them. TItemGrid holds a 300 x 200 grid whose draw handler records the cells
// it is asked to paint; Render empties that record and grabs the viewport, and Drawn looks a cell
// up in it. Click and Key send input to the grid's widgets. Most expected positions rest on
// 40-pixel rows and 50-pixel columns with one-pixel lines between them, hence steps of 41 and 51.
constexpr int WindowOptions = goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect | goThumbTracking;

// A bitmap whose pixels report when the last owner lets go of them, to see
// the grid free its cells' bitmaps exactly when it should.
struct TPixelsProbe {
  int* alive;
  // Two rows of two 16-bit pixels make 8 bytes, 4 to a row.
  uchar pixels[8];
};

void ReleasePixels(void* Info) {
  auto* probe = static_cast<TPixelsProbe*>(Info);
  --*probe->alive;
  delete probe;
}

std::unique_ptr<TBitmap> CountedBitmap(int& Alive) {
  auto* probe = new TPixelsProbe{&Alive, {}};
  auto bitmap = std::make_unique<TBitmap>();
  // QImage uses the probe's buffer without copying it and calls ReleasePixels once the last image
  // sharing it is gone. That call deletes the probe, so nothing else may.
  bitmap->Image() = QImage(probe->pixels, 2, 2, 4, QImage::Format_RGB16, ReleasePixels, probe);
  ++Alive;
  return bitmap;
}

struct TCell {
  int col, row;
  TRect rect;
  TGridDrawState state;
};

struct TItemGrid {
  TForm parent;
  TStringGrid grid{&parent};
  std::vector<TCell> drawn;
  TItemGrid() {
    grid.SetBounds(0, 0, 300, 200);
    grid.SetColor(clBlack);
    grid.SetFixedColor(clNavy);
    grid.SetOptions(WindowOptions);
    grid.SetGridFont(TFont{"", -12, TFontCharset::ShiftJIS, clLime});
    // Setting the default height also resets every existing row, so tests set single heights after
    // this constructor.
    grid.SetDefaultRowHeight(40);
    grid.SetDefaultColWidth(50);
    grid.OnDrawCell = [this](TObject* Sender, int Col, int Row, const TRect& Rect, TGridDrawState State) {
      EXPECT_EQ(Sender, &grid);
      drawn.push_back({Col, Row, Rect, State});
    };
  }
  // The result points into drawn, so it is good only until the next Render; it is null when the
  // cell was not painted.
  const TCell* Drawn(int Col, int Row) const {
    for (const TCell& cell : drawn) {
      if (cell.col == Col && cell.row == Row) return &cell;
    }
    return nullptr;
  }
  QImage Render() {
    drawn.clear();
    return NativeViewport(grid)->grab().toImage();
  }
};

// Sends the press alone and no release, so a test can go on to drag, as
// DraggingExtendsTheSelection does. Positions are viewport coordinates, because a scroll area gets
// its mouse events through its viewport.
void Click(TStringGrid& Grid, QPoint At, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
  QMouseEvent event(QEvent::MouseButtonPress, QPointF(At), NativeViewport(Grid)->mapToGlobal(QPointF(At)),
                    Qt::LeftButton, Qt::LeftButton, Modifiers);
  QApplication::sendEvent(NativeViewport(Grid), &event);
}

void Key(TStringGrid& Grid, int Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
  QKeyEvent event(QEvent::KeyPress, Key, Modifiers);
  QApplication::sendEvent(&NativeWidget(Grid), &event);
}

TEST(StringGrid, Defaults) {
  TForm parent;
  TStringGrid grid(&parent);
  EXPECT_EQ(grid.ColCount(), 5);
  EXPECT_EQ(grid.RowCount(), 5);
  EXPECT_EQ(grid.FixedRows(), 1);
  EXPECT_EQ(grid.DefaultColWidth(), 64);
  EXPECT_EQ(grid.ColWidths(4), 64);
  EXPECT_EQ(grid.Col(), 0);
  EXPECT_EQ(grid.Row(), 1);
  EXPECT_EQ(grid.Cells(4, 4), "");
  EXPECT_EQ(grid.Objects(4, 4), nullptr);
  EXPECT_THROW(grid.Cells(5, 0), std::out_of_range);
}

TEST(StringGrid, RowHeightsAndColumnWidths) {
  TItemGrid g;
  g.grid.SetRowHeight(0, 32);
  g.grid.SetColWidth(2, 14);
  g.grid.SetRowCount(8);
  EXPECT_EQ(g.grid.RowHeights(0), 32);
  EXPECT_EQ(g.grid.RowHeights(7), 40) << "new rows take the default height";
  EXPECT_EQ(g.grid.ColWidths(2), 14);
  g.grid.SetColCount(7);
  EXPECT_EQ(g.grid.ColWidths(6), 50);
  g.grid.SetDefaultRowHeight(64);
  EXPECT_EQ(g.grid.RowHeights(0), 64) << "the default height sets every row";
  EXPECT_THROW(g.grid.RowHeights(8), std::out_of_range);
}

TEST(StringGrid, CellsOwnTheirBitmapsAndDropThemWhenCleared) {
  TItemGrid g;
  int alive = 0;
  for (int col = 0; col < 5; ++col) g.grid.SetObject(col, 4, CountedBitmap(alive));
  g.grid.SetObject(1, 1, CountedBitmap(alive));
  g.grid.SetCell(1, 1, "text");
  // Five bitmaps in row 4 and one at (1,1); giving that cell a text leaves its bitmap alone.
  EXPECT_EQ(alive, 6);
  g.grid.SetObject(0, 4, nullptr);
  EXPECT_EQ(alive, 5);
  g.grid.SetObject(1, 4, CountedBitmap(alive));
  EXPECT_EQ(alive, 5) << "the replaced bitmap is freed";
  g.grid.SetColCount(3);
  EXPECT_EQ(alive, 3) << "columns 3 and 4 are gone with their bitmaps";
  g.grid.SetRowCount(2);
  // Of the three left, only the one at (1,1) lies within rows 0 and 1; those at (1,4) and (2,4)
  // go.
  EXPECT_EQ(alive, 1);
  EXPECT_EQ(g.grid.Cells(1, 1), "text");
  g.grid.SetRowCount(5);
  EXPECT_EQ(g.grid.Objects(1, 4), nullptr) << "a re-added row is empty";
}

TEST(StringGrid, DefaultPaintingFillsBeforeOwnerDraw) {
  TItemGrid g;
  g.grid.SetColWidth(0, 60);
  g.grid.SetRowHeight(0, 20);
  g.grid.SetRowCount(3);
  g.grid.SetColCount(2);
  g.grid.SetCol(1);
  g.grid.SetRow(2);
  // Shift keeps the anchor at (1,2), set just above, and moves the current cell to (0,1), since y
  // = 30 falls in row 1, pixels 21 to 60.
  Click(g.grid, {10, 30}, Qt::ShiftModifier);  // select (0,1)..(1,2); grid has no focus
  // Settles the focus state before painting, whatever the click did to it.
  NativeWidget(g.grid).clearFocus();
  const QImage image = g.Render();

  // Fixed row: navy, body: black, selection: highlight.
  const TCell* header = g.Drawn(1, 0);
  const TCell* body = g.Drawn(0, 1);
  ASSERT_NE(header, nullptr);
  ASSERT_NE(body, nullptr);
  // Column 0 takes 60 pixels and its line one, so column 1 starts at 61 and ends before 61 + 50 =
  // 111; Right and Bottom are exclusive.
  EXPECT_EQ(header->rect, (TRect{61, 0, 111, 20}));
  EXPECT_TRUE(header->state.Fixed);
  EXPECT_EQ(body->rect, (TRect{0, 21, 60, 61}));
  EXPECT_TRUE(body->state.Selected);
  EXPECT_EQ(g.grid.CellRect(0, 1), body->rect);
  // Two columns by three rows: the handler runs once for each cell, fixed ones included.
  EXPECT_EQ(g.drawn.size(), 6u);

  const QColor navy(0, 0, 128), highlight = ToQColor(clHighlight), black(0, 0, 0);
  EXPECT_EQ(image.pixelColor(5, 5), navy);
  EXPECT_EQ(image.pixelColor(100, 19), navy);
  EXPECT_EQ(image.pixelColor(5, 30), highlight);
  EXPECT_EQ(image.pixelColor(70, 100), highlight);
  EXPECT_EQ(image.pixelColor(60, 30), ToQColor(clGray)) << "body line between columns";
  EXPECT_EQ(image.pixelColor(30, 61), ToQColor(clGray)) << "body line between rows";
  EXPECT_EQ(image.pixelColor(60, 5), black) << "fixed line";
  EXPECT_EQ(image.pixelColor(250, 50), black) << "beyond the last column: grid colour";
  EXPECT_EQ(image.pixelColor(20, 150), black) << "below the last row: grid colour";

  g.grid.SetRow(1);  // selection collapses to one cell
  g.Render();
  EXPECT_FALSE(g.Drawn(0, 2)->state.Selected);
}

TEST(StringGrid, OwnerDrawPaintsOnTheGridCanvasInTheGridFont) {
  TItemGrid g;
  g.grid.SetCell(0, 1, "AB");
  // Replaces the recording handler, so drawn stays empty in this test.
  g.grid.OnDrawCell = [&g](TObject*, int Col, int Row, const TRect& Rect, TGridDrawState) {
    TCanvas& canvas = g.grid.Canvas();
    EXPECT_EQ(canvas.Font().Color, clLime);
    if (Col == 0 && Row == 1) {
      canvas.SetBrushColor(clPurple);
      // Row 1 starts at y = 41, so the square covers (0,41) to (4,45), and the text starts at
      // (10,51), where the scan below begins.
      canvas.FillRect({Rect.Left, Rect.Top, Rect.Left + 5, Rect.Top + 5});
      canvas.TextOut(Rect.Left + 10, Rect.Top + 10, g.grid.Cells(Col, Row));
    }
  };
  const QImage image = g.Render();
  EXPECT_EQ(image.pixelColor(2, 43), QColor(128, 0, 128));
  int lime = 0;
  for (int y = 51; y < 51 + 14; ++y) {
    // Counts clearly green pixels instead of comparing a picture, because glyph shapes and edge
    // smoothing vary between systems.
    for (int x = 10; x < 30; ++x) lime += image.pixelColor(x, y).green() > 200;
  }
  EXPECT_GT(lime, 5);
  EXPECT_GT(g.grid.Canvas().TextWidth("AB"), 0) << "measuring works outside painting";
}

TEST(StringGrid, CurrentCellFromCodeMouseAndKeys) {
  TItemGrid g;
  g.grid.SetCol(3);
  g.grid.SetRow(4);
  // A selection is given in cells as column, row, column, row with both ends included, unlike the
  // pixel rectangles.
  EXPECT_EQ(g.grid.Selection(), (TRect{3, 4, 3, 4}));
  // Row 4 was current, so 0 is raised to the first body row, not ignored.
  g.grid.SetRow(0);
  EXPECT_EQ(g.grid.Row(), 1) << "the fixed row cannot be current";
  Click(g.grid, {75, 50});  // column 1, row 1 with 40-pixel rows and 50-pixel columns
  EXPECT_EQ(g.grid.Col(), 1);
  EXPECT_EQ(g.grid.Row(), 1);
  Key(g.grid, Qt::Key_Down, Qt::ShiftModifier);
  Key(g.grid, Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(g.grid.Selection(), (TRect{1, 1, 2, 2}));
  // Without Shift the current cell moves from (2,2) to (1,2) and the selection collapses onto it.
  Key(g.grid, Qt::Key_Left);
  EXPECT_EQ(g.grid.Selection(), (TRect{1, 2, 1, 2}));
  Click(g.grid, {10, 10});  // fixed row: nothing
  EXPECT_EQ(g.grid.Row(), 2);
  g.grid.SetRowCount(2);
  EXPECT_EQ(g.grid.Row(), 1) << "the current row stays inside the grid";
}

TEST(StringGrid, DraggingExtendsTheSelection) {
  TItemGrid g;
  Click(g.grid, {10, 50});
  // x = 110 lies in column 2 (102 to 151) and y = 130 in row 3 (123 to 162). A move names no
  // button of its own; the held one appears only in buttons().
  QMouseEvent move(QEvent::MouseMove, QPointF(110, 130), QPointF(110, 130), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(NativeViewport(g.grid), &move);
  EXPECT_EQ(g.grid.Selection(), (TRect{0, 1, 2, 3}));
}

TEST(StringGrid, KeyboardScrollsWholeRowsKeepingTheFixedRowOnTop) {
  TItemGrid g;
  g.grid.SetRowCount(30);
  g.grid.SetColCount(12);
  g.parent.Show();
  for (int i = 0; i < 10; ++i) Key(g.grid, Qt::Key_Down);
  EXPECT_EQ(g.grid.Row(), 11);
  // At most 200 pixels high, the viewport has room for three whole body rows, ending at 81, 122
  // and 163, so row 11 cannot be seen without scrolling.
  const TRect current = g.grid.CellRect(0, 11);
  EXPECT_GT(current.Bottom, 0) << "the current row is in view";
  EXPECT_LE(current.Bottom, NativeViewport(g.grid)->height());
  // A cell out of view has an empty rectangle, which is why Bottom > 0 above shows that row 11 is
  // visible.
  EXPECT_EQ(g.grid.CellRect(0, 1), TRect{}) << "row 1 scrolled away";
  EXPECT_GT(NativeAs<QAbstractScrollArea>(g.grid).verticalScrollBar()->value(), 0);
  EXPECT_EQ(g.grid.CellRect(0, 0).Top, 0) << "the fixed row stays at the top";
  // The scroll bar counts rows, not pixels: at value v the first body row in view is 1 + v.
  const TRect top = g.grid.CellRect(0, 1 + NativeAs<QAbstractScrollArea>(g.grid).verticalScrollBar()->value());
  EXPECT_EQ(top.Top, 41) << "the first body row starts right under the fixed row";

  for (int i = 0; i < 11; ++i) Key(g.grid, Qt::Key_Right);
  EXPECT_EQ(g.grid.Col(), 11);
  EXPECT_GT(NativeAs<QAbstractScrollArea>(g.grid).horizontalScrollBar()->value(), 0);
  EXPECT_LE(g.grid.CellRect(11, 11).Right, NativeViewport(g.grid)->width());
}

TEST(StringGrid, ThumbTrackingScrollsWhileDragging) {
  TItemGrid g;
  g.grid.SetRowCount(30);
  g.parent.Show();
  QScrollBar* bar = NativeAs<QAbstractScrollArea>(g.grid).verticalScrollBar();
  EXPECT_TRUE(bar->hasTracking());
  // With tracking on, a slider held down passes each new position on as the value at once; without
  // it the value waits for the release.
  bar->setSliderDown(true);
  bar->setSliderPosition(5);
  EXPECT_EQ(g.grid.CellRect(0, 6).Top, 41) << "view follows the thumb before release";
  bar->setSliderDown(false);
  g.grid.SetOptions(WindowOptions & ~goThumbTracking);
  EXPECT_FALSE(bar->hasTracking());
}

TEST(StringGrid, AWheelNotchMovesTheCurrentRowByOne) {
  constexpr int Notch = 120;  // the wheel's step in eighths of a degree
  constexpr int StartRow = 3;
  struct TCase {
    const char* Name;
    std::vector<int> Deltas;  // one wheel event each; negative turns towards the user
    int Row;
  };
  // Half a notch, -60, moves nothing yet but is kept: a second -60 makes -120 and one row down.
  // Past the top, row 3 goes to 2, then 1, and stays there, as row 0 is fixed.
  const std::vector<TCase> cases = {
      {"one notch down", {-Notch}, StartRow + 1},
      {"one notch up", {Notch}, StartRow - 1},
      {"two notches in one event", {-2 * Notch}, StartRow + 2},
      {"half a notch", {-Notch / 2}, StartRow},
      {"two halves", {-Notch / 2, -Notch / 2}, StartRow + 1},
      {"past the top", {Notch, Notch, Notch, Notch}, 1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // A fresh grid per case keeps half a notch left over from one case out of the next.
    TItemGrid g;
    g.grid.SetRowCount(30);
    g.parent.Show();
    g.grid.SetRow(StartRow);
    for (int delta : c.Deltas) {
      QWheelEvent wheel(QPointF(60, 60), QPointF(60, 60), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                        Qt::NoScrollPhase, false);
      QApplication::sendEvent(NativeViewport(g.grid), &wheel);
    }
    EXPECT_EQ(g.grid.Row(), c.Row);
    EXPECT_EQ(g.grid.Selection(), (TRect{0, c.Row, 0, c.Row}));
  }
}

TEST(StringGrid, SetFocusFailsWhileHidden) {
  TItemGrid g;
  EXPECT_THROW(g.grid.SetFocus(), std::runtime_error);
  g.parent.Show();
  EXPECT_NO_THROW(g.grid.SetFocus());
}

}  // namespace
