// SPDX-License-Identifier: GPL-3.0-or-later
// Bitmaps, the rectangle copy, the canvas, fonts and text conversion.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

#include "platform/gui/Application.h"
#include "platform/gui/Graphics.h"

namespace {

// Pins the drawing layer to exact results, for the most part as 565 values read back with Pixel16.
// Fill16 gives each pixel of a small bitmap its own value, so a resize, copy or draw can be traced
// to the source pixel. Canvas tests draw on a bitmap's canvas or on a borrowed painter, and text
// tests measure the same code page 932 strings through TCanvas and through QFontMetrics. Many
// checks rely on new bitmaps being 16 bit and new pixels being white.
const std::string MsPGothic = "\x82\x6c\x82\x72\x20\x82\x6f\x83\x53\x83\x56\x83\x62\x83\x4e";  // ＭＳ Ｐゴシック
const std::string Kanji = "\x8a\xbf";                                                      // 漢
const std::string HalfWidthKa = "\xb6";                                                     // ｶ

// The negative height gives the character size in pixels: -12 becomes a QFont pixel size of 12.
TFont WindowFont() { return TFont{MsPGothic, -12, TFontCharset::ShiftJIS, clLime}; }

// Pixel (x, y) gets Seed + 100 * y + x, so with seed 1 pixel (2, 1) holds 103. Values stay
// distinct up to 100 columns. The bitmap must be 16 bit, because each row is written as 16 bit
// words.
void Fill16(TBitmap& Bitmap, std::uint16_t Seed) {
  for (int y = 0; y < Bitmap.Height(); ++y) {
    auto* row = reinterpret_cast<std::uint16_t*>(Bitmap.ScanLine(y));
    for (int x = 0; x < Bitmap.Width(); ++x) row[x] = static_cast<std::uint16_t>(Seed + y * 100 + x);
  }
}

TEST(Colour, SystemAndPlainColours) {
  struct Case {
    TColor colour;
    std::uint16_t expected565;
  };
  // A TColor holds red in its low byte, so 0x0000FF is pure red and becomes 31 << 11 = 0xF800.
  // Purple has 128 in red and blue; 128 >> 3 = 16 gives 0x8000 | 0x0010 = 0x8010.
  for (const Case& c : {Case{clPurple, 0x8010}, Case{clBlack, 0x0000}, Case{clWhite, 0xFFFF},
                        Case{clLime, 0x07E0}, Case{clNavy, 0x0010}, Case{0x0000FF, 0xF800}}) {
    EXPECT_EQ(ColourTo565(c.colour), c.expected565) << std::hex << c.colour;
  }
  EXPECT_EQ(ToQColor(clNavy), QColor(0, 0, 128));
  // System colours come from the palette in use, so they are compared with it and not with fixed
  // numbers.
  EXPECT_EQ(ToQColor(clBtnFace), QGuiApplication::palette().color(QPalette::Button));
  EXPECT_EQ(ToQColor(clHighlight), QGuiApplication::palette().color(QPalette::Highlight));
}

TEST(Bitmap, NewBitmapIsEmptySixteenBit) {
  TBitmap bitmap;
  EXPECT_EQ(bitmap.Width(), 0);
  EXPECT_EQ(bitmap.Height(), 0);
  EXPECT_EQ(bitmap.PixelFormat(), TPixelFormat::pf16bit);
  EXPECT_THROW(bitmap.ScanLine(0), std::out_of_range);
}

TEST(Bitmap, SetSizeKeepsOverlapAndWhitensTheRest) {
  TBitmap bitmap;
  bitmap.SetSize(3, 2);
  EXPECT_EQ(bitmap.Image().format(), QImage::Format_RGB16);
  EXPECT_EQ(bitmap.Pixel16(2, 1), 0xFFFF);
  Fill16(bitmap, 1);
  // Growing from 3 x 2 to 5 x 4 keeps the old corner, so (2, 1) is still 1 + 100 + 2 = 103, while
  // column 3 and row 3 are new and white.
  bitmap.SetSize(5, 4);
  EXPECT_EQ(bitmap.Pixel16(2, 1), 103);
  EXPECT_EQ(bitmap.Pixel16(0, 0), 1);
  EXPECT_EQ(bitmap.Pixel16(3, 0), 0xFFFF);
  EXPECT_EQ(bitmap.Pixel16(0, 3), 0xFFFF);
  bitmap.SetSize(2, 1);
  EXPECT_EQ(bitmap.Pixel16(1, 0), 2);
  // One zero side empties the bitmap: the height reads 0 as well, not 7.
  bitmap.SetSize(0, 7);
  EXPECT_EQ(bitmap.Width(), 0);
  EXPECT_EQ(bitmap.Height(), 0);
}

TEST(Bitmap, ImpossibleSizeThrowsBadAlloc) {
  TBitmap bitmap;
  // Each side fits an int, but at two bytes a pixel the surface would take 2^61 bytes. The failure
  // must come as an exception, not as a bitmap without pixels.
  EXPECT_THROW(bitmap.SetSize(1 << 30, 1 << 30), std::bad_alloc);
}

TEST(Bitmap, CopyOwnsItsPixels) {
  TBitmap original;
  original.SetSize(2, 2);
  Fill16(original, 10);
  TBitmap copy(original);
  TBitmap assigned;
  assigned = original;
  // The write goes through a raw row pointer, so bitmaps that shared their pixels would show it in
  // original and assigned too.
  copy.ScanLine(0)[0] = 0;
  EXPECT_EQ(original.Pixel16(0, 0), 10);
  EXPECT_EQ(assigned.Pixel16(0, 0), 10);
  EXPECT_EQ(copy.Pixel16(1, 1), 111);
}

TEST(Bitmap, PixelFormatConversionIsExact) {
  TBitmap bitmap;
  bitmap.SetSize(1, 1);
  // The 16 bit surface keeps only the top five bits of 0x80, which is why the wider pixel below
  // reads 0x84.
  bitmap.Canvas().SetPixel(0, 0, clPurple);
  bitmap.SetPixelFormat(TPixelFormat::pf24bit);
  EXPECT_EQ(bitmap.Image().format(), QImage::Format_RGB888);
  const std::uint8_t* rgb = bitmap.ScanLine(0);
  EXPECT_EQ(rgb[0], 0x84);  // 5 bits 0x10 widened: 0x80 | 0x04
  EXPECT_EQ(rgb[1], 0x00);
  EXPECT_EQ(rgb[2], 0x84);
  // Going back is exact: 0x84 >> 3 is 0x10 again, so a round trip through 24 bit changes no 565
  // value.
  bitmap.SetPixelFormat(TPixelFormat::pf16bit);
  EXPECT_EQ(bitmap.Pixel16(0, 0), 0x8010);
}

TEST(BitBlt, CopiesOnlyWhatLiesInsideBothBitmaps) {
  struct Case {
    const char* name;
    int x, y, w, h, sx, sy;
  };
  // The source is 4 x 3 and the destination 5 x 4. "source beyond right" asks for 6 x 3 from (2,
  // 1), where only columns 2 and 3 of rows 1 and 2 exist, so 2 x 2 pixels arrive. "negative dest"
  // loses its first row and column, so destination (0, 0) gets source (1, 1).
  const Case cases[] = {
      {"inside", 1, 1, 2, 2, 0, 0},     {"source beyond right", 0, 0, 6, 3, 2, 1},
      {"negative dest", -1, -1, 3, 3, 0, 0}, {"negative source", 2, 2, 3, 3, -1, -2},
      {"dest beyond", 4, 3, 5, 5, 0, 0}, {"nothing overlaps", 0, 0, 2, 2, 9, 9},
  };
  TBitmap source;
  source.SetSize(4, 3);
  Fill16(source, 1000);
  for (const Case& c : cases) {
    TBitmap dest;
    dest.SetSize(5, 4);
    Fill16(dest, 5);
    // Keeps the state before the copy, so pixels outside the copied area can be shown to be
    // untouched.
    const TBitmap before(dest);
    BitBlt(dest, c.x, c.y, c.w, c.h, source, c.sx, c.sy);
    for (int y = 0; y < dest.Height(); ++y) {
      for (int x = 0; x < dest.Width(); ++x) {
        // Works backwards from each destination pixel to its offset in the rectangle and its
        // source pixel. This tests the clipping pixel by pixel without repeating its arithmetic.
        const int i = x - c.x, j = y - c.y, sx = c.sx + i, sy = c.sy + j;
        const bool copied = i >= 0 && i < c.w && j >= 0 && j < c.h && sx >= 0 && sx < source.Width() &&
                            sy >= 0 && sy < source.Height();
        const std::uint16_t expected = copied ? source.Pixel16(sx, sy) : before.Pixel16(x, y);
        ASSERT_EQ(dest.Pixel16(x, y), expected) << c.name << " at " << x << "," << y;
      }
    }
  }
}

TEST(BitBlt, OverlappingCopyWithinOneBitmap) {
  TBitmap bitmap;
  bitmap.SetSize(4, 1);
  Fill16(bitmap, 1);
  // Source and destination overlap by two pixels. Copying from left to right in place would spread
  // the first value and give 1 1 1 1 instead of 1 1 2 3.
  BitBlt(bitmap, 1, 0, 3, 1, bitmap, 0, 0);
  EXPECT_EQ(bitmap.Pixel16(0, 0), 1);
  EXPECT_EQ(bitmap.Pixel16(1, 0), 1);
  EXPECT_EQ(bitmap.Pixel16(2, 0), 2);
  EXPECT_EQ(bitmap.Pixel16(3, 0), 3);
}

TEST(Canvas, FillRectIsExclusiveAndExact) {
  TBitmap bitmap;
  bitmap.SetSize(4, 4);
  TCanvas& canvas = bitmap.Canvas();
  canvas.SetBrushColor(clPurple);
  // Right and bottom are exclusive, so this fills just (1, 1) and (2, 1).
  canvas.FillRect({1, 1, 3, 2});
  canvas.FillRect({3, 3, 2, 4});  // right before left: nothing
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      const bool inside = x >= 1 && x < 3 && y == 1;
      EXPECT_EQ(bitmap.Pixel16(x, y), inside ? 0x8010 : 0xFFFF) << x << "," << y;
    }
  }
  canvas.SetBrushColor(clBlack);
  // The rectangle reaches past every edge and is cut to the bitmap.
  canvas.FillRect({-5, -5, 50, 50});
  EXPECT_EQ(bitmap.Pixel16(3, 3), 0);
}

