// SPDX-License-Identifier: GPL-3.0-or-later
// One round of pairing records by a key.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "catalogue/KeyPairing.h"

namespace {

using TKeys = std::vector<std::optional<std::string>>;
using TPairs = std::vector<std::optional<std::size_t>>;

TKeyPairing Round(TKeyPairing Pairing, const TKeys& Olds, const TKeys& News) {
  PairByKey(Pairing, [&](std::size_t I) { return Olds[I]; }, [&](std::size_t J) { return News[J]; });
  return Pairing;
}

TEST(KeyPairing, PairsEqualKeysInFileOrderOnlyWhenTheyStandEquallyOften) {
  struct TCase {
    const char* What;
    TKeys Old, New;
    TPairs NewOf;  // expected, per old record
  } cases[] = {
      {"same order", {"a", "b"}, {"a", "b"}, {0, 1}},
      {"reordered", {"a", "b", "c"}, {"c", "a", "b"}, {1, 2, 0}},
      {"inserted at the start", {"a", "b"}, {"x", "a", "b"}, {1, 2}},
      {"removed", {"a", "b", "c"}, {"a", "c"}, {0, std::nullopt, 1}},
      {"twice on both sides: in file order", {"a", "d", "a"}, {"a", "a", "d"}, {0, 2, 1}},
      {"twice against once: left for the next round", {"a", "a", "b"}, {"a", "b"}, {std::nullopt, std::nullopt, 1}},
      {"no key this round", {std::nullopt, "b"}, {std::nullopt, "b"}, {std::nullopt, 1}},
      {"empty sides", {}, {}, {}},
  };
  for (const TCase& c : cases) {
    const TKeyPairing pairing = Round(TKeyPairing(c.Old.size(), c.New.size()), c.Old, c.New);
    EXPECT_EQ(pairing.NewOf, c.NewOf) << c.What;
    // Both directions always tell the same pairs.
    for (std::size_t i = 0; i < pairing.NewOf.size(); ++i)
      if (pairing.NewOf[i]) {
        EXPECT_EQ(pairing.OldOf[*pairing.NewOf[i]], i) << c.What;
      }
    std::size_t paired = 0;
    for (const auto& old : pairing.OldOf) paired += old.has_value();
    EXPECT_EQ(paired, static_cast<std::size_t>(std::count_if(c.NewOf.begin(), c.NewOf.end(),
                                                             [](const auto& p) { return p.has_value(); })))
        << c.What;
  }
}

TEST(KeyPairing, ALaterRoundSeesOnlyWhatEarlierRoundsLeft) {
  // Round one pairs "a"; the two "b" against one wait. Round two, by another
  // key, pairs one of them; old record 0 is not paired again although its
  // second key would match new record 1.
  TKeyPairing pairing = Round(TKeyPairing(3, 3), {"a", "b", "b"}, {"a", "b", "c"});
  EXPECT_EQ(pairing.NewOf, (TPairs{0, std::nullopt, std::nullopt}));
  pairing = Round(std::move(pairing), {"1", "2", "3"}, {"9", "1", "2"});
  EXPECT_EQ(pairing.NewOf, (TPairs{0, 2, std::nullopt}));
  EXPECT_EQ(pairing.OldOf, (TPairs{0, std::nullopt, 1}));
}

}  // namespace

// Enough keys that the round's table fills and its probes run into each other:
// every key still finds its own.
TEST(KeyPairing, ManyKeysEachFindTheirOwn) {
  constexpr std::size_t Count = 5000;
  TKeys olds, news;
  for (std::size_t i = 0; i < Count; ++i) olds.push_back("k" + std::to_string(i % (Count - 7)));
  for (std::size_t i = Count; i-- > 0;) news.push_back(olds[i]);
  const TKeyPairing pairing = Round(TKeyPairing(Count, Count), olds, news);
  for (std::size_t i = 0; i < Count; ++i) {
    // The first and last seven keys stand twice on each side: paired in file order.
    if (i < 7 || i >= Count - 7) continue;
    EXPECT_EQ(pairing.NewOf[i], Count - 1 - i) << i;
  }
  EXPECT_EQ(pairing.NewOf[0], Count - 1 - (Count - 7));
  EXPECT_EQ(pairing.NewOf[Count - 7], Count - 1);
}
