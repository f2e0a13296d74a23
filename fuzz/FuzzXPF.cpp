// SPDX-License-Identifier: GPL-3.0-or-later
// The sprite reader on any bytes: the header, then every frame (up to a
// bound) drawn with both run codings into a bitmap.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "sprites/XPFDecoder.h"

namespace {

// Frames a header may promise far more of than its bytes hold; past this many
// each one only repeats a failed seek.
constexpr std::uint16_t MaxFramesDrawn = 256;
// The bitmap is kept small on purpose: the decoder must stay inside the
// bitmap it is lent even when the header claims a larger sprite.
constexpr int MaxBitmapSide = 256;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  const std::span<const std::uint8_t> sprite(Data, Size);
  const TReadResult<TXPFHeader> headerRead = ReadXPFHeader(sprite);
  if (!headerRead || !XPFSizeAcceptable(*headerRead)) return 0;
  const TXPFHeader& header = *headerRead;
  const int width = std::clamp<int>(header.Width, 1, MaxBitmapSide);
  const int height = std::clamp<int>(header.Height, 1, MaxBitmapSide);
  std::vector<std::uint16_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  const TPixelRows16 bitmap{reinterpret_cast<std::uint8_t*>(pixels.data()),
                            static_cast<std::ptrdiff_t>(width * sizeof(std::uint16_t)), width, height};
  const std::uint16_t frames = std::min(header.FrameCount, MaxFramesDrawn);
  for (std::uint16_t frame = 0; frame < frames; ++frame) {
    (void)DecodeXPFFrame(sprite, header, frame, bitmap);
    (void)DecodeXPFFrame16(sprite, header, frame, bitmap);
    (void)DecodeXPFFrameFill(sprite, header, frame, bitmap);
  }
  return 0;
}
