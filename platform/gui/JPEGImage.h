// SPDX-License-Identifier: GPL-3.0-or-later
// Baseline JPEG pictures as the window draws them, full size, 24-bit colour,
// through the program's one JPEG decoder (platform/jpeg/JPEGDecoder.h).
#pragma once

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "platform/gui/Graphics.h"

// A picture that the decoder cannot read, with the decoder's words.
class EJPEGError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TJPEGImage {
 public:
  // Keeps the bytes; decoding happens when the picture is drawn.
  void LoadFromBytes(std::vector<std::uint8_t> bytes);
  bool Empty() const { return data_.empty(); }
  // Decodes (accurate DCT, fancy upsampling, no dithering, scale 1/1) into a
  // pf24bit bitmap. A picture cut short decodes what it has. Throws EJPEGError.
  TBitmap Decode() const;
  // Decodes and draws at (x, y), full size; an empty image draws nothing.
  void Draw(TCanvas& canvas, int x, int y) const;

 private:
  std::vector<std::uint8_t> data_;
};
