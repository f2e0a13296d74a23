// SPDX-License-Identifier: GPL-3.0-or-later
// Data that lies: runs past the row's end, rows below the bitmap, huge or stale
// headers, offsets out of order or outside the entry, and mutated sprites. The
// bitmap sits in a guard band that must come out untouched.
#include <random>

#include "sprites/XPFTestSupport.h"

namespace {

using namespace xpftest;

constexpr std::uint16_t Background = 0x5555;
constexpr THandRect SomePixels{0, 0, 3, 3};

struct TDecoded {
  explicit TDecoded(int width, int height) : Bitmap(width, height, Background) {}
  TGuardedBitmap Bitmap;
  bool HeaderRead = false;
};

TDecoded DecodeInto(const TBytes& sprite, int width, int height, std::uint16_t frame = 0) {
  TDecoded result(width, height);
  TSpriteArchive file(sprite);
  TXPFHeader header;
  result.HeaderRead = ReadXPFHeader(header, file.Entry());
  DecodeXPFFrame(file.Entry(), header, frame, result.Bitmap.View());
  return result;
}

TEST(XPFHostile, RunCrossingTheRowEndIsCutAndTheRestLandsOnTheNextRow) {
  // Width 4: skip 2, run 5; the 3 pixels beyond the row are dropped, then
  // x >= width moves on to row 1, where the next group draws.
  const TBytes data{0x00, 0x00, 0x02, 0x05, 0x01, 0x00, 0x02, 0x00, 0x03, 0x00, 0x04, 0x00, 0x05, 0x00,
                    0x01, 0x01, 0x09, 0x00, 0x02};
  TDecoded d = DecodeInto(HandSprite(0x01, 4, 4, {SomePixels}, {data}), 4, 4);
  ASSERT_TRUE(d.HeaderRead);
  EXPECT_TRUE(d.Bitmap.GuardsIntact());
  EXPECT_EQ(d.Bitmap.At(2, 0), 1);
  EXPECT_EQ(d.Bitmap.At(3, 0), 2);
  EXPECT_EQ(d.Bitmap.At(1, 1), 9);
  EXPECT_EQ(d.Bitmap.At(0, 1), Background);
  EXPECT_EQ(d.Bitmap.At(0, 2), Background);
}

TEST(XPFHostile, NothingIsWrittenOutsideTheBitmap) {
  TBytes longRun{0x00, 0x00};
  for (int row = 0; row < 8; ++row) {  // runs of 255 on a 4-wide sprite, row after row
    longRun.push_back(0x00);
    longRun.push_back(0xFF);
    longRun.insert(longRun.end(), 2 * 255, 0x77);
  }
  const TBytes belowBitmap{0xC8, 0x00, 0x00, 0x04, 1, 0, 2, 0, 3, 0, 4, 0};  // start row 200
  const TBytes wideSkipThenRun{0x03, 0x00, 0x03, 0x04, 1, 0, 2, 0, 3, 0, 4, 0, 0x00, 0x04, 1, 0, 2, 0, 3, 0, 4, 0};
  const struct {
    const char* Name;
    std::uint8_t Flags;
    std::uint16_t Width, Height;  // the header's; the bitmap is 4 x 4
    TBytes Data;
  } cases[] = {
      {"runs of 255 on narrow rows", 0x01, 4, 4, longRun},
      {"fill runs of 255 on narrow rows", 0x10, 4, 4, {0x00, 0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF}},
      {"rows below the bitmap", 0x01, 4, 4, belowBitmap},
      {"last row run then more rows", 0x01, 4, 4, wideSkipThenRun},
      {"header wider and taller than the bitmap", 0x01, 8, 8, longRun},
      {"huge header", 0x10, 65535, 65535, {0x00, 0x00, 0x00, 0xFF, 0x00, 0xFF, 0xFF, 0x00, 0xFF, 0xFF}},
      {"zero width", 0x10, 0, 4, {0x00, 0x00, 0x00, 0x00, 0x05, 0x05}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TDecoded d = DecodeInto(HandSprite(c.Flags, c.Width, c.Height, {SomePixels}, {c.Data}), 4, 4);
    ASSERT_TRUE(d.HeaderRead);
    EXPECT_TRUE(d.Bitmap.GuardsIntact());
  }
}

TEST(XPFHostile, BitmapSmallerThanTheHeaderKeepsTheHeadersRowLength) {
  // An 8 x 8 sprite decoded into a 4 x 4 view: rows are still 8 pixels long in
  // the data, so row 1 of the view receives row 1 of the sprite.
  TXPFSprite sprite;
  sprite.Width = 8;
  sprite.Height = 8;
  TXPFFrameImage frame = SolidFrame(8, 8, 0);
  for (std::size_t i = 0; i < frame.Pixels.size(); ++i) {
    frame.Pixels[i] = static_cast<std::uint16_t>(i);
  }
  sprite.Frames.push_back(frame);
  TDecoded d = DecodeInto(EncodeXPF(sprite), 4, 4);
  ASSERT_TRUE(d.HeaderRead);
  EXPECT_TRUE(d.Bitmap.GuardsIntact());
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      EXPECT_EQ(d.Bitmap.At(x, y), y * 8 + x);
    }
  }
}

