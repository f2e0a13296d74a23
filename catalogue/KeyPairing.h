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

#include <cstddef>
#include <map>
#include <optional>
#include <utility>
#include <vector>

struct TKeyPairing {
  // For each old record, the new record paired with it, or none (yet).
  std::vector<std::optional<std::size_t>> NewOf;
  // For each new record, the old record paired with it, or none (yet).
  std::vector<std::optional<std::size_t>> OldOf;

  TKeyPairing(std::size_t oldCount, std::size_t newCount) : NewOf(oldCount), OldOf(newCount) {}
};

// One round: OldKey(i) and NewKey(j) give a record's key value (anything
// with operator<), or std::nullopt for a record that has none this round.
// Costs O((n + m) log(n + m)).
template <typename OldKeyOf, typename NewKeyOf>
void PairByKey(TKeyPairing& pairing, OldKeyOf OldKey, NewKeyOf NewKey) {
  using TKey = typename decltype(OldKey(std::size_t{}))::value_type;
  std::map<TKey, std::pair<std::vector<std::size_t>, std::vector<std::size_t>>> sides;
  for (std::size_t i = 0; i < pairing.NewOf.size(); ++i)
    if (!pairing.NewOf[i])
      if (std::optional<TKey> key = OldKey(i)) sides[std::move(*key)].first.push_back(i);
  for (std::size_t j = 0; j < pairing.OldOf.size(); ++j)
    if (!pairing.OldOf[j])
      if (std::optional<TKey> key = NewKey(j)) sides[std::move(*key)].second.push_back(j);
  for (const auto& [key, side] : sides) {
    const auto& [olds, news] = side;
    if (olds.size() != news.size()) continue;
    for (std::size_t k = 0; k < olds.size(); ++k) {
      pairing.NewOf[olds[k]] = news[k];
      pairing.OldOf[news[k]] = olds[k];
    }
  }
}
