// SPDX-License-Identifier: GPL-3.0-or-later
// Pairing the records of two versions of one file by identity, not by
// position: modders insert, delete and reorder records, so a record's index
// says nothing about which record of the other version it is.
//
// The pairs are made in rounds, each with a key of its own (code and name,
// say) and each among the records that earlier rounds left unpaired. In a
// round, the records that share a key value are paired in file order when
// that value stands equally often on both sides (once and once, as a rule);
// otherwise they are all left to the next round, since which of them is which
// cannot be told by that key.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

struct TKeyPairing {
  // For each old record, the new record paired with it, or none (yet).
  std::vector<std::optional<std::size_t>> NewOf;
  // For each new record, the old record paired with it, or none (yet).
  std::vector<std::optional<std::size_t>> OldOf;

  TKeyPairing(std::size_t OldCount, std::size_t NewCount) : NewOf(OldCount), OldOf(NewCount) {}
};

namespace KeyPairingDetail {

// A hash for a round's key: anything std::hash takes, or a tuple of such.
template <typename T>
struct THash {
  std::size_t operator()(const T& Value) const { return std::hash<T>{}(Value); }
};
template <typename... T>
struct THash<std::tuple<T...>> {
  std::size_t operator()(const std::tuple<T...>& Value) const {
    std::size_t seed = 0;
    std::apply([&](const auto&... Part) { ((seed = Mix(seed, THash<std::decay_t<decltype(Part)>>{}(Part))), ...); },
               Value);
    return seed;
  }
  static std::size_t Mix(std::size_t Seed, std::size_t Hash) {
    // The golden-ratio constant, cut to the width of size_t where it is 32 bits.
    return Seed ^ (Hash + static_cast<std::size_t>(0x9E3779B97F4A7C15ULL) + (Seed << 6) + (Seed >> 2));
  }
};

}  // namespace KeyPairingDetail

// One round: OldKey(i) and NewKey(j) give a record's key value (anything
// with operator== and a std::hash, or a tuple of such), or std::nullopt for a
// record that has none this round. Linear in the records, as expected of a
// hash table: a round over tens of thousands of records costs about as much
// as reading them.
template <typename OldKeyOf, typename NewKeyOf>
void PairByKey(TKeyPairing& Pairing, OldKeyOf OldKey, NewKeyOf NewKey) {
  using TKey = typename decltype(OldKey(std::size_t{}))::value_type;
  constexpr std::size_t None = static_cast<std::size_t>(-1);
  // Each key value a group; per group how often it stands on each side.
  std::unordered_map<TKey, std::size_t, KeyPairingDetail::THash<TKey>> groupOf;
  groupOf.reserve(Pairing.NewOf.size() + Pairing.OldOf.size());
  std::vector<std::size_t> oldCount, newCount;
  std::vector<std::size_t> groupOfOld(Pairing.NewOf.size(), None), groupOfNew(Pairing.OldOf.size(), None);
  for (std::size_t i = 0; i < Pairing.NewOf.size(); ++i)
    if (!Pairing.NewOf[i])
      if (std::optional<TKey> key = OldKey(i)) {
        const auto [at, added] = groupOf.try_emplace(std::move(*key), oldCount.size());
        if (added) {
          oldCount.push_back(0);
          newCount.push_back(0);
        }
        ++oldCount[at->second];
        groupOfOld[i] = at->second;
      }
  for (std::size_t j = 0; j < Pairing.OldOf.size(); ++j)
    if (!Pairing.OldOf[j])
      if (std::optional<TKey> key = NewKey(j)) {
        // A value no old record has pairs nothing.
        const auto at = groupOf.find(*key);
        if (at == groupOf.end()) continue;
        ++newCount[at->second];
        groupOfNew[j] = at->second;
      }
  // The new records of each group in file order, one after the other; then
  // each old record, in file order, takes the next of its group's.
  std::vector<std::size_t> first(oldCount.size() + 1, 0);
  for (std::size_t g = 0; g < oldCount.size(); ++g) first[g + 1] = first[g] + newCount[g];
  std::vector<std::size_t> news(first.back()), taken(oldCount.size(), 0);
  for (std::size_t j = 0; j < groupOfNew.size(); ++j)
    if (groupOfNew[j] != None) news[first[groupOfNew[j]] + taken[groupOfNew[j]]++] = j;
  std::fill(taken.begin(), taken.end(), 0);
  for (std::size_t i = 0; i < groupOfOld.size(); ++i) {
    const std::size_t g = groupOfOld[i];
    if (g == None || oldCount[g] != newCount[g]) continue;
    const std::size_t j = news[first[g] + taken[g]++];
    Pairing.NewOf[i] = j;
    Pairing.OldOf[j] = i;
  }
}
