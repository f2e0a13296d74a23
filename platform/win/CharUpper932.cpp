// SPDX-License-Identifier: GPL-3.0-or-later
// Code page 932's lead bytes and upper-casing as the ANSI call does them:
// plain byte logic, shared by the stand-ins on POSIX and the browser's build
// (Windows has the real calls).
#include "platform/win/CharUpper932.h"

#include <cstdint>

#include "platform/win/AsciiCase.h"

namespace {

// The ANSI upper-casing call goes through Unicode, so the double-byte letters
// with an upper-case form in code page 932 change too: runs of lower-case
// codes and where their upper-case run starts.
struct TDoubleByteCaseRun {
  std::uint16_t firstLower;
  std::uint16_t lastLower;
  std::uint16_t firstUpper;
};
constexpr TDoubleByteCaseRun DoubleByteCaseRuns[] = {
    {0x8281, 0x829A, 0x8260},  // full-width a-z
    {0x83BF, 0x83D6, 0x839F},  // Greek
    {0x8470, 0x847E, 0x8440},  // Cyrillic, up to the gap at 0x847F
    {0x8480, 0x8491, 0x844F},  // Cyrillic after the gap
    {0xEEEF, 0xEEF8, 0x8754},  // small Roman numerals (NEC-selected IBM codes)
    {0xFA40, 0xFA49, 0x8754},  // small Roman numerals (IBM codes)
};
constexpr int BitsPerByte = 8;
constexpr std::uint16_t LowByteMask = 0xFF;

void UpperCaseDoubleByte(char* Pair) {
  const auto code = static_cast<std::uint16_t>(static_cast<unsigned char>(Pair[0]) << BitsPerByte |
                                               static_cast<unsigned char>(Pair[1]));
  for (const TDoubleByteCaseRun& run : DoubleByteCaseRuns) {
    if (code < run.firstLower || code > run.lastLower) continue;
    const auto upper = static_cast<std::uint16_t>(run.firstUpper + (code - run.firstLower));
    Pair[0] = static_cast<char>(upper >> BitsPerByte);
    Pair[1] = static_cast<char>(upper & LowByteMask);
    return;
  }
}

}  // namespace

bool IsLeadByte932(unsigned char Byte) { return (Byte >= 0x81 && Byte <= 0x9F) || (Byte >= 0xE0 && Byte <= 0xFC); }

void CharUpper932(char* Text, std::size_t Length) {
  for (std::size_t i = 0; i < Length; ++i) {
    const auto byte = static_cast<unsigned char>(Text[i]);
    if (IsLeadByte932(byte) && i + 1 < Length) {
      UpperCaseDoubleByte(Text + i);
      ++i;  // the second byte of a double-byte character is not a letter, whatever its value
    } else {
      Text[i] = UpperAscii(Text[i]);
    }
  }
}

std::string CharUpper932(std::string_view Text) {
  std::string result(Text);
  CharUpper932(result.data(), result.size());
  return result;
}

