// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a sprite's header: frame count from the offset table, bounds from the
// frame rectangles, and every way an entry can end too early.
#include <chrono>
#include <initializer_list>

#include "sprites/XPFTestSupport.h"

namespace {

using namespace xpftest;


TEST(XPFHeader, SixtyByteEntryHasTwoFramesWithRectanglesAndDataWhereTheTableSays) {
  const TBytes frame0{0x00, 0x00, 0x01, 0x01, 0x11, 0x11, 0x02, 0x04};        // (1,0) = 0x1111
  const TBytes frame1{0x01, 0x00, 0x03, 0x01, 0x22, 0x22, 0x04, 0x04, 0x04, 0x04};  // (3,1) = 0x2222
  const TBytes sprite = HandSprite(0x01, 4, 4, {{1, 0, 1, 0}, {3, 1, 3, 1}}, {frame0, frame1}, 0xBEEF, 0x1234);
  ASSERT_EQ(sprite.size(), 60u);
  ASSERT_EQ(LE32At(sprite, 14), 42u);
  ASSERT_EQ(LE32At(sprite, 18), 50u);
  ASSERT_EQ(LE32At(sprite, 22), 60u);
  ASSERT_EQ(LE16At(sprite, 26), 1u);  // frame 0's Left
  ASSERT_EQ(LE16At(sprite, 34), 3u);  // frame 1's Left

  TSpriteArchive file(sprite);
  const TReadResult<TXPFHeader> headerRead = ReadXPFHeader(file.Entry());
  ASSERT_TRUE(headerRead);
  TXPFHeader header = *headerRead;
  EXPECT_EQ(header.Flags, 0x01);
  EXPECT_EQ(header.Width, 4);
  EXPECT_EQ(header.Height, 4);
  EXPECT_EQ(header.Word6, 0xBEEFu);
  EXPECT_EQ(header.Word8, 0x1234u);
  EXPECT_EQ(header.FrameCount, 2);
  EXPECT_EQ(header.Bounds, (TXPFRect{1, 0, 4, 2}));

  const struct {
    std::uint16_t Frame;
    int X, Y;
    std::uint16_t Pixel;
  } frames[] = {{0, 1, 0, 0x1111}, {1, 3, 1, 0x2222}};
  for (const auto& f : frames) {
    SCOPED_TRACE(f.Frame);
    TGuardedBitmap bitmap(4, 4, Background);
    DecodeXPFFrame(file.Entry(), header, f.Frame, bitmap.View());
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(bitmap.At(x, y), x == f.X && y == f.Y ? f.Pixel : Background) << x << "," << y;
      }
    }
  }
}

