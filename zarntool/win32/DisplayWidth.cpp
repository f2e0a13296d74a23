// SPDX-License-Identifier: GPL-3.0-or-later
#include "zarntool/DisplayWidth.h"

#include <windows.h>

#include <string>

#include "platform/win/win32/WideText.h"

// A console under code page 932 gives a character as many columns as the code
// page has bytes for it: kana, kanji and full-width forms two, ASCII and
// half-width katakana one. A character outside the code page (written as one
// substitute) and a malformed UTF-8 sequence (U+FFFD) take one.
int DisplayWidth(const std::string& Utf8) {
  constexpr UINT ShiftJis = 932;
  const std::wstring wide = WidenText(CP_UTF8, Utf8);
  int width = 0;
  for (std::size_t i = 0; i < wide.size(); ++i) {
    if (IS_HIGH_SURROGATE(wide[i])) continue;  // its low half counts the pair once
    char bytes[2];
    BOOL substituted = FALSE;
    const int count = WideCharToMultiByte(ShiftJis, 0, &wide[i], 1, bytes, sizeof bytes, nullptr, &substituted);
    width += count == 2 && !substituted ? 2 : 1;
  }
  return width;
}