TEST(Canvas, DrawCopiesSixteenBitPixelsExactly) {
  TBitmap icon;
  icon.SetSize(3, 2);
  Fill16(icon, 0x1234);
  TBitmap target;
  target.SetSize(5, 5);
  target.Canvas().Draw(2, 3, icon);
  EXPECT_EQ(target.Pixel16(2, 3), 0x1234);
  // Icon pixel (2, 1) lands on (4, 4) and carries the seed plus 100 + 2.
  EXPECT_EQ(target.Pixel16(4, 4), 0x1234 + 102);
  EXPECT_EQ(target.Pixel16(1, 3), 0xFFFF);

  TBitmap rgb;
  rgb.SetPixelFormat(TPixelFormat::pf24bit);
  rgb.SetSize(4, 4);
  rgb.Canvas().Draw(0, 0, icon);
  // Pixel16 reads a 24 bit bitmap as 565 too; widening the channels and narrowing them again loses
  // nothing.
  EXPECT_EQ(rgb.Pixel16(1, 1), icon.Pixel16(1, 1));
}

TEST(Canvas, SetPixelWritesThe565Value) {
  TBitmap bitmap;
  bitmap.SetSize(2, 2);
  bitmap.Canvas().SetPixel(1, 1, clPurple);
  bitmap.Canvas().SetPixel(5, 5, clBlack);  // outside: ignored
  EXPECT_EQ(bitmap.Pixel16(1, 1), 0x8010);
  EXPECT_EQ(bitmap.Pixel16(0, 0), 0xFFFF);
}

