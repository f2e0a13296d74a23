// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/win/win32/WideText.h"

#include <climits>
#include <stdexcept>

// Both conversions ask the system twice, first without a buffer to learn the size, then to fill a
// string of exactly that size. Lengths are passed explicitly, so embedded zeros are converted like
// other characters and no terminator is counted.
int CheckedTextLength(std::size_t length) {
  if (length > static_cast<std::size_t>(INT_MAX)) throw std::length_error("text too long to convert");
  return static_cast<int>(length);
}

std::wstring WidenText(UINT codePage, std::string_view text) {
  // The system's call treats a length of zero as an error, so empty text returns before it.
  if (text.empty()) return {};
  const int size = CheckedTextLength(text.size());
  const int wide = MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0);
  std::wstring out(static_cast<std::size_t>(wide), L'\0');
  MultiByteToWideChar(codePage, 0, text.data(), size, out.data(), wide);
  return out;
}

std::string NarrowText(UINT codePage, std::wstring_view wide, DWORD flags, const char* fallback) {
  if (wide.empty()) return {};
  const int size = CheckedTextLength(wide.size());
  const int bytes = WideCharToMultiByte(codePage, flags, wide.data(), size, nullptr, 0, fallback, nullptr);
  std::string out(static_cast<std::size_t>(bytes), '\0');
  WideCharToMultiByte(codePage, flags, wide.data(), size, out.data(), bytes, fallback, nullptr);
  return out;
}
