// SPDX-License-Identifier: GPL-3.0-or-later
// Letter case as the Windows calls compare section, key and value names: only
// A-Z and a-z have a case; every other byte, code-page-932 bytes included,
// matches itself alone.
#pragma once

#include <cstddef>
#include <string_view>

inline constexpr char AsciiCaseDistance = 'a' - 'A';

constexpr bool IsUpperAscii(char C) { return C >= 'A' && C <= 'Z'; }
constexpr bool IsLowerAscii(char C) { return C >= 'a' && C <= 'z'; }
constexpr char LowerAscii(char C) { return IsUpperAscii(C) ? static_cast<char>(C + AsciiCaseDistance) : C; }
constexpr char UpperAscii(char C) { return IsLowerAscii(C) ? static_cast<char>(C - AsciiCaseDistance) : C; }

constexpr bool EqualsIgnoreAsciiCase(std::string_view A, std::string_view B) {
  if (A.size() != B.size()) return false;
  for (std::size_t i = 0; i < A.size(); ++i)
    if (LowerAscii(A[i]) != LowerAscii(B[i])) return false;
  return true;
}