TEST(Canvas, TextOutPaintsBoxOfTextExtent) {
  TBitmap bitmap;
  // 24 bit keeps navy's 128 exact; a 565 surface would return 132 and the comparison below would
  // find no navy.
  bitmap.SetPixelFormat(TPixelFormat::pf24bit);
  bitmap.SetSize(80, 30);
  TCanvas& canvas = bitmap.Canvas();
  canvas.SetFont(WindowFont());
  canvas.SetBrushColor(clNavy);
  const std::string text = Kanji + HalfWidthKa + "A";
  const TSize extent = canvas.TextExtent(text);
  ASSERT_GT(extent.cx, 0);
  ASSERT_GT(extent.cy, 0);
  canvas.TextOut(5, 4, text);
  int navy = 0, lime = 0;
  for (int y = 0; y < bitmap.Height(); ++y) {
    for (int x = 0; x < bitmap.Width(); ++x) {
      const QColor pixel = bitmap.Image().pixelColor(x, y);
      const bool inBox = x >= 5 && x < 5 + extent.cx && y >= 4 && y < 4 + extent.cy;
      if (!inBox) {
        ASSERT_EQ(pixel, QColor(Qt::white)) << x << "," << y;
        continue;
      }
      navy += pixel == QColor(0, 0, 128);
      // Smoothed glyph edges blend lime with navy, so any strongly green pixel counts as text.
      lime += pixel.green() > 200 && pixel.red() < 60;
    }
  }
  // The limits are loose because the glyph shapes depend on the font; they only show that the box
  // was filled and the text drawn over it.
  EXPECT_GT(navy, extent.cx * extent.cy / 3);
  EXPECT_GT(lime, 5);
}

