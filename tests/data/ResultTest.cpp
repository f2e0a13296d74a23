// SPDX-License-Identifier: GPL-3.0-or-later
// The way an error goes up: TRY gives the value or returns the error from its
// caller unchanged, and nothing after a failure runs.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/Result.h"

namespace {

// Two helpers fail on demand, one giving a value and one only a status, and a lambda chains them
// through TRY while logging each step it gets past. The log's length shows where a failure stopped
// the chain, and the error's fields show that it arrived unchanged. The second test puts a
// move-only value and a const named result through TRY.
TReadResult<int> Number(bool Ok, int Value) {
  if (!Ok) return ReadFailed(TErrorKind::CutShort, "short by " + std::to_string(Value), "qel.dat");
  return Value;
}

TReadStatus Check(bool Ok) {
  if (!Ok) return ReadFailed(TErrorKind::Malformed, "bad", "entry");
  return ReadDone();
}

TEST(Result, TryGivesTheValueOrPassesTheErrorUp) {
  std::vector<std::string> ran;
  const auto sum = [&](bool First, bool Status, bool Second) -> TReadResult<int> {
    const int a = TRY(Number(First, 2));
    ran.push_back("after first");
    TRY(Check(Status));
    ran.push_back("after status");
    // Nested: the inner use's name does not shadow the outer one's.
    const int b = TRY(Number(Second, TRY(Number(true, 3)) + 1));
    ran.push_back("after second");
    return a + b;
  };

  auto all = sum(true, true, true);
  ASSERT_TRUE(all);
  // 2 from the first call plus 4 from the nested one, which adds 1 to the inner 3.
  EXPECT_EQ(*all, 6);
  EXPECT_EQ(ran.size(), 3u);

  const struct {
    bool First, Status, Second;
    TErrorKind Kind;
    const char* Detail;
    const char* Path;
    // Steps logged before the failure. The last row fails with "short by 4" because the inner use
    // had already given its 3.
    std::size_t Ran;
  } failures[] = {
      {false, true, true, TErrorKind::CutShort, "short by 2", "qel.dat", 0},
      {true, false, true, TErrorKind::Malformed, "bad", "entry", 1},
      {true, true, false, TErrorKind::CutShort, "short by 4", "qel.dat", 2},
  };
  for (const auto& c : failures) {
    // The lambda logs by reference, so the last run's entries would be counted again.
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
  const auto pass = [](TReadResult<std::unique_ptr<int>> In) -> TReadResult<std::unique_ptr<int>> {
    // A unique_ptr cannot be copied, so this compiles only if the value is moved out.
    std::unique_ptr<int> owned = TRY(std::move(In));
    return owned;
  };
  auto moved = pass(std::make_unique<int>(7));
  ASSERT_TRUE(moved);
  EXPECT_EQ(**moved, 7);

  const auto copy = [](const TReadResult<std::string>& Named) -> TReadResult<std::string> {
    std::string text = TRY(Named);
    return text + "!";
  };
  const TReadResult<std::string> kept = std::string("kept");
  EXPECT_EQ(*copy(kept), "kept!");
  EXPECT_EQ(*kept, "kept");
}

}  // namespace
