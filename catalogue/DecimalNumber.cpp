// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/DecimalNumber.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

std::size_t CountDigits(std::string_view Text, std::size_t At) {
  std::size_t end = At;
  while (end < Text.size() && Text[end] >= '0' && Text[end] <= '9') ++end;
  return end - At;
}

// Whether the whole text has the shape [+-] digits [. digits] [(e|E) [+-] digits],
// with at least one digit before the exponent. from_chars alone would also
// take "inf", "nan" and hexadecimal floats in some formats, so the shape is
// checked first and from_chars only converts.
bool HasDecimalShape(std::string_view Text) {
  std::size_t at = 0;
  if (at < Text.size() && (Text[at] == '+' || Text[at] == '-')) ++at;
  std::size_t mantissa = CountDigits(Text, at);
  at += mantissa;
  if (at < Text.size() && Text[at] == '.') {
    ++at;
    const std::size_t fraction = CountDigits(Text, at);
    mantissa += fraction;
    at += fraction;
  }
  if (mantissa == 0) return false;
  if (at < Text.size() && (Text[at] == 'e' || Text[at] == 'E')) {
    ++at;
    if (at < Text.size() && (Text[at] == '+' || Text[at] == '-')) ++at;
    const std::size_t exponent = CountDigits(Text, at);
    if (exponent == 0) return false;
    at += exponent;
  }
  return at == Text.size();
}

}  // namespace

std::optional<double> ReadDecimalNumber(std::string_view Text) {
  if (!HasDecimalShape(Text)) return std::nullopt;
  // from_chars takes no leading '+'.
  if (Text.front() == '+') Text.remove_prefix(1);
  const std::optional<double> value = ConvertDecimalText(Text);
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

std::optional<double> ConvertDecimalText(std::string_view Text) {
  double value = 0;
#if defined(__cpp_lib_to_chars)
  const auto result = std::from_chars(Text.data(), Text.data() + Text.size(), value, std::chars_format::general);
  if (result.ec != std::errc() || result.ptr != Text.data() + Text.size()) return std::nullopt;
#else
  const std::string text(Text);
  char* end = nullptr;
  errno = 0;
  value = std::strtod(text.c_str(), &end);
  if (errno == ERANGE || end != text.c_str() + text.size()) return std::nullopt;
#endif
  return value;
}
