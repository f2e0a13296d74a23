// SPDX-License-Identifier: GPL-3.0-or-later
// XPF sprites: a header, a frame offset table, frame rectangles and run-length
// coded rows of 16-bit 5-6-5 pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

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
bool XPFSizeAcceptable(const TXPFHeader& Header);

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
  std::uint16_t* Row(int y) const { return reinterpret_cast<std::uint16_t*>(First + Stride * y); }
  std::uint8_t* CodedRow(int y) const { return CodedFirst + CodedStride * y; }
};

// How the drawing of a frame ended. Pixels written before the end stay in
// every case.
enum class TXPFFrameResult {
  Complete,  // the frame's data was decoded up to its end offset
  Nothing,   // nothing to draw: frame number out of range, an empty frame, or no coding flagged
  CutShort,  // the sprite's bytes ended inside the frame's rectangle, offsets or data
};

// A sprite is the whole of its archive entry's bytes; offsets in it count from
// its first byte.
bool ReadXPFHeader(TXPFHeader& Header, std::span<const std::uint8_t> Sprite);
TXPFFrameResult DecodeXPFFrame(std::span<const std::uint8_t> Sprite, const TXPFHeader& Header, std::uint16_t Frame,
                               const TPixelRows16& Bitmap);
TXPFFrameResult DecodeXPFFrame16(std::span<const std::uint8_t> Sprite, const TXPFHeader& Header,
                                 std::uint16_t Frame, const TPixelRows16& Bitmap);
TXPFFrameResult DecodeXPFFrameFill(std::span<const std::uint8_t> Sprite, const TXPFHeader& Header,
                                   std::uint16_t Frame, const TPixelRows16& Bitmap);
