// SPDX-License-Identifier: GPL-3.0-or-later
// Frames written byte by byte: each case names the pixels that must change;
// every other pixel keeps the bitmap's value.
#include <map>
#include <utility>

#include "sprites/XPFTestSupport.h"

namespace {

using namespace xpftest;

// Feeds hand-made sprites to DecodeXPFFrame and checks what it draws and reports. HandSprite
// assembles flags, size, rectangles and frame data, ReadXPFHeader reads the header back, and the
// decoder draws into a guarded bitmap that starts out filled with Background. The first test
// compares all pixels over a table of frames, the second the result reported for whole, undrawn
// and cut frames, and the third what a later frame leaves of an earlier one.
constexpr std::uint16_t Fill = XPFFillColour;

struct TFrameCase {
  const char* Name;
  std::uint8_t Flags;
  std::uint16_t Width, Height;
  std::vector<THandRect> Rects;
  std::vector<TBytes> Frames;
  // Index of the frame to decode; it may equal the frame count, and then nothing is drawn.
  std::uint16_t Frame;
  std::size_t CutBytes;  // taken off the entry's end
  // Keyed by (x, y) in the sprite; pixels not listed must still be Background.
  std::map<std::pair<int, int>, std::uint16_t> Changed;
};

// The count byte and 4 x 3 bytes make 13, so the start row begins at the 14th. A decoder that did
// not step over the block would take 3 for the start row.
const TBytes SkipBlockOfThree{
    0x03, 0x00, 0x00, 0x02, 0x01, 0x00, 0x01, 0x02, 0x00, 0x00, 0x00, 0x04, 0x00,  // n = 3, then 12 bytes
    0x01, 0x00, 0x00, 0x01, 0xAA, 0xAA, 0x03};  // start row 1: (0,1) = 0xAAAA

// Frame data opens with a two-byte start row, then groups of skip, run and, unless the fill flag
// is set, the run's pixels. In "stored pixels", row 2 skips 1 and draws 2; the closing 1 completes
// the width, 1 + 2 + 1 = 4. Reaching x = 256 takes two groups: skip 255 with run 0, then skip 1. A
// rectangle is empty when Right and Bottom are 0xFFFF and Left and Top do not exceed the sprite's
// size: (4,4) is empty, (5,0) is not. It does not move pixels, which land at (0,0) even with Left
// 5.
const std::vector<TFrameCase> FrameCases = {
    {"stored pixels", 0x01, 4, 4, {{1, 2, 2, 2}}, {{0x02, 0x00, 0x01, 0x02, 0x1F, 0x00, 0x00, 0xF8, 0x01}}, 0, 0,
     {{{1, 2}, 0x001F}, {{2, 2}, 0xF800}}},
    {"fill colour", 0x10, 4, 4, {{1, 2, 2, 2}}, {{0x02, 0x00, 0x01, 0x02, 0x01}}, 0, 0,
     {{{1, 2}, Fill}, {{2, 2}, Fill}}},
    {"fill wins over stored", 0x11, 4, 4, {{1, 2, 2, 2}}, {{0x02, 0x00, 0x01, 0x02, 0x01}}, 0, 0,
     {{{1, 2}, Fill}, {{2, 2}, Fill}}},
    {"skip block flag alone draws nothing", 0x04, 4, 4, {{1, 2, 2, 2}}, {{0x00, 0x02, 0x00, 0x01, 0x02, 0x01}}, 0, 0,
     {}},
    {"skip block flag with fill", 0x14, 4, 4, {{1, 2, 2, 2}}, {{0x00, 0x02, 0x00, 0x01, 0x02, 0x01}}, 0, 0,
     {{{1, 2}, Fill}, {{2, 2}, Fill}}},
    {"run filling the row continues on the next",
     0x01, 4, 4, {SomePixels},
     {{0x00, 0x00, 0x00, 0x04, 0x01, 0x00, 0x02, 0x00, 0x03, 0x00, 0x04, 0x00, 0x01, 0x01, 0x05, 0x00, 0x02}}, 0, 0,
     {{{0, 0}, 1}, {{1, 0}, 2}, {{2, 0}, 3}, {{3, 0}, 4}, {{1, 1}, 5}}},
    {"skip block of three: start row is the 14th byte", 0x05, 4, 4, {SomePixels}, {SkipBlockOfThree}, 0, 0,
     {{{0, 1}, 0xAAAA}}},
    {"skip 255 with run 0 passes within the row", 0x01, 300, 2, {{256, 0, 256, 0}},
     {{0x00, 0x00, 0xFF, 0x00, 0x01, 0x01, 0x77, 0x77, 0x2B}}, 0, 0, {{{256, 0}, 0x7777}}},
    {"empty rectangle reads no data", 0x01, 4, 4, {{0, 0, 0xFFFF, 0xFFFF}},
     {{0x00, 0x00, 0x00, 0x01, 0x11, 0x11, 0x03}}, 0, 0, {}},
    {"rectangle beyond the sprite is not empty", 0x01, 4, 4, {{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}},
     {{0x00, 0x00, 0x00, 0x01, 0x11, 0x11, 0x03}}, 0, 0, {{{0, 0}, 0x1111}}},
    {"rectangle left beyond the sprite is not empty", 0x01, 4, 4, {{5, 0, 0xFFFF, 0xFFFF}},
     {{0x00, 0x00, 0x00, 0x01, 0x11, 0x11, 0x03}}, 0, 0, {{{0, 0}, 0x1111}}},
    {"rectangle top beyond the sprite is not empty", 0x01, 4, 4, {{0, 5, 0xFFFF, 0xFFFF}},
     {{0x00, 0x00, 0x00, 0x01, 0x11, 0x11, 0x03}}, 0, 0, {{{0, 0}, 0x1111}}},
    {"rectangle corner on the sprite's edge is empty", 0x01, 4, 4, {{4, 4, 0xFFFF, 0xFFFF}},
     {{0x00, 0x00, 0x00, 0x01, 0x11, 0x11, 0x03}}, 0, 0, {}},
    {"only Right at 0xFFFF is not empty", 0x01, 4, 4, {{0, 0, 0xFFFF, 3}},
     {{0x00, 0x00, 0x00, 0x01, 0x11, 0x11, 0x03}}, 0, 0, {{{0, 0}, 0x1111}}},
    {"frame number equal to the frame count", 0x01, 4, 4, {SomePixels},
     {{0x00, 0x00, 0x00, 0x01, 0x11, 0x11, 0x03}}, 1, 0, {}},
    {"entry ends inside a pixel", 0x01, 4, 4, {SomePixels},
     {{0x00, 0x00, 0x00, 0x03, 0x11, 0x11, 0x22, 0x22, 0x33, 0x33}}, 0, 1, {{{0, 0}, 0x1111}, {{1, 0}, 0x2222}}},
    // A group once started is read to its end, here into the next frame's bytes.
    {"group runs past the frame's end offset", 0x01, 4, 4, {SomePixels, SomePixels},
     {{0x00, 0x00, 0x00, 0x02, 0x11, 0x11}, {0x22, 0x22, 0x02, 0x01, 0x33, 0x33, 0x01}}, 0, 0,
     {{{0, 0}, 0x1111}, {{1, 0}, 0x2222}}},
    {"second frame", 0x01, 4, 4, {SomePixels, SomePixels},
     {{0x00, 0x00, 0x00, 0x02, 0x11, 0x11}, {0x03, 0x00, 0x02, 0x01, 0x33, 0x33, 0x01}}, 1, 0, {{{2, 3}, 0x3333}}},
};

TEST(XPFFrame, HandMadeFramesChangeExactlyTheirPixels) {
  for (const TFrameCase& c : FrameCases) {
    SCOPED_TRACE(c.Name);
    TBytes sprite = HandSprite(c.Flags, c.Width, c.Height, c.Rects, c.Frames);
    // Cut before the archive is built, so the entry itself ends early.
    sprite.resize(sprite.size() - c.CutBytes);
    TSpriteArchive file(sprite);
    const TReadResult<TXPFHeader> headerRead = ReadXPFHeader(file.Entry());
    ASSERT_TRUE(headerRead);
    TXPFHeader header = *headerRead;
    // Stops here if the hand-made bytes do not form the sprite the case means, before pixels are
    // compared.
    ASSERT_EQ(header.FrameCount, c.Frames.size());

    TGuardedBitmap bitmap(c.Width, c.Height, Background);
    DecodeXPFFrame(file.Entry(), header, c.Frame, bitmap.View());
    for (int y = 0; y < c.Height; ++y) {
      for (int x = 0; x < c.Width; ++x) {
        const auto changed = c.Changed.find({x, y});
        EXPECT_EQ(bitmap.At(x, y), changed == c.Changed.end() ? Background : changed->second) << x << "," << y;
      }
    }
    // The loop sees only pixels inside the bitmap; writes just outside it show in the guards.
    EXPECT_TRUE(bitmap.GuardsIntact());
  }
}

TEST(XPFFrame, ResultTellsWhetherTheFrameWasDrawnWholeOrCutShort) {
  const TBytes stored{0x00, 0x00, 0x00, 0x02, 0x11, 0x11, 0x22, 0x22, 0x02};  // (0,0) and (1,0)
  const TBytes fill{0x00, 0x00, 0x00, 0x02, 0x02};
  // 14 + 8 + 8 = 30. The cut cases count from here: at 30 no start row is left, at 33 the run
  // length is missing, and at 28 the rectangle itself is broken off.
  const std::size_t dataStart = 14 + 4 * 2 + 8;  // one frame: two table values, one rectangle
  // 30 + 9 = 39; two bytes fewer leave one byte of the second pixel, so only the first is drawn.
  const std::size_t whole = dataStart + stored.size();
  const struct {
    const char* Name;
    std::uint8_t Flags;
    THandRect Rect;
    const TBytes& Data;
    std::uint16_t Frame;
    std::size_t Length;  // of the sprite's bytes handed to the decoder
    TXPFFrameResult Result;
    std::uint16_t First, Second;  // pixels (0,0) and (1,0) afterwards
  } cases[] = {
      {"whole frame", 0x01, SomePixels, stored, 0, whole, TXPFFrameResult::Complete, 0x1111, 0x2222},
      {"fill frame", 0x10, SomePixels, fill, 0, dataStart + fill.size(), TXPFFrameResult::Complete, Fill, Fill},
      {"frame number out of range", 0x01, SomePixels, stored, 1, whole, TXPFFrameResult::Nothing, Background,
       Background},
      {"empty rectangle", 0x01, {0, 0, 0xFFFF, 0xFFFF}, stored, 0, whole, TXPFFrameResult::Nothing, Background,
       Background},
      {"no coding flagged", 0x04, SomePixels, stored, 0, whole, TXPFFrameResult::Nothing, Background, Background},
      {"cut inside the second pixel", 0x01, SomePixels, stored, 0, whole - 2, TXPFFrameResult::CutShort, 0x1111,
       Background},
      {"cut before the run length", 0x01, SomePixels, stored, 0, dataStart + 3, TXPFFrameResult::CutShort,
       Background, Background},
      {"cut before the start row", 0x01, SomePixels, stored, 0, dataStart, TXPFFrameResult::CutShort, Background,
       Background},
      {"cut inside the rectangle", 0x01, SomePixels, stored, 0, dataStart - 2, TXPFFrameResult::CutShort,
       Background, Background},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TBytes sprite = HandSprite(c.Flags, 4, 4, {c.Rect}, {c.Data});
    // Checks the sum above against HandSprite's layout, as the cut lengths depend on it.
    ASSERT_EQ(sprite.size(), dataStart + c.Data.size());
    // The header of the whole sprite, as a caller holds it while handing over fewer bytes.
    const TReadResult<TXPFHeader> headerRead = ReadXPFHeader(sprite);
    ASSERT_TRUE(headerRead);
    TXPFHeader header = *headerRead;
    // Only the bytes shrink; the header still describes the full frame, so the decoder has to
    // check the real length itself.
    sprite.resize(c.Length);
    TGuardedBitmap bitmap(4, 4, Background);
    EXPECT_EQ(DecodeXPFFrame(sprite, header, c.Frame, bitmap.View()), c.Result);
    EXPECT_EQ(bitmap.At(0, 0), c.First);
    EXPECT_EQ(bitmap.At(1, 0), c.Second);
    EXPECT_TRUE(bitmap.GuardsIntact());
  }
}

TEST(XPFFrame, FramesDrawOverWhatTheBitmapHolds) {
  // Frame 0 draws x = 0 and 1, frame 1 draws x = 1 and 2. At x = 1 the later frame wins, x = 0
  // keeps the earlier pixel, and x = 3, touched by neither, stays Background.
  const TBytes sprite = HandSprite(0x01, 4, 1, {SomePixels, SomePixels},
                                   {{0x00, 0x00, 0x00, 0x02, 0x11, 0x11, 0x11, 0x11, 0x02},
                                    {0x00, 0x00, 0x01, 0x02, 0x22, 0x22, 0x22, 0x22, 0x01}});
  TSpriteArchive file(sprite);
  const TReadResult<TXPFHeader> headerRead = ReadXPFHeader(file.Entry());
  ASSERT_TRUE(headerRead);
  TXPFHeader header = *headerRead;
  TGuardedBitmap bitmap(4, 1, Background);
  DecodeXPFFrame(file.Entry(), header, 0, bitmap.View());
  DecodeXPFFrame(file.Entry(), header, 1, bitmap.View());
  EXPECT_EQ(bitmap.At(0, 0), 0x1111);
  EXPECT_EQ(bitmap.At(1, 0), 0x2222);
  EXPECT_EQ(bitmap.At(2, 0), 0x2222);
  EXPECT_EQ(bitmap.At(3, 0), Background);
}

}  // namespace
