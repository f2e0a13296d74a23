// SPDX-License-Identifier: GPL-3.0-or-later
// The five rounds of pairing items, and which pairs count as moved.
#include <gtest/gtest.h>

#include "catalogue/ItemPairing.h"

namespace {

using TItemPairs = std::vector<std::optional<std::size_t>>;

TItemInfo PairItem(std::uint16_t Code, const char* Name, std::uint16_t Icon) {
  TItemInfo item;
  item.ItemCode = Code;
  item.Name = Name;
  item.IconNo = Icon;
  return item;
}

}  // namespace

TEST(ItemPairing, EachRoundPairsWhatTheEarlierOnesLeft) {
  const TArrayItemInfo before = {
      PairItem(4001, "Gun", 1),    // round 1: same code and name
      PairItem(4001, "Laser", 2),  // round 2: name and icon, another code
      PairItem(4003, "Old", 3),    // round 3: code and icon, renamed
      PairItem(4004, "Twin", 4),   // round 4: code and index, after round 1 left the twins
      PairItem(4004, "Twin", 4),   //   (twice here, once on the other side)
      PairItem(4005, "Gone", 5),   // removed
  };
  const TArrayItemInfo after = {
      PairItem(4001, "Gun", 1), PairItem(4002, "Laser", 2), PairItem(4003, "New", 3),
      PairItem(4004, "Twin", 9), PairItem(4006, "Added", 6), PairItem(4007, "Other", 7),
  };
  const TKeyPairing pairing = PairItems(before, after);
  EXPECT_EQ(pairing.NewOf, (TItemPairs{0, 1, 2, 3, std::nullopt, std::nullopt}));
  EXPECT_EQ(pairing.OldOf, (TItemPairs{0, 1, 2, 3, std::nullopt, std::nullopt}));
}

TEST(ItemPairing, OnlyThePairsPutElsewhereAreMoved) {
  auto moved = [](const TItemPairs& NewOf, std::size_t NewCount) {
    TKeyPairing pairing(NewOf.size(), NewCount);
    pairing.NewOf = NewOf;
    return MovedPairs(pairing);
  };
  EXPECT_EQ(moved({0, 1, 2}, 3), (std::vector<bool>{false, false, false}));
  // Everything shifted by an insertion, or closed up after a removal: nothing moved.
  EXPECT_EQ(moved({1, 2, 3}, 4), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(moved({0, std::nullopt, 1}, 2), (std::vector<bool>{false, false, false}));
  // The last record put first: it alone moved.
  EXPECT_EQ(moved({1, 2, 3, 0}, 4), (std::vector<bool>{false, false, false, true}));
  // Records swapped around one that stays: the one at its old index is no move,
  // although the longest run in order passes it by.
  EXPECT_EQ(moved({3, 4, 2, 0, 1}, 5), (std::vector<bool>{true, true, false, false, false}));
  EXPECT_EQ(moved({}, 0), (std::vector<bool>{}));
}