TEST(XPFHeader, FirstTableValueAtOrBeyondTheEntrySizeMeansNoFrames) {
  // Unsigned comparison: values that are negative as signed numbers still end the table.
  for (const std::uint32_t first : {18u, 19u, 0x80000000u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(first);
    TBytes sprite = HandSprite(0x01, 4, 4, {}, {});
    ASSERT_EQ(sprite.size(), 18u);
    sprite.resize(14);
    AppendLE32(sprite, first);
    TSpriteArchive file(sprite);
    const TReadResult<TXPFHeader> headerRead = ReadXPFHeader(file.Entry());
    ASSERT_TRUE(headerRead);
    TXPFHeader header = *headerRead;
    EXPECT_EQ(header.FrameCount, 0);
    EXPECT_EQ(header.Bounds, (TXPFRect{65535, 65535, 1, 1}));
    TGuardedBitmap bitmap(4, 4, Background);
    for (std::uint16_t frame : std::initializer_list<std::uint16_t>{0, 1, 0xFFFF}) {
      DecodeXPFFrame(file.Entry(), header, frame, bitmap.View());
    }
    EXPECT_EQ(bitmap.At(0, 0), Background);
  }
}

TEST(XPFHeader, BoundsAreTheUnionOfFramesWithPixelsMadeExclusive) {
  const TBytes lone{0x00, 0x00, 0x04};
  const struct {
    std::vector<THandRect> Rects;
    TXPFRect Bounds;
  } cases[] = {
      {{{2, 3, 10, 12}, {0, 5, 8, 20}, {0, 0, 0xFFFF, 0xFFFF}}, {0, 3, 11, 21}},
      // One of Right or Bottom at 0xFFFF is enough to leave a rectangle out.
      {{{5, 5, 6, 6}, {0, 0, 0xFFFF, 9}, {1, 1, 9, 0xFFFF}}, {5, 5, 7, 7}},
      {{{0, 0, 0xFFFF, 0xFFFF}, {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}}, {65535, 65535, 1, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Bounds.Right);
    TSpriteArchive file(HandSprite(0x01, 32, 32, c.Rects, std::vector<TBytes>(c.Rects.size(), lone)));
    const TReadResult<TXPFHeader> headerRead = ReadXPFHeader(file.Entry());
    ASSERT_TRUE(headerRead);
    TXPFHeader header = *headerRead;
    EXPECT_EQ(header.FrameCount, c.Rects.size());
    EXPECT_EQ(header.Bounds, c.Bounds);
  }
}

// Every way a header fails says the same to the sprite's users.
void ExpectUnreadable(const TReadResult<TXPFHeader>& Header) {
  ASSERT_FALSE(Header);
  EXPECT_EQ(Header.Error().Kind, TErrorKind::Malformed);
  EXPECT_EQ(Header.Error().Detail, "no readable sprite header");
  EXPECT_EQ(Header.Error().Path, "");  // the bytes' reader knows no entry; its caller names it
}

TEST(XPFHeader, EntryCutShortFails) {
  const TBytes full = HandSprite(0x11, 0x0102, 0x0304, {{1, 2, 3, 4}, {5, 6, 7, 8}},
                                 {{0, 0, 1}, {0, 0, 1}}, 0x0506, 0x0708);
  ASSERT_TRUE(ReadXPFHeader(full));
  for (const std::size_t length : {
           std::size_t{1},   // flags only
           std::size_t{3},   // width cut to 1 of its 2 bytes
           std::size_t{5},   // height cut
           std::size_t{9},   // the fourth size word cut
           std::size_t{13},  // no offset table at all
           std::size_t{16},  // first table value cut to 2 of 4 bytes
       }) {
    SCOPED_TRACE(length);
    TSpriteArchive file(TBytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(length)));
    ExpectUnreadable(ReadXPFHeader(file.Entry()));
  }
}

TEST(XPFHeader, RectanglesCutByTheEntrysEndFail) {
  // Two values inside the entry make two frames, but only one and a quarter
  // rectangles fit before the end.
  TBytes sprite = HandSprite(0x01, 4, 4, {}, {});
  sprite.resize(14);
  AppendLE32(sprite, 14);
  AppendLE32(sprite, 15);
  AppendLE32(sprite, 0xFFFFFFFF);
  sprite.insert(sprite.end(), 10, 0);
  TSpriteArchive file(sprite);
  ExpectUnreadable(ReadXPFHeader(file.Entry()));
  // Six more bytes complete the second rectangle.
  sprite.insert(sprite.end(), 6, 0);
  TSpriteArchive whole(sprite);
  const TReadResult<TXPFHeader> header = ReadXPFHeader(whole.Entry());
  ASSERT_TRUE(header);
  EXPECT_EQ(header->FrameCount, 2);
}

TEST(XPFHeader, NoEntrySelectedFails) {
  TSpriteArchive file(std::vector<TArchiveEntry>{{"S.XPF", HandSprite(0x01, 4, 4, {}, {})}});
  ExpectUnreadable(ReadXPFHeader(file.Entry()));
}

TEST(XPFHeader, OffsetTableThatNeverEndsStopsAtTheEntrysEnd) {
  // Small values all the way: the table would run on for ever without the
  // entry's end, and past 65535 frames with a large entry.
  for (const std::size_t values : {std::size_t{100}, std::size_t{1} << 18}) {
    SCOPED_TRACE(values);
    TBytes sprite = HandSprite(0x01, 4, 4, {}, {});
    sprite.resize(14);
    for (std::size_t i = 0; i < values; ++i) {
      AppendLE32(sprite, 20);
    }
    TSpriteArchive file(sprite);
    const auto start = std::chrono::steady_clock::now();
    ExpectUnreadable(ReadXPFHeader(file.Entry()));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
  }
}

TEST(XPFHeader, SizeAcceptableGuardsAgainstHugeHeaders) {
  const struct {
    std::uint16_t Width, Height;
    bool Acceptable;
  } cases[] = {
      {0, 0, true}, {64, 64, true}, {4096, 4096, true}, {1, 65535, true},
      {4097, 4096, false}, {4096, 4097, false}, {65535, 65535, false},
  };
  for (const auto& c : cases) {
    TXPFHeader header;
    header.Width = c.Width;
    header.Height = c.Height;
    EXPECT_EQ(XPFSizeAcceptable(header), c.Acceptable) << c.Width << "x" << c.Height;
  }
}

}  // namespace
