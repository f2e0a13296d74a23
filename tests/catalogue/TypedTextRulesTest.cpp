// SPDX-License-Identifier: GPL-3.0-or-later
// The readers of typed text against the table of cases that the website's
// browser suite also passes (tests/rules/typed-text.json): a query, a bound
// and a name's fold read alike in every face.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "catalogue/DecimalNumber.h"
#include "catalogue/ItemQuery.h"
#include "catalogue/ItemTableModel.h"
#include "catalogue/ItemTableSort.h"
#include "catalogue/NameMatch.h"

namespace {

// Checks the readers of typed text against shared JSON cases. Each test loads one named table
// through Cases and gives every row's text to its reader. The trace holds that text, so a failure
// names its row. An empty table fails here, because a loop over no rows would otherwise pass
// without checking anything.
nlohmann::json Cases(const char* Table) {
  std::ifstream file(ZARN_RULES_DIR "/typed-text.json");
  EXPECT_TRUE(file) << ZARN_RULES_DIR "/typed-text.json";
  const nlohmann::json cases = nlohmann::json::parse(file).at(Table);
  EXPECT_FALSE(cases.empty());
  return cases;
}

const char* KindName(TItemQuery::TKind Kind) {
  switch (Kind) {
    case TItemQuery::TKind::Index: return "index";
    case TItemQuery::TKind::Code: return "code";
    case TItemQuery::TKind::Sprite: return "sprite";
    case TItemQuery::TKind::Name: return "name";
  }
  return "?";
}

TEST(TypedTextRules, QueriesReadAsTheTableSays) {
  for (const nlohmann::json& c : Cases("query")) {
    const std::string text = c.at("text");
    SCOPED_TRACE("'" + text + "'");
    const auto query = ParseItemQuery(text);
    const std::string kind = c.at("kind");
    // A refused text has no query behind the result, so the row ends here, before the dereferences
    // below.
    if (kind == "none") {
      EXPECT_FALSE(query.Ok());
      continue;
    }
    ASSERT_TRUE(query.Ok());
    EXPECT_EQ(KindName(query->Kind), kind);
    if (kind == "index" || kind == "code") {
      EXPECT_EQ(query->Number, c.at("number").get<std::uint64_t>());
    } else if (kind == "sprite") {
      EXPECT_EQ(query->Text, c.at("entry").get<std::string>());
    } else {
      EXPECT_EQ(query->Text, text);
    }
  }
}

TEST(TypedTextRules, BoundsReadAsTheTableSays) {
  for (const nlohmann::json& c : Cases("bound")) {
    const std::string text = c.at("text");
    SCOPED_TRACE("'" + text + "'");
    const auto bound = ParseFilterBound(text);
    // Only the presence of "malformed" or "empty" picks the branch; the value stored under the key
    // is not read.
    if (c.contains("malformed")) {
      EXPECT_FALSE(bound.Ok());
      EXPECT_FALSE(ReadDecimalNumber(text).has_value());
    } else if (c.contains("empty")) {
      ASSERT_TRUE(bound.Ok());
      // Two layers: the read succeeded, yet it holds no number. Empty input is thus told apart
      // from malformed input, which fails outright.
      EXPECT_FALSE(bound->has_value());
    } else {
      ASSERT_TRUE(bound.Ok());
      // An optional without a value never equals a double, so a missing bound fails here too.
      EXPECT_EQ(*bound, c.at("value").get<double>());
    }
  }
}

TEST(TypedTextRules, NamesFoldAsTheTableSays) {
  for (const nlohmann::json& c : Cases("fold")) {
    const std::string text = c.at("text");
    SCOPED_TRACE(text);
    EXPECT_EQ(FoldForMatch(text), c.at("folded").get<std::string>());
  }
}

}  // namespace
