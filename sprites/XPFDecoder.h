// XPF sprites: a header, a frame offset table, frame rectangles and run-length
// coded rows of 16-bit 5-6-5 pixels.
#pragma once

#include <cstddef>
#include <cstdint>

#include "data/ZarnStream.h"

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

// A plain view of 16-bit pixel rows that a bitmap lends to the decoder.
struct TPixelRows16 {
  std::uint8_t* First = nullptr;  // row 0
  std::ptrdiff_t Stride = 0;      // bytes from one row to the next
  int Width = 0;
  int Height = 0;
  std::uint16_t* Row(int y) const { return reinterpret_cast<std::uint16_t*>(First + Stride * y); }
};

bool ReadXPFHeader(TXPFHeader& Header, TZarnStream& Archive);
void DecodeXPFFrame(TZarnStream& Archive, const TXPFHeader& Header, std::uint16_t Frame, const TPixelRows16& Bitmap);
void DecodeXPFFrame16(TZarnStream& Archive, const TXPFHeader& Header, std::uint16_t Frame, const TPixelRows16& Bitmap);
void DecodeXPFFrameFill(TZarnStream& Archive, const TXPFHeader& Header, std::uint16_t Frame, const TPixelRows16& Bitmap);
