// SPDX-License-Identifier: GPL-3.0-or-later
// A sprite's picture as the program passes it around, without any GUI
// toolkit: 5-6-5 pixels, and which of them a frame coded. The window draws
// the pixels; a PNG or a web page shows the coded ones opaque and the rest
// transparent.
#pragma once

#include <cstdint>
#include <vector>

#include "sprites/XPFDecoder.h"

// White as a 5-6-5 pixel: what a new bitmap holds before anything is drawn.
constexpr std::uint16_t White565 = 0xFFFF;
constexpr std::uint16_t Black565 = 0x0000;

struct TSpriteImage {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint16_t> Pixels;  // row after row, no padding
  std::vector<std::uint8_t> Coded;    // parallel to Pixels: 1 where a frame's run coded the pixel

  // Width x Height pixels of one value, none of them coded; 0 x 0 when either
  // is 0 or less. The size is the caller's to bound (XPFSpriteAcceptable,
  // XPFMaxPixels) before it asks: nothing here refuses a size.
  static TSpriteImage Filled(int Width, int Height, std::uint16_t Pixel);

  // The rows for the decoder, coded marks included.
  TPixelRows16 Rows();
  std::uint16_t Pixel(int X, int Y) const { return Pixels[Index(X, Y)]; }
  bool IsCoded(int X, int Y) const { return Coded[Index(X, Y)] != 0; }

  // A new size that keeps the pixels (and marks) of the overlap; the new
  // pixels take Fill, uncoded. 0 x 0 when either is 0 or less.
  void Resize(int NewWidth, int NewHeight, std::uint16_t Fill);
  // The w x h block of Source at (sx, sy) copied to (x, y), pixels and marks
  // alike; only the part that lies inside both images is copied.
  void CopyRect(int X, int Y, int W, int H, const TSpriteImage& Source, int Sx, int Sy);
  // All of Source with its top-left at (x, y), clipped to this image.
  void Draw(int X, int Y, const TSpriteImage& Source) { CopyRect(X, Y, Source.Width, Source.Height, Source, 0, 0); }
  void SetPixel(int X, int Y, std::uint16_t Pixel);

  // 8-bit RGBA, row after row: each channel widened by repeating its top
  // bits, so that full intensity stays full; a coded pixel is opaque, one that
  // no run coded transparent. What every face that writes a picture file shows.
  std::vector<std::uint8_t> Rgba8() const;

  bool operator==(const TSpriteImage&) const = default;

 private:
  std::size_t Index(int X, int Y) const {
    return static_cast<std::size_t>(Y) * static_cast<std::size_t>(Width) + static_cast<std::size_t>(X);
  }
};
