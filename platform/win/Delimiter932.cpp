// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/win/CodePage932.h"

// Pure byte logic over IsLeadByte932, the same on every system: a path's last
// character is found by walking it from the start, because a 0x5C byte alone
// cannot tell whether it is a backslash or the second half of a character.

bool EndsWithDelimiter932(std::string_view text, char delimiter) {
  std::size_t lastStart = text.size();
  for (std::size_t i = 0; i < text.size(); ++i) {
    lastStart = i;
    if (IsLeadByte932(static_cast<unsigned char>(text[i])) && i + 1 < text.size()) ++i;
  }
  return lastStart + 1 == text.size() && text[lastStart] == delimiter;
}

std::string IncludeTrailingDelimiter932(std::string text, char delimiter) {
  if (!EndsWithDelimiter932(text, delimiter)) text.push_back(delimiter);
  return text;
}
