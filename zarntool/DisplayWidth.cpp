// SPDX-License-Identifier: GPL-3.0-or-later
#include "zarntool/DisplayWidth.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <cstdint>

namespace {

constexpr int WideColumns = 2;

}  // namespace

// Unicode's East Asian Width property: wide and full-width characters take two
// columns, everything else (half-width katakana among them) one.
int DisplayWidth(const std::string& Utf8) {
  int width = 0;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(Utf8.data());
  const auto length = static_cast<std::int32_t>(Utf8.size());
  for (std::int32_t i = 0; i < length;) {
    UChar32 c = 0;
    U8_NEXT(bytes, i, length, c);
    if (c < 0) c = 0xFFFD;
    const auto eastAsian = static_cast<UEastAsianWidth>(u_getIntPropertyValue(c, UCHAR_EAST_ASIAN_WIDTH));
    width += eastAsian == U_EA_WIDE || eastAsian == U_EA_FULLWIDTH ? WideColumns : 1;
  }
  return width;
}
