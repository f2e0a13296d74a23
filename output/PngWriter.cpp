// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/PngWriter.h"

#include <climits>

// The encoder is compiled here, once: one header, no library to link, and it
// builds for every target the tool does.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

namespace {

constexpr int RgbaChannels = 4;

void AppendBytes(void* Context, void* Data, int Size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(Context);
  const auto* bytes = static_cast<const std::uint8_t*>(Data);
  out->insert(out->end(), bytes, bytes + Size);
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const std::vector<std::uint8_t>& Rgba, int Width, int Height) {
  std::vector<std::uint8_t> png;
  if (Width <= 0 || Height <= 0 || Width > INT_MAX / RgbaChannels) return png;
  if (Rgba.size() != static_cast<std::size_t>(Width) * static_cast<std::size_t>(Height) * RgbaChannels) return png;
  if (stbi_write_png_to_func(AppendBytes, &png, Width, Height, RgbaChannels, Rgba.data(), Width * RgbaChannels) == 0)
    png.clear();
  return png;
}
