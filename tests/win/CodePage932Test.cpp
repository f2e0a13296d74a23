// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "platform/win/CharUpper932.h"
#include "platform/win/CodePage932.h"
#include "platform/win/Cp932OrUtf8.h"
#include "platform/win/Utf8.h"

namespace {

struct TConversionCase {
  const char* description;
  std::string cp932;
  std::string utf8;
};

// Both directions must agree on every well-formed case.
TEST(CodePage932, ConvertsKnownBytesBothWays) {
  const TConversionCase cases[] = {
      {"katakana word", "\x83\x71\x83\x85\x81\x5B\x83\x7D\x83\x6D\x83\x43\x83\x68", "ヒューマノイド"},
      {"backslash stays a backslash", "C:\\Games\\Zarn", "C:\\Games\\Zarn"},
      {"tilde stays a tilde", "~a", "~a"},
      {"second byte 0x5C", "\x83\x5C", "ソ"},
      {"half-width katakana", "\xB1\xB2", "ｱｲ"},
      {"kanji", "\x83\x66\x81\x5B\x83\x5E\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xAA\x8C\xA9\x82\xC2\x82\xA9\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81\x42",
       "データファイルが見つかりません。"},
      {"NEC special", "\x87\x40", "①"},
      {"wave dash as Windows maps it", "\x81\x60", "～"},
      {"full-width backslash", "\x81\x5F", "＼"},
      {"minus sign as Windows maps it", "\x81\x7C", "－"},
      {"parallel as Windows maps it", "\x81\x61", "∥"},
      {"horizontal bar", "\x81\x5C", "―"},
      {"small Roman one in its preferred (IBM) code", "\xFA\x40", "ⅰ"},
      {"empty", "", ""},
  };
  for (const TConversionCase& c : cases) {
    EXPECT_EQ(Cp932ToUtf8(c.cp932), c.utf8) << c.description;
    EXPECT_EQ(Utf8ToCp932(c.utf8), c.cp932) << c.description;
  }
}

TEST(CodePage932, InvalidBytesBecomeReplacementAndDecodingGoesOn) {
  const struct {
    const char* description;
    std::string cp932;
    std::string utf8;
  } cases[] = {
      {"0xFF alone", "\xFF", "\xEF\xBF\xBD"},
      {"0xFF between letters", "a\xFF" "b", "a\xEF\xBF\xBD" "b"},
      {"lead byte cut by the end", "ab\x83", "ab\xEF\xBF\xBD"},
      {"lead byte before a byte that cannot follow it", "\x83\x20z", "\xEF\xBF\xBD z"},
      {"two invalid bytes, two replacements", "\xFF\xFF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"invalid then valid double byte", "\xFF\x83\x5C", "\xEF\xBF\xBD\xE3\x82\xBD"},
  };
  for (const auto& c : cases) EXPECT_EQ(Cp932ToUtf8(c.cp932), c.utf8) << c.description;
}

TEST(CodePage932, Utf8WithoutCp932FormBecomesQuestionMark) {
  EXPECT_EQ(Utf8ToCp932("a\xF0\x9F\x98\x80" "b"), "a?b");  // emoji: no code-page-932 form
  EXPECT_EQ(Utf8ToCp932("a\xC3\xA9" "b"), "a?b");          // e-acute: none either
  EXPECT_EQ(Utf8ToCp932("a\xFF" "b"), "a?b");              // not UTF-8 at all
  EXPECT_EQ(Utf8ToCp932("a\xE3\x82"), "a?");               // cut sequence
  // No look-alikes either: above all no yen sign that would become a backslash.
  EXPECT_EQ(Utf8ToCp932("\xC2\xA5"), "?");       // yen sign
  EXPECT_EQ(Utf8ToCp932("\xE3\x80\x9C"), "?");  // the JIS wave dash (Windows has the full-width tilde)
}

TEST(CodePage932, CharUpperLeavesSecondBytesAlone) {
  const struct {
    std::string in;
    std::string out;
  } cases[] = {
      {"item-12.xpf", "ITEM-12.XPF"},
      {"AbZz09{}", "ABZZ09{}"},
      {"\x83\x61x", "\x83\x61X"},        // 0x61 as a second byte is not 'a'
      {"\x82\x70q", "\x82\x70Q"},        // 0x70 likewise
      {"a\x83", "A\x83"},                // a lone lead byte at the end is kept
      {"\xB1" "a", "\xB1" "A"},          // half-width katakana is single-byte
      {"\xE0\x7A" "z", "\xE0\x7A" "Z"},  // lead byte of the upper range
  };
  for (const auto& c : cases) EXPECT_EQ(CharUpper932(c.in), c.out) << c.in;
}

// The real call upper-cases through Unicode, so double-byte letters change too;
// their neighbours without a case stay.
TEST(CodePage932, CharUpperAlsoUpperCasesDoubleByteLetters) {
  const struct {
    const char* description;
    std::string in;
    std::string out;
  } cases[] = {
      {"full-width a and z", "\x82\x81\x82\x9A", "\x82\x60\x82\x79"},
      {"full-width upper case stays", "\x82\x60", "\x82\x60"},
      {"Greek alpha and omega", "\x83\xBF\x83\xD6", "\x83\x9F\x83\xB6"},
      {"Cyrillic a, yo, n", "\x84\x70\x84\x76\x84\x7E", "\x84\x40\x84\x46\x84\x4E"},
      {"Cyrillic o and ya after the gap", "\x84\x80\x84\x91", "\x84\x4F\x84\x60"},
      {"small Roman one, IBM code", "\xFA\x40", "\x87\x54"},
      {"small Roman ten, NEC-selected code", "\xEE\xF8", "\x87\x5D"},
      {"full-width digit has no case", "\x82\x4F", "\x82\x4F"},
      {"hiragana has no case", "\x82\xA0", "\x82\xA0"},
      {"mixed with single bytes", "a\x82\x81-b", "A\x82\x60-B"},
  };
  for (const auto& c : cases) EXPECT_EQ(CharUpper932(c.in), c.out) << c.description;
}

TEST(CodePage932, LeadByteRanges) {
  for (int byte = 0; byte < 256; ++byte) {
    const bool expected = (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
    EXPECT_EQ(IsLeadByte932(static_cast<unsigned char>(byte)), expected) << byte;
  }
}

// A settings file's value may be either encoding; the guess must not take a
// code-page-932 name for UTF-8 nor the other way round.
TEST(CodePage932, TextOfEitherEncodingBecomesUtf8) {
  const struct {
    const char* description;
    std::string text;
    bool validUtf8;
    std::string utf8;
  } cases[] = {
      {"ASCII", "C:\\Games\\Zarn", true, "C:\\Games\\Zarn"},
      {"empty", "", true, ""},
      {"UTF-8 Japanese", "/g/\xE3\x82\xB2\xE3\x83\xBC\xE3\x83\xA0" "2", true, "/g/ゲーム2"},
      {"UTF-8 outside code page 932", "Zarn \xE2\x80\x93 \xC3\xA9t\xC3\xA9", true, "Zarn – été"},
      {"UTF-8 four bytes", "\xF0\x9F\x98\x80", true, "\xF0\x9F\x98\x80"},
      {"cp932 ending in a 0x5C second byte", "C:\\\x83\x5C\x83\x74\x83\x67\x95\x5C", false, "C:\\ソフト表"},
      {"cp932 half-width katakana", "\xB1\xB2", false, "ｱｲ"},
      {"cp932 that starts like UTF-8", "\xE3\x82\x5C", false, Cp932ToUtf8("\xE3\x82") + "\\"},
      {"overlong slash is not UTF-8", "\xC0\xAF", false, Cp932ToUtf8("\xC0\xAF")},
      {"overlong three bytes", "\xE0\x80\xAF", false, Cp932ToUtf8("\xE0\x80\xAF")},
      {"surrogate is not UTF-8", "\xED\xA0\x80", false, Cp932ToUtf8("\xED\xA0\x80")},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", false, Cp932ToUtf8("\xF4\x90\x80\x80")},
      {"cut sequence", "a\xE3\x82", false, Cp932ToUtf8("a\xE3\x82")},
      {"stray continuation", "\x80", false, Cp932ToUtf8("\x80")},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsWellFormedUtf8(c.text), c.validUtf8) << c.description;
    EXPECT_EQ(Utf8OrCp932ToUtf8(c.text), c.utf8) << c.description;
    EXPECT_TRUE(IsWellFormedUtf8(Utf8OrCp932ToUtf8(c.text))) << c.description;
  }
}

}  // namespace
