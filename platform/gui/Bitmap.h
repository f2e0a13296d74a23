// SPDX-License-Identifier: GPL-3.0-or-later
// 16-bit 5-6-5 and 24-bit bitmaps with row access, and the plain block copy.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include <QImage>

enum class TPixelFormat { pf16bit, pf24bit };

class TCanvas;

// A bitmap with row access. pf16bit rows hold 5-6-5 pixels (QImage::Format_RGB16),
// pf24bit rows R, G, B bytes (QImage::Format_RGB888). A new bitmap is 0 x 0 and pf16bit.
class TBitmap {
 public:
  TBitmap();
  TBitmap(const TBitmap& Other);
  TBitmap& operator=(const TBitmap& Other);
  ~TBitmap();

  int Width() const;
  int Height() const;
  TPixelFormat PixelFormat() const;
  // Converts the pixels that are there.
  void SetPixelFormat(TPixelFormat Format);
  // Keeps the pixels of the overlap; new pixels are white. Throws std::bad_alloc
  // when the pixels cannot be had.
  void SetSize(int Width, int Height);
  std::uint8_t* ScanLine(int Y);
  const std::uint8_t* ScanLine(int Y) const;
  std::ptrdiff_t BytesPerLine() const;
  TCanvas& Canvas();
  // 5-6-5 value of a pf16bit pixel; for tests and hashing.
  std::uint16_t Pixel16(int X, int Y) const;

  const QImage& Image() const { return image_; }
  QImage& Image() { return image_; }

 private:
  QImage image_;
  TPixelFormat format_ = TPixelFormat::pf16bit;
  std::unique_ptr<TCanvas> canvas_;
};

// Plain rectangle copy (SRCCOPY): the w x h block of src at (sx, sy) to (x, y) of
// dst. Only the part that lies inside both bitmaps is copied; pixels of dst
// whose source would lie outside src are left as they were.
void BitBlt(TBitmap& Dst, int X, int Y, int W, int H, const TBitmap& Src, int Sx, int Sy);
