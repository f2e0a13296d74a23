// SPDX-License-Identifier: GPL-3.0-or-later
// Bitmaps with row access and the plain rectangle copy between them.
#include "platform/gui/Bitmap.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>
#include <utility>

#include "platform/gui/Canvas.h"
#include "sprites/Rgb565.h"

namespace {

QImage::Format QtFormat(TPixelFormat Format) {
  return Format == TPixelFormat::pf16bit ? QImage::Format_RGB16 : QImage::Format_RGB888;
}

int BytesPerPixel(TPixelFormat Format) { return Format == TPixelFormat::pf16bit ? 2 : 3; }

// Qt's own conversions may dither; these are exact: 5-6-5 keeps the top bits,
// and widening repeats the top bits into the low ones.
QImage To24(const QImage& Source) {
  QImage result(Source.width(), Source.height(), QImage::Format_RGB888);
  // QImage reports a failed allocation as a null image; here it becomes an exception.
  // SetPixelFormat keeps empty bitmaps away from this, as they would look the same.
  if (result.isNull()) throw std::bad_alloc();
  for (int y = 0; y < Source.height(); ++y) {
    // Rows are fetched one by one because QImage pads them to four bytes: three 24-bit pixels take
    // 9 bytes in a row of 12.
    const auto* in = reinterpret_cast<const std::uint16_t*>(Source.constScanLine(y));
    std::uint8_t* out = result.scanLine(y);
    for (int x = 0; x < Source.width(); ++x) {
      out[3 * x] = Red8Of565(in[x]);
      out[3 * x + 1] = Green8Of565(in[x]);
      out[3 * x + 2] = Blue8Of565(in[x]);
    }
  }
  return result;
}

QImage To16(const QImage& Source) {
  QImage result(Source.width(), Source.height(), QImage::Format_RGB16);
  if (result.isNull()) throw std::bad_alloc();
  for (int y = 0; y < Source.height(); ++y) {
    const std::uint8_t* in = Source.constScanLine(y);
    auto* out = reinterpret_cast<std::uint16_t*>(result.scanLine(y));
    for (int x = 0; x < Source.width(); ++x) {
      // The low bits of each channel are lost here, so going to 16 bits and back with To24 need
      // not return the same colours.
      out[x] = PackRgb565(in[3 * x], in[3 * x + 1], in[3 * x + 2]);
    }
  }
  return result;
}

// The half-open range of offsets i in [0, length) for which both start + i
// and sourceStart + i lie inside their bitmaps.
struct TSpan {
  long long first, last;
};
TSpan Overlap(long long Start, long long Length, long long Limit, long long SourceStart,
              long long SourceLimit) {
  // With Start -3, Length 10, Limit 100, SourceStart 0 and SourceLimit 5, first is 3 and last is
  // 5: only offsets 3 and 4 are copied. When nothing overlaps, first is not below last, and the
  // caller must test for that. The wide type keeps the differences of int arguments from
  // overflowing.
  const long long first = std::max({0LL, -Start, -SourceStart});
  const long long last = std::min({Length, Limit - Start, SourceLimit - SourceStart});
  return {first, last};
}

}  // namespace

TBitmap::TBitmap() = default;

// The pixels are shared until one side writes. The canvas is not copied: it is bound to the bitmap
// that made it, so the copy makes its own on demand.
TBitmap::TBitmap(const TBitmap& Other) : image_(Other.image_), format_(Other.format_) {}

TBitmap& TBitmap::operator=(const TBitmap& Other) {
  if (this != &Other) {
    image_ = Other.image_;
    format_ = Other.format_;
  }
  return *this;
}

TBitmap::~TBitmap() = default;

int TBitmap::Width() const { return image_.width(); }
int TBitmap::Height() const { return image_.height(); }
TPixelFormat TBitmap::PixelFormat() const { return format_; }

void TBitmap::SetPixelFormat(TPixelFormat Format) {
  if (Format == format_) return;
  // An empty bitmap only records the format, which SetSize uses once there are pixels.
  if (!image_.isNull()) {
    image_ = Format == TPixelFormat::pf16bit ? To16(image_) : To24(image_);
  }
  format_ = Format;
}

