// SPDX-License-Identifier: GPL-3.0-or-later
// Letter case as the Windows calls compare section, key and value names: only
// A-Z and a-z have a case; every other byte, code-page-932 bytes included,
// matches itself alone.
#pragma once

#include <cstddef>
#include <string_view>

inline constexpr char AsciiCaseDistance = 'a' - 'A';

constexpr bool IsUpperAscii(char c) { return c >= 'A' && c <= 'Z'; }
constexpr bool IsLowerAscii(char c) { return c >= 'a' && c <= 'z'; }
constexpr char LowerAscii(char c) { return IsUpperAscii(c) ? static_cast<char>(c + AsciiCaseDistance) : c; }
constexpr char UpperAscii(char c) { return IsLowerAscii(c) ? static_cast<char>(c - AsciiCaseDistance) : c; }

constexpr bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  return true;
}
