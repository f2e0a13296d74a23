// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/SpriteBitmaps.h"

#include <cstring>

// Copies packed 16-bit pixels into a bitmap row by row; Pixels must hold at least Width times
// Height values.
TBitmap BitmapOf(const TSpriteImage& image) {
  TBitmap bitmap;
  bitmap.SetPixelFormat(TPixelFormat::pf16bit);
  bitmap.SetSize(image.Width, image.Height);
  const auto rowBytes = static_cast<std::size_t>(image.Width) * sizeof(std::uint16_t);
  // The source has no padding between rows: at width 3, row 2 starts at pixel 6 and copies 6
  // bytes.
  for (int y = 0; y < bitmap.Height(); ++y)
    std::memcpy(bitmap.ScanLine(y), image.Pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(image.Width),
                rowBytes);
  return bitmap;
}

std::unique_ptr<TBitmap> NewBitmapOf(const TSpriteImage& image) { return std::make_unique<TBitmap>(BitmapOf(image)); }
