// SPDX-License-Identifier: GPL-3.0-or-later
#include "zarntool/PngWriter.h"

#include <climits>

#include "platform/win/Rgb565.h"

// The encoder is compiled here, once: one header, no library to link, and it
// builds for every target the tool does.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

namespace {

// Turns a sprite's 16-bit pixels into RGBA bytes, and RGBA bytes into a PNG held in memory.
// Rgba8Of produces the layout EncodePng reads: four bytes a pixel, rows without padding. The
// encoder passes its output to AppendBytes, which collects it in the vector returned.
constexpr int RgbaChannels = 4;
constexpr std::uint8_t Opaque = 255;
constexpr std::uint8_t Transparent = 0;

// The context is the vector EncodePng passes in; appending keeps the output whole however many
// pieces it comes in.
void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

// Coded is read at the same index as Pixels, so it needs an entry for every pixel.
std::vector<std::uint8_t> Rgba8Of(const TSpriteImage& image) {
  std::vector<std::uint8_t> rgba;
  rgba.reserve(image.Pixels.size() * RgbaChannels);
  for (std::size_t i = 0; i < image.Pixels.size(); ++i) {
    const std::uint16_t pixel = image.Pixels[i];
    rgba.push_back(Red8Of565(pixel));
    rgba.push_back(Green8Of565(pixel));
    rgba.push_back(Blue8Of565(pixel));
    rgba.push_back(image.Coded[i] != 0 ? Opaque : Transparent);
  }
  return rgba;
}

std::vector<std::uint8_t> EncodePng(const std::vector<std::uint8_t>& rgba, int width, int height) {
  std::vector<std::uint8_t> png;
  // Keeps the row length, width * 4, within an int. The caller must supply width * height * 4
  // bytes.
  if (width <= 0 || height <= 0 || width > INT_MAX / RgbaChannels) return png;
  if (stbi_write_png_to_func(AppendBytes, &png, width, height, RgbaChannels, rgba.data(), width * RgbaChannels) == 0)
    png.clear();
  return png;
}