// The canvas adds up characters' advances; the text drawn in the same font
// (without kerning) must come out exactly that wide, or centred text drifts.
TEST(Canvas, MeasuredWidthIsTheWidthOfTheDrawnText) {
  QFont drawn = WindowFont().ToQFont();
  drawn.setKerning(false);
  const QFontMetrics metrics(drawn);
  TCanvas canvas;
  canvas.SetFont(WindowFont());
  const char* const texts[] = {
      "Tech Lv", "Max Complexity", "office fig AVA To Wa", "0(19)", "655.35s", "3/0/12",
      "\x83\x71\x83\x85\x81\x5B\x83\x7D\x83\x6D\x83\x43\x83\x68",  // ヒューマノイド
      "\xBF\xB0\xD7\xB0",                                          // ｿｰﾗｰ
      "M \x88\xDA\x93\xAE",                                        // M 移動
      "ICBM \x83\x66\x83\x42\x83\x74\x83\x46\x83\x93\x83\x5F\x81\x5B Mk.III",
  };
  for (const char* text : texts) {
    EXPECT_EQ(canvas.TextWidth(text), metrics.horizontalAdvance(AnsiToQString(text))) << text;
    EXPECT_EQ(canvas.TextWidth(text), canvas.TextWidth(text)) << "measured again from what it keeps";
  }
  // A new font forgets the old advances.
  TFont larger = WindowFont();
  larger.Height = -24;
  canvas.SetFont(larger);
  // The right side is still measured at 12 pixels, so advances kept from the old font would make
  // both sides equal.
  EXPECT_GT(canvas.TextWidth("Tech Lv"), metrics.horizontalAdvance("Tech Lv"));
}

TEST(Canvas, WidgetCanvasDrawsOnlyWithAPainter) {
  TCanvas canvas;
  canvas.SetBrushColor(clBlack);
  canvas.FillRect({0, 0, 4, 4});  // no painter: nothing to draw on, no crash
  // Measuring works without a painter; only drawing needs one.
  EXPECT_GT(canvas.TextWidth("abc"), 0);
  QImage image(4, 4, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  canvas.Begin(&painter);
  canvas.FillRect({1, 1, 3, 3});
  canvas.End();
  // The painter is still active here, so the white corner at (0, 0) proves that the canvas let go
  // of it at End.
  canvas.FillRect({0, 0, 4, 4});
  painter.end();
  EXPECT_EQ(image.pixelColor(1, 1), QColor(Qt::black));
  EXPECT_EQ(image.pixelColor(3, 3), QColor(Qt::white));
  EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::white));
}

TEST(Font, WindowsGothicResolvesToInstalledProportionalGothic) {
  // This test needs the IPAPGothic font installed on the machine that runs it.
  EXPECT_EQ(ResolveFontFamily(AnsiToQString(MsPGothic)), "IPAPGothic");
  const QFont font = WindowFont().ToQFont();
  EXPECT_EQ(font.pixelSize(), 12);
  EXPECT_EQ(QFontInfo(font).family(), "IPAPGothic");
  // Qt replaces a missing font silently; exactMatch shows that no such replacement took place.
  EXPECT_TRUE(QFontInfo(font).exactMatch());
}

TEST(Font, KanjiAndHalfWidthKatakanaMeasureInOneFace) {
  const QFont font = WindowFont().ToQFont();
  const QFontMetrics metrics(font);
  const QString kanji = AnsiToQString(Kanji), kana = AnsiToQString(HalfWidthKa);
  ASSERT_EQ(kanji, QString::fromUtf8("漢"));
  ASSERT_EQ(kana, QString::fromUtf8("ｶ"));
  EXPECT_TRUE(metrics.inFont(kanji.at(0)));
  EXPECT_TRUE(metrics.inFont(kana.at(0)));
  const int kanjiWidth = metrics.horizontalAdvance(kanji), kanaWidth = metrics.horizontalAdvance(kana);
  EXPECT_GT(kanaWidth, 0);
  EXPECT_LT(kanaWidth, kanjiWidth);
  TCanvas canvas;
  canvas.SetFont(WindowFont());
  // This font still has kerning on, but a single character has no neighbour to kern with, so both
  // widths agree.
  EXPECT_EQ(canvas.TextWidth(Kanji), kanjiWidth);
  EXPECT_EQ(canvas.TextHeight(Kanji), metrics.height());
}

TEST(Text, AnsiToQStringConvertsCodePage932) {
  struct Case {
    std::string cp932;
    const char* utf8;
  };
  // 0x80 stands for no character here and becomes U+FFFD, the bytes EF BF BD, and the text after
  // it is still converted.
  for (const Case& c : {Case{"ZarnV2Item", "ZarnV2Item"}, Case{MsPGothic, "ＭＳ Ｐゴシック"},
                        Case{"\xb1\xb2", "ｱｲ"}, Case{"a\x80z", "a\xEF\xBF\xBDz"}, Case{"", ""}}) {
    EXPECT_EQ(AnsiToQString(c.cp932), QString::fromUtf8(c.utf8)) << c.utf8;
  }
}

}  // namespace