TEST(XPFHostile, EmptyViewIsLeftAlone) {
  TSpriteArchive file(EncodeXPF({0x01, 4, 4, 0, 0, {SolidFrame(4, 4, 1)}}));
  TXPFHeader header;
  ASSERT_TRUE(ReadXPFHeader(header, file.Entry()));
  DecodeXPFFrame(file.Entry(), header, 0, TPixelRows16{});  // no memory to write into at all
  TGuardedBitmap none(0, 0, Background);
  DecodeXPFFrame(file.Entry(), header, 0, none.View());
  EXPECT_TRUE(none.GuardsIntact());
}

TEST(XPFHostile, OffsetsOutOfOrderOrBeyondTheEntry) {
  // The header is the one the sprite had before its table was changed: values
  // below the entry's size would otherwise add frames.
  const TBytes data{0x00, 0x00, 0x00, 0x01, 0x11, 0x11, 0x03, 0x00, 0x01, 0x22, 0x22, 0x03};
  const TBytes base = HandSprite(0x01, 4, 4, {SomePixels}, {data});
  const std::size_t startAt = 14, endAt = 18;
  const std::uint32_t start = LE32At(base, startAt);
  const struct {
    const char* Name;
    std::uint32_t Start, End;
    std::uint16_t FirstPixel, SecondPixel;
  } cases[] = {
      {"well formed", start, static_cast<std::uint32_t>(base.size()), 0x1111, 0x2222},
      {"end before start", start, start - 8, Background, Background},
      {"end within the first row", start, start + 3, 0x1111, Background},
      {"end far beyond the entry", start, 0xFFFFFFF0u, 0x1111, 0x2222},
      {"start at the entry's end", static_cast<std::uint32_t>(base.size()), 0xFFFFFFF0u, Background, Background},
      {"start far beyond the entry", 0x7FFFFFF0u, 0xFFFFFFF0u, Background, Background},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TBytes sprite = base;
    for (int i = 0; i < 4; ++i) {
      sprite[startAt + i] = static_cast<std::uint8_t>(c.Start >> (8 * i));
      sprite[endAt + i] = static_cast<std::uint8_t>(c.End >> (8 * i));
    }
    TSpriteArchive file(sprite);
    TXPFHeader header;
    header.Flags = 0x01;
    header.Width = 4;
    header.Height = 4;
    header.FrameCount = 1;
    TGuardedBitmap bitmap(4, 4, Background);
    DecodeXPFFrame(file.Entry(), header, 0, bitmap.View());
    EXPECT_EQ(bitmap.At(0, 0), c.FirstPixel);
    EXPECT_EQ(bitmap.At(0, 1), c.SecondPixel);
    EXPECT_TRUE(bitmap.GuardsIntact());
  }
}

TEST(XPFHostile, StartOffsetThatTurnsNegativeReadsNothingBeforeTheEntry) {
  // The entry in front ends with bytes that would draw a pixel if a start
  // offset of 0xFFFFFFF0 were taken as -16.
  const TBytes bait{0x00, 0x00, 0x00, 0x01, 0x66, 0x66, 0x03, 0x03, 0x03, 0x03, 0x03, 0x03, 0x03, 0x03, 0x03, 0x03};
  TBytes sprite = HandSprite(0x01, 4, 4, {SomePixels}, {{0x00, 0x00, 0x03}});
  // Start 0xFFFFFFF0; end 0xFFFFFFFF, so that -14 compared unsigned is still inside.
  for (int i = 0; i < 4; ++i) {
    sprite[14 + i] = i > 0 ? 0xFF : 0xF0;
    sprite[18 + i] = 0xFF;
  }
  TSpriteArchive file({{"BAIT", bait}, {"S.XPF", sprite}});
  file.Select("S.XPF");
  // The header a caller would hold for this sprite if the table had been sane.
  TXPFHeader header;
  header.Flags = 0x01;
  header.Width = 4;
  header.Height = 4;
  header.FrameCount = 1;
  TGuardedBitmap bitmap(4, 4, Background);
  DecodeXPFFrame(file.Entry(), header, 0, bitmap.View());
  EXPECT_EQ(bitmap.At(0, 0), Background);
  EXPECT_TRUE(bitmap.GuardsIntact());
}

