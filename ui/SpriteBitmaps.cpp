// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/SpriteBitmaps.h"

#include <cstring>

// Copies a sprite's pixels, stored row after row without gaps, into a bitmap one scan line at a
// time; the heap variant goes through the same copy.
TBitmap BitmapOf(const TSpriteImage& Image) {
  TBitmap bitmap;
  bitmap.SetPixelFormat(TPixelFormat::pf16bit);
  bitmap.SetSize(Image.Width, Image.Height);
  // Pixel bytes only, with no row padding: a width of 3 gives 6.
  const auto rowBytes = static_cast<std::size_t>(Image.Width) * sizeof(std::uint16_t);
  for (int y = 0; y < bitmap.Height(); ++y)
    std::memcpy(bitmap.ScanLine(y), Image.Pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(Image.Width),
                rowBytes);
  return bitmap;
}

std::unique_ptr<TBitmap> NewBitmapOf(const TSpriteImage& Image) { return std::make_unique<TBitmap>(BitmapOf(Image)); }
