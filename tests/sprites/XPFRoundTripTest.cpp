// SPDX-License-Identifier: GPL-3.0-or-later
// Encode, decode, compare: frames with random masks from a seeded generator,
// in both codings, with skip blocks and several frames per sprite, plus the
// layout rules the encoder has to keep for the decoder to count its frames.
#include <initializer_list>
#include <random>

#include "sprites/XPFTestSupport.h"

namespace {

using namespace xpftest;

// Not the shared background: a colour no frame of the random sprites codes.
constexpr std::uint16_t RoundTripBackground = 0x0842;
// The offset table starts here, right behind the fixed fields: one 32-bit value per frame plus an
// end value, then 8 bytes of rectangle per frame.
constexpr std::size_t HeaderSize = 14;

// Coded pixels form runs of random length, so that rows get long skips and
// long runs as well as single pixels.
TXPFFrameImage RandomFrame(std::mt19937& Random, std::uint16_t Width, std::uint16_t Height, double Density) {
  TXPFFrameImage frame;
  const std::size_t pixels = std::size_t{Width} * Height;
  std::uniform_int_distribution<int> colour(0, 0xFFFF);
  std::uniform_int_distribution<int> span(1, 400);
  std::bernoulli_distribution coded(Density);
  frame.Pixels.resize(pixels);
  frame.Coded.resize(pixels);
  // Spans are laid over the pixels in row order and ignore row ends, so in a sprite 3 wide a span
  // of 400 covers 133 whole rows. Neighbouring spans can draw the same state and merge into a
  // longer one.
  for (std::size_t i = 0; i < pixels;) {
    const bool on = coded(Random);
    for (std::size_t n = static_cast<std::size_t>(span(Random)); n > 0 && i < pixels; --n, ++i) {
      // Uncoded pixels get a colour too, so one drawn by mistake shows up against the background.
      frame.Pixels[i] = static_cast<std::uint16_t>(colour(Random));
      frame.Coded[i] = on;
    }
  }
  return frame;
}

// Works on inclusive edges and adds 1 at the end: a lone pixel at (3,1) gives {3, 1, 4, 2}. With
// no coded pixel the starting values survive as {65535, 65535, 1, 1}, which is also what the
// header reader reports for a sprite of empty frames.
TXPFRect CodedBounds(const TXPFSprite& Sprite) {
  TXPFRect bounds{65535, 65535, 0, 0};
  for (const auto& frame : Sprite.Frames) {
    for (int y = 0; y < Sprite.Height; ++y) {
      for (int x = 0; x < Sprite.Width; ++x) {
        if (frame.Coded[static_cast<std::size_t>(y) * Sprite.Width + x]) {
          bounds = {std::min(bounds.Left, x), std::min(bounds.Top, y), std::max(bounds.Right, x),
                    std::max(bounds.Bottom, y)};
        }
      }
    }
  }
  return {bounds.Left, bounds.Top, bounds.Right + 1, bounds.Bottom + 1};
}

// The ASSERT lines leave only this helper, so a calling test carries on with its next sprite after
// a failure.
void ExpectRoundTrip(const TXPFSprite& Sprite) {
  const TBytes encoded = EncodeXPF(Sprite);
  TSpriteArchive file(encoded);
  const TReadResult<TXPFHeader> headerRead = ReadXPFHeader(file.Entry());
  ASSERT_TRUE(headerRead);
  TXPFHeader header = *headerRead;
  // Must stop here on a mismatch, because the loop below indexes Sprite.Frames by the header's
  // count.
  ASSERT_EQ(header.FrameCount, Sprite.Frames.size());
  EXPECT_EQ(header.Width, Sprite.Width);
  EXPECT_EQ(header.Height, Sprite.Height);
  EXPECT_EQ(header.Flags, Sprite.Flags);
  EXPECT_EQ(header.Bounds, CodedBounds(Sprite));

  const bool fill = (Sprite.Flags & XPFFlagFill) != 0;
  for (std::uint16_t k = 0; k < header.FrameCount; ++k) {
    SCOPED_TRACE(k);
    const TXPFFrameImage& frame = Sprite.Frames[k];
    // A fresh bitmap for each frame keeps pixels of the previous one from hiding a missing run.
    TGuardedBitmap bitmap(Sprite.Width, Sprite.Height, RoundTripBackground);
    DecodeXPFFrame(file.Entry(), header, k, bitmap.View());
    int wrong = 0;
    for (int y = 0; y < Sprite.Height; ++y) {
      for (int x = 0; x < Sprite.Width; ++x) {
        const std::size_t i = static_cast<std::size_t>(y) * Sprite.Width + x;
        // The fill flag is tested before the stored colours, so a sprite that sets it along with
        // other bits is expected in the fill colour throughout.
        const std::uint16_t expected = !frame.Coded[i] ? RoundTripBackground : fill ? XPFFillColour : frame.Pixels[i];
        // The counter moves only on a mismatch: the first five are printed, the rest just counted
        // for the check after the loops.
        if (bitmap.At(x, y) != expected && wrong++ < 5) {
          ADD_FAILURE() << "pixel " << x << "," << y << ": " << bitmap.At(x, y) << " != " << expected;
        }
      }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_TRUE(bitmap.GuardsIntact());
  }
}

TEST(XPFRoundTrip, RandomMasksInBothCodingsWithSkipBlocksAndSeveralFrames) {
  // One generator feeds all the sprites in turn, so adding a size, flag or density changes every
  // sprite drawn after it.
  std::mt19937 random(20240611);
  const struct {
    std::uint16_t Width, Height;
  } sizes[] = {{1, 1}, {4, 4}, {17, 9}, {64, 64}, {300, 3}, {600, 2}, {3, 300}};
  for (const std::uint8_t flags : std::initializer_list<std::uint8_t>{0x01, 0x10, 0x05, 0x14, 0x11}) {
    for (const auto& size : sizes) {
      SCOPED_TRACE(testing::Message() << "flags " << int{flags} << " size " << size.Width << "x" << size.Height);
      TXPFSprite sprite;
      sprite.Flags = flags;
      sprite.Width = size.Width;
      sprite.Height = size.Height;
      sprite.Word6 = 6;
      sprite.Word8 = 8;
      for (const double density : {0.5, 0.1, 0.9, 1.0}) {
        TXPFFrameImage frame = RandomFrame(random, size.Width, size.Height, density);
        frame.SkipBlockLength = static_cast<std::uint8_t>(random() % 256);
        sprite.Frames.push_back(std::move(frame));
      }
      ExpectRoundTrip(sprite);
    }
  }
}

TEST(XPFRoundTrip, RowsRunsAndSkipsLongerThanAByte) {
  TXPFSprite wide;
  wide.Width = 700;
  wide.Height = 2;
  wide.Frames.push_back(SolidFrame(700, 2, 0x1234));  // runs of 255, 255, 190 per row
  TXPFFrameImage far = SolidFrame(700, 2, 0x4321);
  for (std::size_t x = 0; x < 650; ++x) {
    far.Coded[x] = false;  // a skip of 650 before the run
    // Clears columns 30 to 679 of row 1 (indices 730 to 1379), which leaves 30 pixels in front and
    // 20 behind.
    far.Coded[700 + x + 30] = false;  // a run, then a skip of 650, then 20 pixels
  }
  wide.Frames.push_back(far);
  ExpectRoundTrip(wide);

  // Gaps and runs on both sides of every multiple of a byte's range.
  const std::size_t lengths[] = {1, 254, 255, 256, 509, 510, 511};
  TXPFSprite edges;
  // Must hold the longest gap and run together, 511 + 511 = 1022, with uncoded pixels left over at
  // the end of each row.
  edges.Width = 1100;
  edges.Height = static_cast<std::uint16_t>(std::size(lengths) * std::size(lengths));
  TXPFFrameImage frame = SolidFrame(edges.Width, edges.Height, 0x3C3C);
  std::size_t row = 0;
  for (const std::size_t gap : lengths) {
    for (const std::size_t run : lengths) {
      for (std::size_t x = 0; x < edges.Width; ++x) {
        // One row per pair: gap 255 with run 256 codes columns 255 to 510.
        frame.Coded[row * edges.Width + x] = x >= gap && x < gap + run;
      }
      ++row;
    }
  }
  edges.Frames.push_back(frame);
  ExpectRoundTrip(edges);
}

TEST(XPFRoundTrip, FirstCodedRowBeyondWhatTheStartRowByteHolds) {
  for (const int firstRow : {254, 255, 256, 400}) {
    SCOPED_TRACE(firstRow);
    TXPFSprite sprite;
    sprite.Width = 300;  // empty rows need more than one skip byte
    sprite.Height = 420;
    TXPFFrameImage frame = SolidFrame(sprite.Width, sprite.Height, 0x00FF);
    for (std::size_t i = 0; i < frame.Coded.size(); ++i) {
      const auto y = static_cast<int>(i / sprite.Width);
      // The second coded row lies behind two empty ones, so rows are also skipped after drawing
      // has begun. The last case needs row 403, inside the height of 420.
      frame.Coded[i] = y == firstRow || y == firstRow + 3;
    }
    sprite.Frames.push_back(frame);
    const TBytes encoded = EncodeXPF(sprite);
    // The first table value is where frame 0's data begins, and that data opens with the start row
    // byte.
    const std::uint32_t start = LE32At(encoded, HeaderSize);
    // The byte stops at 255 and the remaining rows are passed as empty ones: for first row 400 it
    // holds 255, and rows 255 to 399 follow as skips.
    EXPECT_EQ(encoded[start], std::min(firstRow, 255));
    ExpectRoundTrip(sprite);
  }
}

TEST(XPFRoundTrip, EmptyFramesAreMarkedAndCountedAnywhereInTheSprite) {
  TXPFFrameImage empty = SolidFrame(8, 8, 0x1111);
  empty.Coded.assign(empty.Coded.size(), false);
  TXPFSprite sprite;
  sprite.Width = 8;
  sprite.Height = 8;
  sprite.Frames = {empty, SolidFrame(8, 8, 0x2222), empty};  // the last one too must be counted
  const TBytes encoded = EncodeXPF(sprite);
  const std::size_t frames = sprite.Frames.size();
  // The value after the last frame's equals the entry's size, which ends the table. An empty last
  // frame therefore needs data of its own: if it started at the entry's end, its own offset would
  // end the table and it would not be counted.
  EXPECT_EQ(LE32At(encoded, HeaderSize + 4 * frames), encoded.size());
  for (const std::size_t k : {std::size_t{0}, std::size_t{2}}) {
    // Skips the four table values, so the rectangles start at 14 + 16 = 30 and frame 2's is at 46.
    const std::size_t rect = HeaderSize + 4 * (frames + 1) + 8 * k;
    EXPECT_EQ(LE16At(encoded, rect), 0);
    EXPECT_EQ(LE16At(encoded, rect + 2), 0);
    EXPECT_EQ(LE16At(encoded, rect + 4), 0xFFFF);
    EXPECT_EQ(LE16At(encoded, rect + 6), 0xFFFF);
  }
  ExpectRoundTrip(sprite);

  // With nothing but an empty frame the count is still 1, while the bounds stay at their starting
  // values.
  TXPFSprite allEmpty = sprite;
  allEmpty.Frames = {empty};
  TSpriteArchive file(EncodeXPF(allEmpty));
  const TReadResult<TXPFHeader> headerRead = ReadXPFHeader(file.Entry());
  ASSERT_TRUE(headerRead);
  TXPFHeader header = *headerRead;
  EXPECT_EQ(header.FrameCount, 1);
  EXPECT_EQ(header.Bounds, (TXPFRect{65535, 65535, 1, 1}));
}

TEST(XPFRoundTrip, EncoderRefusesFramesOfTheWrongSize) {
  TXPFSprite sprite;
  sprite.Width = 4;
  sprite.Height = 4;
  // 12 pixels where the sprite's size calls for 16.
  sprite.Frames.push_back(SolidFrame(4, 3, 0));
  EXPECT_THROW(EncodeXPF(sprite), std::invalid_argument);
}

}  // namespace
