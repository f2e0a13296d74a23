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

void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const std::vector<std::uint8_t>& rgba, int width, int height) {
  std::vector<std::uint8_t> png;
  if (width <= 0 || height <= 0 || width > INT_MAX / RgbaChannels) return png;
  if (rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * RgbaChannels) return png;
  if (stbi_write_png_to_func(AppendBytes, &png, width, height, RgbaChannels, rgba.data(), width * RgbaChannels) == 0)
    png.clear();
  return png;
}
