// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/HtmlText.h"

// Works in one pass over the input, so an ampersand it writes itself is not escaped again: a<b
// becomes a&lt;b.
std::string HtmlEscaped(std::string_view Text) {
  std::string out;
  out.reserve(Text.size());
  for (const char c : Text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}
