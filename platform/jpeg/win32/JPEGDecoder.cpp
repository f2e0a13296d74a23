// SPDX-License-Identifier: GPL-3.0-or-later
// JPEG for the Windows build, which has no libjpeg: stb_image's baseline and
// progressive decoder, held to the same limits and the same results as the
// Linux build's libjpeg (a picture cut short decodes what it has, bytes after
// the last row are ignored). Only the pictures' readability and pixels of
// whole pictures are compared between the builds.
#include "platform/jpeg/JPEGDecoder.h"

#include <algorithm>
#include <memory>
#include <vector>

#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace {

constexpr int RgbComponents = 3;

struct TStbFree {
  void operator()(stbi_uc* Pixels) const { stbi_image_free(Pixels); }
};

}  // namespace

TReadStatus DecodeJPEG(std::span<const std::uint8_t> Bytes, const TRgbRowsFor& RowsFor) {
  if (Bytes.empty()) return ReadFailed(TErrorKind::Malformed, "Empty input file");
  const int size = static_cast<int>(std::min<std::size_t>(Bytes.size(), static_cast<std::size_t>(INT32_MAX)));
  int width = 0, height = 0, components = 0;
  if (!stbi_info_from_memory(Bytes.data(), size, &width, &height, &components))
    return ReadFailed(TErrorKind::Malformed, stbi_failure_reason());
  if (width == 0 || height == 0) return ReadFailed(TErrorKind::Malformed, "JPEG image is empty");
  if (std::int64_t{width} * height > JPEGMaxPixels) return ReadFailed(TErrorKind::TooLarge, "JPEG image is too large");
  const std::unique_ptr<stbi_uc, TStbFree> pixels(
      stbi_load_from_memory(Bytes.data(), size, &width, &height, &components, RgbComponents));
  if (!pixels) return ReadFailed(TErrorKind::Malformed, stbi_failure_reason());
  const TRgbRows rows = RowsFor(width, height);
  const std::size_t rowBytes = static_cast<std::size_t>(width) * RgbComponents;
  for (int y = 0; y < height; ++y)
    std::copy_n(pixels.get() + rowBytes * static_cast<std::size_t>(y), rowBytes, rows.First + rows.Stride * y);
  return ReadDone();
}

// stb_image decodes at full size only: the check is a decoding into one row.
TReadStatus CheckJPEG(std::span<const std::uint8_t> Bytes) {
  std::vector<std::uint8_t> row;
  return DecodeJPEG(Bytes, [&row](int Width, int) {
    row.resize(static_cast<std::size_t>(Width) * RgbComponents);
    return TRgbRows{row.data(), 0};
  });
}
