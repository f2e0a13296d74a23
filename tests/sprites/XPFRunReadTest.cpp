// SPDX-License-Identifier: GPL-3.0-or-later
// A stored-pixel run is fetched from the archive in one read: runs of every
// length in a large sprite, and runs that the entry's end or the archive
// file's end cuts at every possible byte.
#include <algorithm>
#include <random>

#include "sprites/XPFTestSupport.h"
#include "data/FileBytes.h"

namespace {

using namespace xpftest;

constexpr int LongRun = 255;
constexpr std::uint16_t RowWidth = 300;

// Start row 0, then one group: skip 0 and a run of 255 pixels 1, 2, 3, ...
TBytes OneLongRun() {
  TBytes data{0x00, 0x00, 0x00, LongRun};
  for (int i = 1; i <= LongRun; ++i) AppendLE16(data, static_cast<std::uint16_t>(i));
  return data;
}

// Pixels 0 .. expected - 1 of row 0 carry 1, 2, 3, ...; every other pixel
// keeps the background.
void ExpectRunPrefix(TGuardedBitmap& Bitmap, int Expected) {
  for (int y = 0; y < Bitmap.Height(); ++y) {
    for (int x = 0; x < Bitmap.Width(); ++x) {
      const std::uint16_t want = y == 0 && x < Expected ? static_cast<std::uint16_t>(x + 1) : Background;
      ASSERT_EQ(Bitmap.At(x, y), want) << x << "," << y;
    }
  }
  EXPECT_TRUE(Bitmap.GuardsIntact());
}

TEST(XPFRunRead, EntryCutInsideALongRunKeepsTheWholePixelsDelivered) {
  const TBytes whole = HandSprite(0x01, RowWidth, 2, {{0, 0, LongRun - 1, 0}}, {OneLongRun()});
  for (std::size_t cut = 1; cut <= 2 * LongRun; ++cut) {
    SCOPED_TRACE(cut);
    TBytes sprite = whole;
    sprite.resize(sprite.size() - cut);
    TSpriteArchive file(sprite);
    const TReadResult<TXPFHeader> headerRead = ReadXPFHeader(file.Entry());
    ASSERT_TRUE(headerRead);
    TXPFHeader header = *headerRead;
    TGuardedBitmap bitmap(RowWidth, 2, Background);
    DecodeXPFFrame(file.Entry(), header, 0, bitmap.View());
    // 2 * 255 - cut bytes of the run arrive: an odd one out is not a pixel.
    ExpectRunPrefix(bitmap, static_cast<int>(2 * LongRun - cut) / 2);
  }
}

TEST(XPFRunRead, ArchiveFileCutInsideALongRunKeepsTheWholePixelsDelivered) {
  // The table still claims the whole entry; the file itself ends early.
  const TBytes sprite = HandSprite(0x01, RowWidth, 2, {{0, 0, LongRun - 1, 0}}, {OneLongRun()});
  const TBytes archive = BuildArchive({{"S.XPF", sprite}});
  for (std::size_t cut : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{255}, std::size_t{509}}) {
    SCOPED_TRACE(cut);
    TTempDir dir;
    const std::string path = dir.File("cut.dat");
    WriteBytes(path, TBytes(archive.begin(), archive.end() - static_cast<std::ptrdiff_t>(cut)));
    const TReadResult<TZarnStream> stream = OpenZarnStreamFile(path);
    ASSERT_TRUE(stream.Ok());
    const TZarnStreamIndex* entry = stream->FindFile("S.XPF");
    ASSERT_NE(entry, nullptr);
    const TBytes bytes = stream->ReadEntry(*entry);
    const TReadResult<TXPFHeader> headerRead = ReadXPFHeader(bytes);
    ASSERT_TRUE(headerRead);
    TXPFHeader header = *headerRead;
    TGuardedBitmap bitmap(RowWidth, 2, Background);
    DecodeXPFFrame(bytes, header, 0, bitmap.View());
    ExpectRunPrefix(bitmap, static_cast<int>(2 * LongRun - cut) / 2);
  }
}

TEST(XPFRunRead, CutRunOnANarrowBitmapDropsThePixelsBeyondItsWidth) {
  // The same cut run into a bitmap 10 pixels wide: only columns 0..9 exist.
  const TBytes whole = HandSprite(0x01, RowWidth, 2, {{0, 0, LongRun - 1, 0}}, {OneLongRun()});
  for (std::size_t cut : {std::size_t{2 * LongRun - 7}, std::size_t{2 * LongRun - 8}, std::size_t{3}}) {
    SCOPED_TRACE(cut);
    TBytes sprite = whole;
    sprite.resize(sprite.size() - cut);
    TSpriteArchive file(sprite);
    const TReadResult<TXPFHeader> headerRead = ReadXPFHeader(file.Entry());
    ASSERT_TRUE(headerRead);
    TXPFHeader header = *headerRead;
    TGuardedBitmap bitmap(10, 2, Background);
    DecodeXPFFrame(file.Entry(), header, 0, bitmap.View());
    ExpectRunPrefix(bitmap, std::min(10, static_cast<int>(2 * LongRun - cut) / 2));
  }
}

TEST(XPFRunRead, ALargeSpriteBehindAnOddEntryDecodesExactly) {
  // Many random runs of every length, in an entry that starts at an odd offset.
  constexpr std::uint16_t Side = 300;
  std::mt19937 random(7);
  TXPFSprite sprite;
  sprite.Width = Side;
  sprite.Height = Side;
  TXPFFrameImage frame = SolidFrame(Side, Side, 0);
  for (std::size_t i = 0; i < frame.Pixels.size(); ++i) {
    frame.Pixels[i] = static_cast<std::uint16_t>(random());
    frame.Coded[i] = random() % 17 != 0;
  }
  sprite.Frames.push_back(frame);
  TSpriteArchive file({{"PAD.BIN", TBytes(333, 0xEE)}, {"S.XPF", EncodeXPF(sprite)}});
  file.Select("S.XPF");
  const TReadResult<TXPFHeader> headerRead = ReadXPFHeader(file.Entry());
  ASSERT_TRUE(headerRead);
  TXPFHeader header = *headerRead;
  TGuardedBitmap bitmap(Side, Side, Background);
  DecodeXPFFrame(file.Entry(), header, 0, bitmap.View());
  for (int y = 0; y < Side; ++y) {
    for (int x = 0; x < Side; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * Side + x;
      ASSERT_EQ(bitmap.At(x, y), frame.Coded[i] ? frame.Pixels[i] : Background) << x << "," << y;
    }
  }
  EXPECT_TRUE(bitmap.GuardsIntact());
}

}  // namespace
