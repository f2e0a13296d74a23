// SPDX-License-Identifier: GPL-3.0-or-later
// Code page 932's lead bytes and upper-casing through the real ANSI calls.
#include "platform/win/CharUpper932.h"

#include <windows.h>

namespace {

constexpr UINT CodePage932 = 932;

}  // namespace

bool IsLeadByte932(unsigned char Byte) { return IsDBCSLeadByteEx(CodePage932, Byte) != FALSE; }

void CharUpper932(char* Text, std::size_t Length) {
  // The ANSI call works in the user's code page, 932 where the game runs.
  while (Length > 0) {
    const DWORD piece = Length > MAXDWORD ? MAXDWORD : static_cast<DWORD>(Length);
    CharUpperBuffA(Text, piece);
    Text += piece;
    Length -= piece;
  }
}

std::string CharUpper932(std::string_view Text) {
  std::string result(Text);
  CharUpper932(result.data(), result.size());
  return result;
}
