// SPDX-License-Identifier: GPL-3.0-or-later
#include "sprites/SpriteImage.h"

#include <algorithm>
#include <cstring>

#include "sprites/Rgb565.h"

namespace {

// The half-open range of offsets i in [0, length) for which both start + i
// and sourceStart + i lie inside their images.
struct TSpan {
  // Last is exclusive, and First >= Last means that nothing overlaps. The 64-bit type keeps sums
  // and differences of int coordinates from overflowing.
  long long First, Last;
};
// With Start -3, Length 10, Limit 8, SourceStart 0 and SourceLimit 10, First is 3 and Last is
// min(10, 11, 10) = 10: offsets 3 to 9, which land on 0 to 6.
TSpan Overlap(long long Start, long long Length, long long Limit, long long SourceStart, long long SourceLimit) {
  return {std::max({0LL, -Start, -SourceStart}), std::min({Length, Limit - Start, SourceLimit - SourceStart})};
}

}  // namespace

TSpriteImage TSpriteImage::Filled(int Width, int Height, std::uint16_t Pixel) {
  TSpriteImage image;
  if (Width <= 0 || Height <= 0) return image;
  // Both factors are widened before multiplying, since the product of two ints could overflow.
  // Pixels and Coded must both have this many elements, as Index serves both.
  const std::size_t count = static_cast<std::size_t>(Width) * static_cast<std::size_t>(Height);
  image.Pixels.assign(count, Pixel);
  image.Coded.assign(count, 0);
  image.Width = Width;
  image.Height = Height;
  return image;
}

// The result points into this image's vectors and owns nothing; it must not be used after Resize
// changes the size or another image is assigned.
TPixelRows16 TSpriteImage::Rows() {
  TPixelRows16 rows;
  if (Width <= 0 || Height <= 0) return rows;
  rows.First = reinterpret_cast<std::uint8_t*>(Pixels.data());
  // Counted in bytes: a width of 10 gives 20 here, but 10 for the marks, which take one byte each.
  rows.Stride = static_cast<std::ptrdiff_t>(Width) * static_cast<std::ptrdiff_t>(sizeof(std::uint16_t));
  rows.Width = Width;
  rows.Height = Height;
  rows.CodedFirst = Coded.data();
  rows.CodedStride = Width;
  return rows;
}

void TSpriteImage::Resize(int NewWidth, int NewHeight, std::uint16_t Fill) {
  if (NewWidth == Width && NewHeight == Height) return;
  // Built separately, so the old pixels are still there to copy from; CopyRect clips them when the
  // new size is smaller.
  TSpriteImage resized = Filled(NewWidth, NewHeight, Fill);
  resized.CopyRect(0, 0, Width, Height, *this, 0, 0);
  *this = std::move(resized);
}

void TSpriteImage::CopyRect(int X, int Y, int W, int H, const TSpriteImage& Source, int Sx, int Sy) {
  const TSpan columns = Overlap(X, W, Width, Sx, Source.Width);
  const TSpan rows = Overlap(Y, H, Height, Sy, Source.Height);
  // Also catches a zero or negative W or H, for which Last is at most 0.
  if (columns.First >= columns.Last || rows.First >= rows.Last) return;
  const auto count = static_cast<std::size_t>(columns.Last - columns.First);
  // Through a copy when the source is this image, so that overlapping blocks come out right.
  const TSpriteImage* source = &Source;
  TSpriteImage copy;
  if (source == this) {
    copy = Source;
    source = &copy;
  }
  for (long long j = rows.First; j < rows.Last; ++j) {
    // The clipped offset is added on both sides, so columns cut off at the left are skipped in the
    // source too.
    const std::size_t to = Index(static_cast<int>(X + columns.First), static_cast<int>(Y + j));
    const std::size_t from = source->Index(static_cast<int>(Sx + columns.First), static_cast<int>(Sy + j));
    std::memcpy(Pixels.data() + to, source->Pixels.data() + from, count * sizeof(std::uint16_t));
    std::memcpy(Coded.data() + to, source->Coded.data() + from, count);
  }
}

void TSpriteImage::SetPixel(int X, int Y, std::uint16_t Pixel) {
  // The mark is left as it is: a pixel set where nothing was coded stays transparent in Rgba8.
  if (X < 0 || Y < 0 || X >= Width || Y >= Height) return;
  Pixels[Index(X, Y)] = Pixel;
}

std::vector<std::uint8_t> TSpriteImage::Rgba8() const {
  constexpr std::size_t RgbaChannels = 4;
  constexpr std::uint8_t Opaque = 255;
  constexpr std::uint8_t Transparent = 0;
  std::vector<std::uint8_t> rgba;
  rgba.reserve(Pixels.size() * RgbaChannels);
  // An uncoded pixel keeps its colour and only its alpha is 0: uncoded white becomes 255, 255,
  // 255, 0.
  for (std::size_t i = 0; i < Pixels.size(); ++i) {
    const std::uint16_t pixel = Pixels[i];
    rgba.push_back(Red8Of565(pixel));
    rgba.push_back(Green8Of565(pixel));
    rgba.push_back(Blue8Of565(pixel));
    rgba.push_back(Coded[i] != 0 ? Opaque : Transparent);
  }
  return rgba;
}
