// SPDX-License-Identifier: GPL-3.0-or-later
// Bitmaps with row access and the plain rectangle copy between them.
#include "platform/gui/Bitmap.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>
#include <utility>

#include "sprites/Rgb565.h"

namespace {

QImage::Format QtFormat(TPixelFormat format) {
  return format == TPixelFormat::pf16bit ? QImage::Format_RGB16 : QImage::Format_RGB888;
}

int BytesPerPixel(TPixelFormat format) { return format == TPixelFormat::pf16bit ? 2 : 3; }

// Qt's own conversions may dither; these are exact: 5-6-5 keeps the top bits,
// and widening repeats the top bits into the low ones.
QImage To24(const QImage& source) {
  QImage result(source.width(), source.height(), QImage::Format_RGB888);
  if (result.isNull()) throw std::bad_alloc();
  for (int y = 0; y < source.height(); ++y) {
    const auto* in = reinterpret_cast<const std::uint16_t*>(source.constScanLine(y));
    std::uint8_t* out = result.scanLine(y);
    for (int x = 0; x < source.width(); ++x) {
      out[3 * x] = Red8Of565(in[x]);
      out[3 * x + 1] = Green8Of565(in[x]);
      out[3 * x + 2] = Blue8Of565(in[x]);
    }
  }
  return result;
}

QImage To16(const QImage& source) {
  QImage result(source.width(), source.height(), QImage::Format_RGB16);
  if (result.isNull()) throw std::bad_alloc();
  for (int y = 0; y < source.height(); ++y) {
    const std::uint8_t* in = source.constScanLine(y);
    auto* out = reinterpret_cast<std::uint16_t*>(result.scanLine(y));
    for (int x = 0; x < source.width(); ++x) {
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
TSpan Overlap(long long start, long long length, long long limit, long long sourceStart,
              long long sourceLimit) {
  const long long first = std::max({0LL, -start, -sourceStart});
  const long long last = std::min({length, limit - start, sourceLimit - sourceStart});
  return {first, last};
}

}  // namespace

TBitmap::TBitmap() = default;

TBitmap::TBitmap(const TBitmap& other) : image_(other.image_), format_(other.format_) {}

TBitmap& TBitmap::operator=(const TBitmap& other) {
  if (this != &other) {
    image_ = other.image_;
    format_ = other.format_;
  }
  return *this;
}

TBitmap::~TBitmap() = default;

int TBitmap::Width() const { return image_.width(); }
int TBitmap::Height() const { return image_.height(); }
TPixelFormat TBitmap::PixelFormat() const { return format_; }

void TBitmap::SetPixelFormat(TPixelFormat format) {
  if (format == format_) return;
  if (!image_.isNull()) {
    image_ = format == TPixelFormat::pf16bit ? To16(image_) : To24(image_);
  }
  format_ = format;
}

void TBitmap::SetSize(int width, int height) {
  if (width == Width() && height == Height()) return;
  if (width <= 0 || height <= 0) {
    image_ = QImage();
    return;
  }
  QImage resized(width, height, QtFormat(format_));
  if (resized.isNull()) throw std::bad_alloc();
  resized.fill(Qt::white);
  const int rows = std::min(height, Height());
  const auto rowBytes = static_cast<std::size_t>(std::min(width, Width()) * BytesPerPixel(format_));
  for (int y = 0; y < rows; ++y) {
    std::memcpy(resized.scanLine(y), image_.constScanLine(y), rowBytes);
  }
  image_ = std::move(resized);
}

std::uint8_t* TBitmap::ScanLine(int y) {
  if (y < 0 || y >= Height()) throw std::out_of_range("scan line index out of range");
  return image_.scanLine(y);
}

const std::uint8_t* TBitmap::ScanLine(int y) const {
  if (y < 0 || y >= Height()) throw std::out_of_range("scan line index out of range");
  return image_.constScanLine(y);
}

std::ptrdiff_t TBitmap::BytesPerLine() const { return image_.bytesPerLine(); }

TCanvas& TBitmap::Canvas() {
  if (!canvas_) canvas_ = std::make_unique<TCanvas>(this);
  return *canvas_;
}

std::uint16_t TBitmap::Pixel16(int x, int y) const {
  if (x < 0 || x >= Width()) throw std::out_of_range("pixel index out of range");
  const std::uint8_t* row = ScanLine(y);
  if (format_ == TPixelFormat::pf16bit) {
    return reinterpret_cast<const std::uint16_t*>(row)[x];
  }
  const std::uint8_t* rgb = row + 3 * x;
  return PackRgb565(rgb[0], rgb[1], rgb[2]);
}

void BitBlt(TBitmap& dst, int x, int y, int w, int h, const TBitmap& src, int sx, int sy) {
  // A shallow copy keeps the source intact when dst and src are one bitmap:
  // writing to dst then detaches it.
  TBitmap source(src);
  source.SetPixelFormat(dst.PixelFormat());
  const TSpan columns = Overlap(x, w, dst.Width(), sx, source.Width());
  const TSpan rows = Overlap(y, h, dst.Height(), sy, source.Height());
  if (columns.first >= columns.last || rows.first >= rows.last) return;
  const int bytes = BytesPerPixel(dst.PixelFormat());
  const auto rowBytes = static_cast<std::size_t>((columns.last - columns.first) * bytes);
  for (long long j = rows.first; j < rows.last; ++j) {
    std::uint8_t* out = dst.ScanLine(static_cast<int>(y + j)) + (x + columns.first) * bytes;
    const std::uint8_t* in =
        std::as_const(source).ScanLine(static_cast<int>(sy + j)) + (sx + columns.first) * bytes;
    std::memmove(out, in, rowBytes);
  }
}
