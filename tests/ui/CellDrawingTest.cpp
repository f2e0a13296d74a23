// SPDX-License-Identifier: GPL-3.0-or-later
// The grid's cells as they are painted, and the columns' widths.
#include <QImage>
#include <QWidget>

#include "platform/gui/Native.h"
#include "WindowHarness.h"
#include "data/ZarnStream.h"

namespace {

constexpr std::uint16_t IconColour = 0x001F;     // pure blue in 5-6-5
constexpr std::uint16_t CommandColour = 0xF800;  // pure red

// Misc items of unit 0: a one-line and a two-line command caption, over a tall command icon.
TGameFixture DrawingGame() {
  TGameFixture game;
  TItemInfo single = MakeItem(7001, 1, "single", 5);
  single.CommandNo = 3;  // "H 痕跡削除", icon 217
  TItemInfo pair = MakeItem(7001, 2, "pair", 5);
  pair.CommandNo = 28;   // two lines, icons 168 and 144
  game.Items = {single, pair, MakeItem(1001, 1, "engine", 0)};
  game.Add(ArchiveZarn2, "ITEM-005.XPF", SolidSprite(30, 20, {IconColour}));
  std::vector<std::uint16_t> commands(240, CommandColour);
  game.Add(ArchiveRuk2, "NSC-Cicn.xpf", SolidSprite(24, 56, commands));
  return game;
}

QImage Render(TFrmZarnV2ItemMain& Window) {
  Grid(Window).SetWidth(1200);  // every column in view
  return NativeViewport(Grid(Window))->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

bool IsLime(QRgb P) { return qRed(P) < 80 && qGreen(P) > 100 && qBlue(P) < 80; }
bool Is(QRgb P, int R, int G, int B) { return qRed(P) == R && qGreen(P) == G && qBlue(P) == B; }

// Rows of the rectangle that hold a lime (text) pixel.
std::vector<int> TextRows(const QImage& Image, const TRect& R) {
  std::vector<int> rows;
  for (int y = R.Top; y < R.Bottom; ++y)
    for (int x = R.Left; x < R.Right; ++x)
      if (IsLime(Image.pixel(x, y))) {
        rows.push_back(y);
        break;
      }
  return rows;
}

// Bounding box of the pixels of one colour.
TRect BoxOf(const QImage& Image, const TRect& R, int Red, int Green, int Blue) {
  TRect box{R.Right, R.Bottom, R.Left, R.Top};
  for (int y = R.Top; y < R.Bottom; ++y)
    for (int x = R.Left; x < R.Right; ++x)
      if (Is(Image.pixel(x, y), Red, Green, Blue)) {
        box.Left = std::min(box.Left, x);
        box.Top = std::min(box.Top, y);
        box.Right = std::max(box.Right, x + 1);
        box.Bottom = std::max(box.Bottom, y + 1);
      }
  return box;
}

}  // namespace

TEST_F(WindowTest, TitlesAreCentredOnNavyAndTheEmptyTitleKeepsItsBackground) {
  TFrmZarnV2ItemMain& window = Start(DrawingGame());
  const QImage image = Render(window);
  const TRect title = Grid(window).CellRect(1, 0);  // "Tech Lv"
  const TRect lime = [&] {
    TRect box{title.Right, title.Bottom, title.Left, title.Top};
    for (int y = title.Top; y < title.Bottom; ++y)
      for (int x = title.Left; x < title.Right; ++x)
        if (IsLime(image.pixel(x, y))) {
          box.Left = std::min(box.Left, x);
          box.Right = std::max(box.Right, x + 1);
        }
    return box;
  }();
  const int textWidth = Grid(window).Canvas().TextWidth("Tech Lv");
  const int expectedLeft = (title.Left + title.Right) / 2 - textWidth / 2;
  EXPECT_GE(lime.Left, expectedLeft);
  EXPECT_LE(lime.Right, expectedLeft + textWidth);
  EXPECT_LE(lime.Left - expectedLeft, 2) << "ink starts at the left of the text box";
  EXPECT_TRUE(Is(image.pixel(title.Left + 1, title.Top + 1), 0, 0, 128));
  const TRect empty = Grid(window).CellRect(0, 0);
  EXPECT_TRUE(Is(image.pixel(empty.Left + 1, empty.Top + 1), 0, 0, 128)) << "fixed colour from the grid";
}

TEST_F(WindowTest, AnItemIconIsCentredBothWays) {
  TFrmZarnV2ItemMain& window = Start(DrawingGame());
  Button(window, "SpdBtnMisc").Click();
  const QImage image = Render(window);
  const TRect cell = Grid(window).CellRect(0, 1);
  const TRect box = BoxOf(image, cell, 0, 0, 255);
  EXPECT_EQ(box.Left, (cell.Left + cell.Right) / 2 - 15);
  EXPECT_EQ(box.Top, (cell.Top + cell.Bottom) / 2 - 10);
  EXPECT_EQ(box.Width(), 30);
  EXPECT_EQ(box.Height(), 20);
}

TEST_F(WindowTest, ACaptionUnderAnIconSitsAtTheBottomOnAnOpaqueBox) {
  TFrmZarnV2ItemMain& window = Start(DrawingGame());
  Button(window, "SpdBtnMisc").Click();
  const QImage image = Render(window);
  const TRect cell = Grid(window).CellRect(6, 1);  // "single"
  const TSize text = Grid(window).Canvas().TextExtent(Grid(window).Cells(6, 1));
  const int textTop = cell.Bottom - text.cy - 2;
  const int iconTop = (cell.Top + cell.Bottom) / 2 - 28;
  const int midX = (cell.Left + cell.Right) / 2;
  // The icon shows above the caption; under the caption's box it is hidden.
  EXPECT_TRUE(Is(image.pixel(midX, iconTop), 255, 0, 0));
  EXPECT_TRUE(Is(image.pixel(midX - 11, textTop - 1), 255, 0, 0));
  for (int y = textTop; y < textTop + text.cy && y < iconTop + 56; ++y)
    EXPECT_FALSE(Is(image.pixel(midX - 11, y), 255, 0, 0)) << "row " << y;
  const std::vector<int> rows = TextRows(image, cell);
  ASSERT_FALSE(rows.empty());
  EXPECT_GE(rows.front(), textTop);
  EXPECT_LT(rows.back(), textTop + text.cy);
}

TEST_F(WindowTest, TwoLineCaptionsSplitAtTheFirstLineBreak) {
  TFrmZarnV2ItemMain& window = Start(DrawingGame());
  Button(window, "SpdBtnMisc").Click();
  TStringGrid& grid = Grid(window);
  const std::string caption = grid.Cells(6, 2);
  const std::size_t at = caption.find("\r\n");
  ASSERT_NE(at, std::string::npos);
  const TSize size1 = grid.Canvas().TextExtent(caption.substr(0, at));
  const TSize size2 = grid.Canvas().TextExtent(caption.substr(at + 2));
  {
    // With the icon: line 1 at the top, line 2 at the bottom.
    const QImage image = Render(window);
    const TRect cell = grid.CellRect(6, 2);
    const std::vector<int> rows = TextRows(image, cell);
    ASSERT_FALSE(rows.empty());
    EXPECT_GE(rows.front(), cell.Top + 2);
    EXPECT_LT(rows.front(), cell.Top + 2 + size1.cy);
    EXPECT_LT(rows.back(), cell.Bottom - 2);
    EXPECT_GE(rows.back(), cell.Bottom - 2 - size2.cy);
  }
  {
    // Without a bitmap the lines stack around the middle with two free pixel rows.
    grid.SetObject(6, 2, nullptr);
    const QImage image = Render(window);
    const TRect cell = grid.CellRect(6, 2);
    const int m = (cell.Top + cell.Bottom) / 2;
    const std::vector<int> rows = TextRows(image, cell);
    ASSERT_FALSE(rows.empty());
    for (int y : rows) EXPECT_TRUE(y < m - 1 || y > m) << "row " << y << " should be free";
    EXPECT_GE(rows.front(), m - size1.cy - 1);
    EXPECT_LT(rows.back(), m + 1 + size2.cy);
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&](int y) { return y < m - 1; }));
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&](int y) { return y > m; }));
  }
}

TEST_F(WindowTest, ColumnsFitTheirWidestLineOrBitmap) {
  TFrmZarnV2ItemMain& window = Start(DrawingGame());
  TStringGrid& grid = Grid(window);
  Button(window, "SpdBtnMisc").Click();
  TCanvas& canvas = grid.Canvas();
  // The icon column: the widest icon (30), no text.
  EXPECT_EQ(grid.ColWidths(0), 34);
  // The command column: the wider line of a two-line caption or the doubled icon,
  // never the whole two-line text.
  const std::string caption = grid.Cells(6, 2);
  const std::size_t at = caption.find("\r\n");
  const int widest = std::max({canvas.TextWidth(grid.Cells(6, 1)), canvas.TextWidth(caption.substr(0, at)),
                               canvas.TextWidth(caption.substr(at + 2)), 48, canvas.TextWidth("Icon")});
  EXPECT_EQ(grid.ColWidths(6), widest + 4);
  // An item whose icon is missing leaves its column empty: 60 + 4.
  Button(window, "SpdBtnEngine").Click();
  EXPECT_EQ(grid.ColWidths(0), 64);
  EXPECT_EQ(grid.ColWidths(2), std::max(canvas.TextWidth("engine"), canvas.TextWidth("Name")) + 4);
}