TEST(XPFHostile, StaleHeaderOfALargerSpriteOnASmallEntry) {
  TXPFSprite big{0x01, 40, 40, 0, 0, {}};
  for (int k = 0; k < 50; ++k) {
    big.Frames.push_back(SolidFrame(40, 40, static_cast<std::uint16_t>(k)));
  }
  TSpriteArchive file({{"BIG.XPF", EncodeXPF(big)}, {"SMALL.XPF", EncodeXPF({0x01, 2, 2, 0, 0, {SolidFrame(2, 2, 7)}})}});
  file.Select("BIG.XPF");
  TXPFHeader header;
  ASSERT_TRUE(ReadXPFHeader(header, file.Entry()));
  file.Select("SMALL.XPF");
  TGuardedBitmap bitmap(40, 40, Background);
  for (std::uint16_t k = 0; k < header.FrameCount; ++k) {
    DecodeXPFFrame(file.Entry(), header, k, bitmap.View());
  }
  EXPECT_TRUE(bitmap.GuardsIntact());
}

TEST(XPFHostile, MutatedSpritesNeverWriteOutsideOrHang) {
  std::mt19937 random(7);
  std::vector<TArchiveEntry> entries;
  for (int i = 0; i < 300; ++i) {
    TXPFSprite sprite;
    sprite.Flags = static_cast<std::uint8_t>(random() % 2 ? 0x01 : 0x10) | static_cast<std::uint8_t>(random() % 2 ? 0x04 : 0);
    sprite.Width = static_cast<std::uint16_t>(1 + random() % 12);
    sprite.Height = static_cast<std::uint16_t>(1 + random() % 12);
    for (unsigned k = 0; k < 1 + random() % 3; ++k) {
      TXPFFrameImage frame = SolidFrame(sprite.Width, sprite.Height, static_cast<std::uint16_t>(random()));
      for (std::size_t p = 0; p < frame.Coded.size(); ++p) {
        frame.Coded[p] = random() % 3 != 0;
      }
      frame.SkipBlockLength = static_cast<std::uint8_t>(random() % 3);
      sprite.Frames.push_back(frame);
    }
    TBytes encoded = EncodeXPF(sprite);
    for (unsigned m = 0; m < 1 + random() % 6; ++m) {
      const std::size_t at = random() % encoded.size();
      encoded[at] = static_cast<std::uint8_t>(random() % 3 == 0 ? 0xFF : random());
    }
    if (random() % 4 == 0) {
      encoded.resize(random() % encoded.size() + 1);
    }
    entries.push_back({"M" + std::to_string(i), encoded});
  }
  TSpriteArchive file(entries);
  int headersRead = 0;
  for (const TArchiveEntry& entry : entries) {
    SCOPED_TRACE(entry.Name);
    file.Select(entry.Name);
    TXPFHeader header;
    if (!ReadXPFHeader(header, file.Entry())) {
      continue;
    }
    ++headersRead;
    // The caller's bitmap: the header's size when acceptable, else a small one.
    const bool sized = XPFSizeAcceptable(header) && header.Width <= 256 && header.Height <= 256;
    TGuardedBitmap bitmap(sized ? header.Width : 8, sized ? header.Height : 8, Background);
    for (std::uint32_t k = 0; k <= std::min<std::uint32_t>(header.FrameCount, 8); ++k) {
      DecodeXPFFrame(file.Entry(), header, static_cast<std::uint16_t>(k), bitmap.View());
    }
    ASSERT_TRUE(bitmap.GuardsIntact());
  }
  EXPECT_GT(headersRead, 100);  // the mutations must leave most sprites readable, or this tests little
}

}  // namespace
