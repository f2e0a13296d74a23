// SPDX-License-Identifier: GPL-3.0-or-later
// The XPF encoder: frames given as images with a mask of the pixels they code.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/writers/ArchiveWriter.h"

struct TXPFFrameImage {
  // Width x Height of the sprite; Pixels and Coded in row order. A pixel that is
  // not coded keeps the bitmap's value when the frame is decoded.
  std::vector<std::uint16_t> Pixels;
  std::vector<bool> Coded;
  std::uint8_t SkipBlockLength = 0;  // with flag 0x04: n, followed by 4n filler bytes
};

struct TXPFSprite {
  std::uint8_t Flags = 0x01;  // 0x01 stored pixels, 0x10 fill colour, 0x04 skip block
  std::uint16_t Width = 0;
  std::uint16_t Height = 0;
  std::uint16_t Word6 = 0, Word8 = 0;
  std::vector<TXPFFrameImage> Frames;  // a frame with no coded pixel is written empty
};

// A well-formed sprite: rows coded from the frame's first coded row, runs
// broken at 255, rows ended by a skip or by a run reaching the width.
TBytes EncodeXPF(const TXPFSprite& Sprite);

// A frame image of the given size, every pixel coded with one colour.
TXPFFrameImage SolidFrame(std::uint16_t Width, std::uint16_t Height, std::uint16_t Colour);
