// SPDX-License-Identifier: GPL-3.0-or-later
// Name matching after NFKC normalisation and case folding.
#include <gtest/gtest.h>

#include "catalogue/NameMatch.h"
#include "platform/win/CodePage932.h"

namespace {

// Checks FoldForMatch on its own, then NameMatches with both sides in differing widths and case. A
// name reaches NameMatches as code-page-932 bytes and the query as UTF-8, so the second test
// converts the name first.
TEST(NameMatch, FoldsWidthAndCase) {
  struct TCase {
    const char* Utf8;
    const char* Folded;
  } cases[] = {
      {"ｿｰﾗｰ", "ソーラー"}, {"ﾊﾞｯﾃﾘｰ", "バッテリー"}, {"Mk.II", "mk.ii"},
      {"ＡＢＣ１２", "abc12"}, {"Straße", "strasse"},    {"", ""},
  };
  for (const TCase& c : cases) EXPECT_EQ(FoldForMatch(c.Utf8), c.Folded) << c.Utf8;
}

// The search runs one way: "Laser" is not found by "lasers", while an empty query matches.
TEST(NameMatch, AFoldedQueryIsLookedForInsideTheFoldedName) {
  struct TCase {
    const char* NameUtf8;
    const char* Query;
    bool Matches;
  } cases[] = {
      {"ソーラー", "ｿｰﾗｰ", true},        {"ｿｰﾗｰ", "ソーラー", true},    {"Laser Mk.II", "mk.ii", true},
      {"Laser Mk.II", "MK.II", true},    {"ＬＡＳＥＲ", "laser", true},  {"Laser", "lasers", false},
      {"ソーラー", "ﾒﾀﾝ", false},         {"ソーラー", "ー", true},        {"Laser", "", true},
      {"試作エンジン", "エンジン", true}, {"試作エンジン", "ｴﾝｼﾞﾝ", true}, {"Mk.I", "mk.ii", false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.NameUtf8) + " / " + c.Query);
    const std::string name = Utf8ToCp932(c.NameUtf8);
    // A '?' stands for a character lost in conversion, and the match below would then test a
    // damaged name.
    ASSERT_EQ(name.find('?'), std::string::npos) << "the name has a code-page-932 form";
    EXPECT_EQ(NameMatches(name, c.Query), c.Matches);
  }
}

}  // namespace
