// SPDX-License-Identifier: GPL-3.0-or-later
// Names compared the way the Windows calls compare them: only A-Z and a-z fold.
#include <gtest/gtest.h>

#include <string_view>

#include "platform/win/AsciiCase.h"

namespace {

TEST(AsciiCase, OnlyLettersFold) {
  const struct {
    std::string_view a, b;
    bool equal;
  } cases[] = {
      {"Path", "PATH", true},
      {"zarndir", "ZarnDir", true},
      {"", "", true},
      {"Path", "Pat", false},
      {"Path", "Bath", false},
      // Pairs 0x20 apart that are not letters must not match.
      {"@", "`", false},
      {"[", "{", false},
      {"^", "~", false},
      // Bytes beyond ASCII (code page 932, Latin-1) have no case here.
      {"\xC1", "\xE1", false},
      {"\x82\xA0", "\x82\xA0", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EqualsIgnoreAsciiCase(c.a, c.b), c.equal) << c.a << " / " << c.b;
    EXPECT_EQ(EqualsIgnoreAsciiCase(c.b, c.a), c.equal) << c.b << " / " << c.a;
  }
}

TEST(AsciiCase, EveryByteMapsAsTheWindowsCallsDo) {
  for (int value = 0; value < 256; ++value) {
    const auto c = static_cast<char>(value);
    const bool upper = value >= 'A' && value <= 'Z', lower = value >= 'a' && value <= 'z';
    EXPECT_EQ(LowerAscii(c), upper ? static_cast<char>(value + 32) : c) << value;
    EXPECT_EQ(UpperAscii(c), lower ? static_cast<char>(value - 32) : c) << value;
  }
}

}  // namespace
