// SPDX-License-Identifier: GPL-3.0-or-later
// Text whose encoding nobody declared: plain byte logic over the one UTF-8
// check, the same on every system.
#include "platform/win/Cp932OrUtf8.h"

#include "platform/win/CodePage932.h"
#include "platform/win/Utf8.h"

std::string Utf8OrCp932ToUtf8(std::string_view Text) {
  return IsWellFormedUtf8(Text) ? std::string(Text) : Cp932ToUtf8(Text);
}
