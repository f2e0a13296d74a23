// SPDX-License-Identifier: GPL-3.0-or-later
// Data that lies: runs past the row's end, rows below the bitmap, huge or stale
// headers, offsets out of order or outside the entry, and mutated sprites. The
// bitmap sits in a guard band that must come out untouched.
#include <limits>
#include <random>

#include "sprites/XPFTestSupport.h"

namespace {

using namespace xpftest;


struct TDecoded {
  explicit TDecoded(int Width, int Height) : Bitmap(Width, Height, Background) {}
  TGuardedBitmap Bitmap;
  bool HeaderRead = false;
};

TDecoded DecodeInto(const TBytes& Sprite, int Width, int Height, std::uint16_t Frame = 0) {
  TDecoded result(Width, Height);
  TSpriteArchive file(Sprite);
  const TReadResult<TXPFHeader> header = ReadXPFHeader(file.Entry());
  result.HeaderRead = header.Ok();
  if (header) DecodeXPFFrame(file.Entry(), *header, Frame, result.Bitmap.View());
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
  const TReadResult<TXPFHeader> headerRead = ReadXPFHeader(file.Entry());
  ASSERT_TRUE(headerRead);
  TXPFHeader header = *headerRead;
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
  const TReadResult<TXPFHeader> headerRead = ReadXPFHeader(file.Entry());
  ASSERT_TRUE(headerRead);
  TXPFHeader header = *headerRead;
  file.Select("SMALL.XPF");
  TGuardedBitmap bitmap(40, 40, Background);
  for (std::uint16_t k = 0; k < header.FrameCount; ++k) {
    DecodeXPFFrame(file.Entry(), header, k, bitmap.View());
  }
  EXPECT_TRUE(bitmap.GuardsIntact());
}

// A sprite's header with its width and height written over, the rest as it was.
TBytes WithSize(TBytes Sprite, std::uint16_t Width, std::uint16_t Height) {
  constexpr std::size_t WidthAt = 2, HeightAt = 4;
  for (int i = 0; i < 2; ++i) {
    Sprite[WidthAt + i] = static_cast<std::uint8_t>(Width >> (8 * i));
    Sprite[HeightAt + i] = static_cast<std::uint8_t>(Height >> (8 * i));
  }
  return Sprite;
}

// 256 icons of 32 x 32, each a different colour over a coded square: the
// command icon sprite's shape.
TBytes CommandIconShape() {
  TXPFSprite sprite{0x01, 32, 32, 0, 0, {}};
  for (int k = 0; k < 256; ++k) {
    TXPFFrameImage frame = SolidFrame(32, 32, static_cast<std::uint16_t>(k));
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x)
        frame.Coded[static_cast<std::size_t>(y * 32 + x)] = x >= 4 && x < 28 && y >= 4 && y < 28;
    sprite.Frames.push_back(frame);
  }
  return EncodeXPF(sprite);
}

// One fill frame whose data is `Groups` groups of a zero skip and a run of
// 255 (two bytes each): an entry whose size the test can steer.
TBytes FillSpriteOfGroups(std::uint16_t Width, std::uint16_t Height, std::size_t Groups) {
  TBytes data{0x00, 0x00};
  for (std::size_t g = 0; g < Groups; ++g) data.insert(data.end(), {0x00, 0xFF});
  return HandSprite(0x10, Width, Height, {{0, 0, 254, 254}}, {data});
}

// Empty frames only: a rectangle each and a byte of data that is never read
// (without it every offset would be the entry's end, and no frame would count).
TBytes EmptyFrames(std::uint16_t Width, std::uint16_t Height, std::size_t Frames) {
  return HandSprite(0x01, Width, Height, std::vector<THandRect>(Frames, {0, 0, 0xFFFF, 0xFFFF}),
                    std::vector<TBytes>(Frames, TBytes{0x00}));
}

TEST(XPFHostile, SpritesClaimingMoreThanTheirBytesCanCodeAreRefusedBeforeAnyBitmap) {
  const TBytes icons = CommandIconShape();
  // The largest size whose area the entry's bytes can code, and the area one
  // row more: the bound itself, well above the size where any sprite passes.
  const std::size_t entry = FillSpriteOfGroups(1, 1, 3000).size();
  ASSERT_GT(static_cast<std::int64_t>(entry) * XPFMaxPixelsPerByte, XPFAlwaysAcceptablePixels);
  ASSERT_LE(entry, 65534u);
  const auto rows = static_cast<std::uint16_t>(entry);  // 255 columns: area = entry x 255
  const struct {
    const char* Name;
    TBytes Sprite;
    bool FrameAloneAcceptable;  // what the one-frame check says
    bool Acceptable;
  } cases[] = {
      {"command icons as written", icons, true, true},
      {"command icons damaged to 32 x 65535", WithSize(icons, 32, 65535), true, false},
      {"command icons damaged to 65535 x 32", WithSize(icons, 65535, 32), true, false},
      {"command icons damaged to 4096 x 4096", WithSize(icons, 4096, 4096), true, false},
      {"command icons damaged to 65535 x 65535", WithSize(icons, 65535, 65535), false, false},
      {"255 empty frames of 1024 x 1024", EmptyFrames(1024, 1024, 255), true, false},
      {"one frame of 4096 x 4096 in a few bytes", FillSpriteOfGroups(4096, 4096, 1), true, false},
      {"small whatever its bytes: 1024 x 1024 in a few bytes", FillSpriteOfGroups(1024, 1024, 1), true, true},
      {"one row past the small size", FillSpriteOfGroups(1024, 1025, 1), true, false},
      {"as large as the bytes can code", FillSpriteOfGroups(255, rows, 3000), true, true},
      {"one row more than the bytes can code", FillSpriteOfGroups(255, static_cast<std::uint16_t>(rows + 1), 3000),
       true, false},
      {"no pixels at all", WithSize(icons, 0, 65535), true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TSpriteArchive file(c.Sprite);
    const std::span<const std::uint8_t> bytes = file.Entry();
    // The damage is in the size alone: the header still reads.
    const TReadResult<TXPFHeader> headerRead = ReadXPFHeader(bytes);
    ASSERT_TRUE(headerRead);
    TXPFHeader header = *headerRead;
    ASSERT_GT(header.FrameCount, 0);
    EXPECT_EQ(XPFSizeAcceptable(header), c.FrameAloneAcceptable);
    EXPECT_EQ(XPFSpriteAcceptable(header, bytes.size()), c.Acceptable)
        << header.FrameCount << " frames of " << header.Width << " x " << header.Height << " in " << bytes.size()
        << " bytes";
  }
}

TEST(XPFHostile, TheBoundHoldsForTheLargestHeaders) {
  // 65535 frames of the largest acceptable frame: the area far above 32 bits,
  // judged without wrapping around, against entries small and huge.
  TXPFHeader header;
  header.Width = 4096;
  header.Height = 4096;
  header.FrameCount = 65535;
  const std::int64_t area = std::int64_t{65535} * 4096 * 4096;
  const std::size_t coding = static_cast<std::size_t>(area / XPFMaxPixelsPerByte);
  EXPECT_FALSE(XPFSpriteAcceptable(header, 0));
  EXPECT_FALSE(XPFSpriteAcceptable(header, coding - 1));
  EXPECT_TRUE(XPFSpriteAcceptable(header, coding + 1));
  EXPECT_TRUE(XPFSpriteAcceptable(header, std::numeric_limits<std::size_t>::max()));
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
    const TReadResult<TXPFHeader> headerRead = ReadXPFHeader(file.Entry());
    if (!headerRead) {
      continue;
    }
    const TXPFHeader& header = *headerRead;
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
