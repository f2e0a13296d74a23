// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/win/win32/WideText.h"

#include <climits>
#include <stdexcept>

// Converts text between a code page and UTF-16 with two system calls each way: the first, given no
// buffer, returns the size needed, and the second fills a string of that size. The calls count in
// int, so a longer text throws here instead of being cut by the cast.
int CheckedTextLength(std::size_t Length) {
  if (Length > static_cast<std::size_t>(INT_MAX)) throw std::length_error("text too long to convert");
  return static_cast<int>(Length);
}

std::wstring WidenText(UINT CodePage, std::string_view Text) {
  // The system calls treat a length of 0 as an error, so empty text is answered before reaching
  // them.
  if (Text.empty()) return {};
  const int size = CheckedTextLength(Text.size());
  const int wide = MultiByteToWideChar(CodePage, 0, Text.data(), size, nullptr, 0);
  std::wstring out(static_cast<std::size_t>(wide), L'\0');
  MultiByteToWideChar(CodePage, 0, Text.data(), size, out.data(), wide);
  return out;
}

std::string NarrowText(UINT CodePage, std::wstring_view Wide, DWORD Flags, const char* Fallback) {
  if (Wide.empty()) return {};
  const int size = CheckedTextLength(Wide.size());
  const int bytes = WideCharToMultiByte(CodePage, Flags, Wide.data(), size, nullptr, 0, Fallback, nullptr);
  std::string out(static_cast<std::size_t>(bytes), '\0');
  WideCharToMultiByte(CodePage, Flags, Wide.data(), size, out.data(), bytes, Fallback, nullptr);
  return out;
}
