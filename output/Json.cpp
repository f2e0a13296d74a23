// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/Json.h"

std::string JsonText(const TJson& Value, int Indent) {
  constexpr bool EnsureAscii = false;
  // The replace handler substitutes malformed UTF-8, where nlohmann's default would throw.
  return Value.dump(Indent, ' ', EnsureAscii, TJson::error_handler_t::replace);
}
