// SPDX-License-Identifier: GPL-3.0-or-later
// The way an error goes up: TRY gives the value or returns the error from its
// caller unchanged, and nothing after a failure runs.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/Result.h"

namespace {

TReadResult<int> Number(bool ok, int value) {
  if (!ok) return ReadFailed(TErrorKind::CutShort, "short by " + std::to_string(value), "qel.dat");
  return value;
}

TReadStatus Check(bool ok) {
  if (!ok) return ReadFailed(TErrorKind::Malformed, "bad", "entry");
  return ReadDone();
}

TEST(Result, TryGivesTheValueOrPassesTheErrorUp) {
  std::vector<std::string> ran;
  const auto sum = [&](bool first, bool status, bool second) -> TReadResult<int> {
    const int a = TRY(Number(first, 2));
    ran.push_back("after first");
    TRY(Check(status));
    ran.push_back("after status");
    // Nested: the inner use's name does not shadow the outer one's.
    const int b = TRY(Number(second, TRY(Number(true, 3)) + 1));
    ran.push_back("after second");
    return a + b;
  };

  auto all = sum(true, true, true);
  ASSERT_TRUE(all);
  EXPECT_EQ(*all, 6);
  EXPECT_EQ(ran.size(), 3u);

  const struct {
    bool First, Status, Second;
    TErrorKind Kind;
    const char* Detail;
    const char* Path;
    std::size_t Ran;
  } failures[] = {
      {false, true, true, TErrorKind::CutShort, "short by 2", "qel.dat", 0},
      {true, false, true, TErrorKind::Malformed, "bad", "entry", 1},
      {true, true, false, TErrorKind::CutShort, "short by 4", "qel.dat", 2},
  };
  for (const auto& c : failures) {
    ran.clear();
    const auto result = sum(c.First, c.Status, c.Second);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.Error().Kind, c.Kind);
    EXPECT_EQ(result.Error().Detail, c.Detail);
    EXPECT_EQ(result.Error().Path, c.Path);
    EXPECT_EQ(ran.size(), c.Ran);
  }
}

TEST(Result, TryMovesFromATemporaryAndCopiesFromANamedResult) {
  const auto pass = [](TReadResult<std::unique_ptr<int>> in) -> TReadResult<std::unique_ptr<int>> {
    std::unique_ptr<int> owned = TRY(std::move(in));
    return owned;
  };
  auto moved = pass(std::make_unique<int>(7));
  ASSERT_TRUE(moved);
  EXPECT_EQ(**moved, 7);

  const auto copy = [](const TReadResult<std::string>& named) -> TReadResult<std::string> {
    std::string text = TRY(named);
    return text + "!";
  };
  const TReadResult<std::string> kept = std::string("kept");
  EXPECT_EQ(*copy(kept), "kept!");
  EXPECT_EQ(*kept, "kept");
}

}  // namespace