void TBitmap::SetSize(int Width, int Height) {
  if (Width == this->Width() && Height == this->Height()) return;
  if (Width <= 0 || Height <= 0) {
    // A zero or negative side empties the bitmap but keeps its format.
    image_ = QImage();
    return;
  }
  QImage resized(Width, Height, QtFormat(format_));
  if (resized.isNull()) throw std::bad_alloc();
  // What the old image does not cover stays white.
  resized.fill(Qt::white);
  const int rows = std::min(Height, this->Height());
  // The top left corner is kept: going from 10 x 10 to 20 x 5 at 16 bits copies 5 rows of 20
  // bytes. An empty bitmap has no rows to copy.
  const auto rowBytes = static_cast<std::size_t>(std::min(Width, this->Width()) * BytesPerPixel(format_));
  for (int y = 0; y < rows; ++y) {
    std::memcpy(resized.scanLine(y), image_.constScanLine(y), rowBytes);
  }
  image_ = std::move(resized);
}

std::uint8_t* TBitmap::ScanLine(int Y) {
  if (Y < 0 || Y >= Height()) throw std::out_of_range("scan line index out of range");
  // Asking for a writable row makes QImage detach from shared pixels first, so writing through it
  // leaves copies of this bitmap unchanged.
  return image_.scanLine(Y);
}

const std::uint8_t* TBitmap::ScanLine(int Y) const {
  if (Y < 0 || Y >= Height()) throw std::out_of_range("scan line index out of range");
  return image_.constScanLine(Y);
}

std::ptrdiff_t TBitmap::BytesPerLine() const { return image_.bytesPerLine(); }

TCanvas& TBitmap::Canvas() {
  if (!canvas_) canvas_ = std::make_unique<TCanvas>(this);
  return *canvas_;
}

std::uint16_t TBitmap::Pixel16(int X, int Y) const {
  // Only X is checked here; ScanLine checks Y.
  if (X < 0 || X >= Width()) throw std::out_of_range("pixel index out of range");
  const std::uint8_t* row = ScanLine(Y);
  if (format_ == TPixelFormat::pf16bit) {
    return reinterpret_cast<const std::uint16_t*>(row)[X];
  }
  const std::uint8_t* rgb = row + 3 * X;
  // A 24-bit pixel is packed down, so the result is 5-6-5 in either format.
  return PackRgb565(rgb[0], rgb[1], rgb[2]);
}

void BitBlt(TBitmap& Dst, int X, int Y, int W, int H, const TBitmap& Src, int Sx, int Sy) {
  // A shallow copy keeps the source intact when dst and src are one bitmap:
  // writing to dst then detaches it.
  TBitmap source(Src);
  // Converts the local copy only; Src keeps its own format.
  source.SetPixelFormat(Dst.PixelFormat());
  const TSpan columns = Overlap(X, W, Dst.Width(), Sx, source.Width());
  const TSpan rows = Overlap(Y, H, Dst.Height(), Sy, source.Height());
  // A zero or negative W or H also ends here, since last cannot exceed the length and first is at
  // least 0.
  if (columns.first >= columns.last || rows.first >= rows.last) return;
  const int bytes = BytesPerPixel(Dst.PixelFormat());
  const auto rowBytes = static_cast<std::size_t>((columns.last - columns.first) * bytes);
  for (long long j = rows.first; j < rows.last; ++j) {
    // The offset clips both sides alike: with X -3 and Sx 0, columns.first is 3, so source column
    // 3 lands in column 0.
    std::uint8_t* out = Dst.ScanLine(static_cast<int>(Y + j)) + (X + columns.first) * bytes;
    // The const overload reads without detaching, which would copy the whole source for nothing.
    const std::uint8_t* in =
        std::as_const(source).ScanLine(static_cast<int>(Sy + j)) + (Sx + columns.first) * bytes;
    std::memmove(out, in, rowBytes);
  }
}
