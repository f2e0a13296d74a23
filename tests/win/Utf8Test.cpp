// SPDX-License-Identifier: GPL-3.0-or-later
// The one UTF-8 encoder and the well-formedness check.
#include <gtest/gtest.h>

#include <string>

#include "platform/win/Utf8.h"

namespace {

// Holds AppendUtf8 to exact bytes at the edges of each sequence length, and IsWellFormedUtf8 to a
// table of good and bad strings. The last test then feeds the encoder's output for each scalar
// value to the checker, so it relies on the checker's own table passing. Replacement is U+FFFD in
// UTF-8, expected wherever the input is no scalar value.
const std::string Replacement = "\xEF\xBF\xBD";

TEST(Utf8, EncodesEachSequenceLengthAtItsEdges) {
  const struct {
    char32_t codePoint;
    std::string utf8;
  } cases[] = {
      {0x00, std::string(1, '\0')},
      {0x41, "A"},
      {0x7F, "\x7F"},
      {0x80, "\xC2\x80"},
      {0x7FF, "\xDF\xBF"},
      {0x800, "\xE0\xA0\x80"},
      {0x3042, "あ"},
      {0xD7FF, "\xED\x9F\xBF"},
      {0xE000, "\xEE\x80\x80"},
      {0xFFFD, Replacement},
      {0xFFFF, "\xEF\xBF\xBF"},
      {0x10000, "\xF0\x90\x80\x80"},
      {0x1F600, "\xF0\x9F\x98\x80"},
      {0x10FFFF, "\xF4\x8F\xBF\xBF"},
      // No scalar value: the result must stay well-formed.
      {0xD800, Replacement},
      {0xDFFF, Replacement},
      {0x110000, Replacement},
      {0xFFFFFFFF, Replacement},
  };
  for (const auto& c : cases) {
    // Starting from "x" shows that the encoder appends and leaves the text already there alone.
    std::string out = "x";
    AppendUtf8(out, c.codePoint);
    EXPECT_EQ(out, "x" + c.utf8) << std::hex << static_cast<unsigned long>(c.codePoint);
  }
}

TEST(Utf8, TellsWellFormedFromIllFormed) {
  // The three overlong cases all spell U+002F, which needs only one byte. The last literal is
  // split because "\xE3A" would be read as one longer hex escape.
  const struct {
    const char* description;
    std::string text;
    bool wellFormed;
  } cases[] = {
      {"empty", "", true},
      {"ASCII", "/home/me/games/Zarn/", true},
      {"Japanese", "試作エンジン", true},
      {"four bytes", "\xF0\x9F\x98\x80", true},
      {"last scalar value", "\xF4\x8F\xBF\xBF", true},
      {"stray continuation", "a\x80", false},
      {"code page 932 bytes", "\x83\x5C", false},
      {"0xFF", "\xFF", false},
      {"overlong two bytes", "\xC0\xAF", false},
      {"overlong three bytes", "\xE0\x80\xAF", false},
      {"overlong four bytes", "\xF0\x80\x80\xAF", false},
      {"surrogate", "\xED\xA0\x80", false},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", false},
      {"cut by the end", "ab\xE3\x81", false},
      {"lead without continuation", "\xE3" "A", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsWellFormedUtf8(c.text), c.wellFormed) << c.description;
}

TEST(Utf8, EveryScalarValueEncodesToAWellFormedSequenceOfItsLength) {
  for (char32_t codePoint = 0; codePoint < UnicodeEnd; ++codePoint) {
    // Surrogates come out as the replacement character, which the first table covers.
    if (codePoint >= SurrogateFirst && codePoint <= SurrogateLast) continue;
    std::string out;
    AppendUtf8(out, codePoint);
    // One byte carries 7 bits, two carry 11, three 16; all above needs four.
    const std::size_t expected = codePoint < 0x80 ? 1 : codePoint < 0x800 ? 2 : codePoint < 0x10000 ? 3 : 4;
    ASSERT_EQ(out.size(), expected) << std::hex << static_cast<unsigned long>(codePoint);
    ASSERT_TRUE(IsWellFormedUtf8(out)) << std::hex << static_cast<unsigned long>(codePoint);
  }
}

}  // namespace
