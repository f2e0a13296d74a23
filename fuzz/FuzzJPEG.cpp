// SPDX-License-Identifier: GPL-3.0-or-later
// A unit picture's bytes decoded as the viewer decodes them: our error
// manager and size limit in front of libjpeg. The install check's cheaper
// test of the same bytes must come to the same verdict in the same words.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/gui/JPEGImage.h"
#include "platform/jpeg/JPEGDecoder.h"

namespace {

bool SameVerdict(const TReadStatus& Full, const TReadStatus& Checked) {
  if (Full.Ok() || Checked.Ok()) return Full.Ok() == Checked.Ok();
  return Full.Error().Kind == Checked.Error().Kind && Full.Error().Detail == Checked.Error().Detail;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  TJPEGImage image;
  image.LoadFromBytes(std::vector<std::uint8_t>(Data, Data + Size));
  try {
    (void)image.Decode();
  } catch (const EJPEGError&) {
  }
  const std::span<const std::uint8_t> bytes(Data, Size);
  std::vector<std::uint8_t> row;
  const TReadStatus full = DecodeJPEG(bytes, [&row](int Width, int) {
    row.resize(static_cast<std::size_t>(Width) * 3);
    return TRgbRows{row.data(), 0};
  });
  if (!SameVerdict(full, CheckJPEG(bytes))) __builtin_trap();
  return 0;
}
