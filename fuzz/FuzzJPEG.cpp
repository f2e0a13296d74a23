// SPDX-License-Identifier: GPL-3.0-or-later
// A unit picture's bytes decoded as the viewer decodes them: our error
// manager and size limit in front of libjpeg.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gui/JPEGImage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  TJPEGImage image;
  image.LoadFromBytes(std::vector<std::uint8_t>(Data, Data + Size));
  try {
    (void)image.Decode();
  } catch (const EJPEGError&) {
  }
  return 0;
}
