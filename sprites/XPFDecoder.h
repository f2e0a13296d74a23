// SPDX-License-Identifier: GPL-3.0-or-later
// XPF sprites: a header, a frame offset table, frame rectangles and run-length
// coded rows of 16-bit 5-6-5 pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>

#include "data/Result.h"

struct TXPFRect {
  std::int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  bool operator==(const TXPFRect&) const = default;
};

struct TXPFHeader {
  std::uint8_t Flags = 0;
  std::uint16_t Width = 0;
  std::uint16_t Height = 0;
  std::uint16_t FrameCount = 0;
  TXPFRect Bounds;
  std::uint32_t Word6 = 0;
  std::uint32_t Word8 = 0;
};

constexpr std::uint8_t XPFFlagStored = 0x01;
constexpr std::uint8_t XPFFlagSkipBlock = 0x04;
constexpr std::uint8_t XPFFlagFill = 0x10;
constexpr std::uint16_t XPFFillColour = 0x7BEF;

// The largest sprite bitmap the program will allocate, in pixels. A header is a
// promise, not a fact: width x height above this yields no bitmap at all.
constexpr std::int64_t XPFMaxPixels = std::int64_t{1} << 24;
// One frame's bitmap alone.
bool XPFSizeAcceptable(const TXPFHeader& Header);

// The most pixels one byte of a sprite can stand for. A group of frame data is
// a skip byte and a run-length byte, each a count of at most 255 pixels: two
// bytes pass over at most 510 pixels. A fill run paints its pixels without
// further bytes and a stored run costs two more bytes per pixel, so no group
// does better; a skip that ends its row is one byte for at most its own count.
constexpr std::int64_t XPFMaxSkip = std::numeric_limits<std::uint8_t>::max();       // its own byte
constexpr std::int64_t XPFMaxRunLength = std::numeric_limits<std::uint8_t>::max();  // its own byte
constexpr std::int64_t XPFGroupBytes = 2;                                          // skip and run length
constexpr std::int64_t XPFMaxPixelsPerByte = (XPFMaxSkip + XPFMaxRunLength) / XPFGroupBytes;

// A sprite whose frames together hold no more pixels than this is never
// refused for its size, however little of it its bytes code: a frame may
// leave rows uncoded (above its start row, below its last group), and at this
// size its bitmaps cost a few megabytes at most.
constexpr std::int64_t XPFAlwaysAcceptablePixels = std::int64_t{1} << 20;

// Whether a whole sprite may be turned into bitmaps, judged from its header
// and its entry's size before anything is allocated: every frame's bitmap
// within XPFMaxPixels, and all its frames together (FrameCount x Width x
// Height) within XPFAlwaysAcceptablePixels or else no more than the entry's
// bytes could code at XPFMaxPixelsPerByte. Each frame becomes a bitmap of the
// full Width x Height, so a header whose size was damaged upwards would
// otherwise cost memory out of all proportion to the file; a frame check
// alone lets 256 frames of 32 x 65535 through.
bool XPFSpriteAcceptable(const TXPFHeader& Header, std::size_t EntrySize);

// A plain view of 16-bit pixel rows that a bitmap lends to the decoder, and
// optionally of one byte per pixel that the decoder sets to 1 for every pixel
// a run codes (stored or fill): what a frame draws, as opposed to what it skips.
struct TPixelRows16 {
  std::uint8_t* First = nullptr;  // row 0
  std::ptrdiff_t Stride = 0;      // bytes from one row to the next
  int Width = 0;
  int Height = 0;
  std::uint8_t* CodedFirst = nullptr;  // row 0 of the coded marks; none when null
  std::ptrdiff_t CodedStride = 0;
  std::uint16_t* Row(int Y) const { return reinterpret_cast<std::uint16_t*>(First + Stride * Y); }
  std::uint8_t* CodedRow(int Y) const { return CodedFirst + CodedStride * Y; }
};

// How the drawing of a frame ended. Pixels written before the end stay in
// every case.
enum class TXPFFrameResult {
  Complete,  // the frame's data was decoded up to its end offset
  Nothing,   // nothing to draw: frame number out of range, an empty frame, or no coding flagged
  CutShort,  // the sprite's bytes ended inside the frame's rectangle, offsets or data
};

// A sprite is the whole of its archive entry's bytes; offsets in it count from
// its first byte. The header, or Malformed when the bytes end before the
// header, its offset table or its frame rectangles do, or when the table
// holds more frames than a 16-bit count.
TReadResult<TXPFHeader> ReadXPFHeader(std::span<const std::uint8_t> Sprite);
TXPFFrameResult DecodeXPFFrame(std::span<const std::uint8_t> Sprite, const TXPFHeader& Header, std::uint16_t Frame,
                               const TPixelRows16& Bitmap);
TXPFFrameResult DecodeXPFFrame16(std::span<const std::uint8_t> Sprite, const TXPFHeader& Header,
                                 std::uint16_t Frame, const TPixelRows16& Bitmap);
TXPFFrameResult DecodeXPFFrameFill(std::span<const std::uint8_t> Sprite, const TXPFHeader& Header,
                                   std::uint16_t Frame, const TPixelRows16& Bitmap);
