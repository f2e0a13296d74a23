// SPDX-License-Identifier: GPL-3.0-or-later
// A unit picture's bytes decoded as the page decodes them (the sprites'
// decoder, stb_image's in this build), for the JPEG corpus: the viewer's
// harness goes through the Qt image class, which the page has not.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/jpeg/JPEGDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  std::vector<std::uint8_t> row;
  (void)DecodeJPEG(std::span<const std::uint8_t>(Data, Size), [&](int Width, int) {
    row.assign(static_cast<std::size_t>(Width) * 3, 0);
    return TRgbRows{row.data(), 0};
  });
  return 0;
}
