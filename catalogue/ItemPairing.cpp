// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/ItemPairing.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>
#include <tuple>

TKeyPairing PairItems(const TArrayItemInfo& Old, const TArrayItemInfo& New) {
  TKeyPairing pairing(Old.size(), New.size());
  using TCodeName = std::optional<std::tuple<std::uint16_t, std::string_view>>;
  using TNameIcon = std::optional<std::tuple<std::string_view, std::uint16_t>>;
  using TCodeNumber = std::optional<std::tuple<std::uint16_t, std::size_t>>;
  PairByKey(
      pairing, [&](std::size_t I) { return TCodeName({Old[I].ItemCode, Old[I].Name}); },
      [&](std::size_t J) { return TCodeName({New[J].ItemCode, New[J].Name}); });
  PairByKey(
      pairing, [&](std::size_t I) { return TNameIcon({Old[I].Name, Old[I].IconNo}); },
      [&](std::size_t J) { return TNameIcon({New[J].Name, New[J].IconNo}); });
  PairByKey(
      pairing, [&](std::size_t I) { return TCodeNumber({Old[I].ItemCode, Old[I].IconNo}); },
      [&](std::size_t J) { return TCodeNumber({New[J].ItemCode, New[J].IconNo}); });
  PairByKey(
      pairing, [&](std::size_t I) { return TCodeNumber({Old[I].ItemCode, I}); },
      [&](std::size_t J) { return TCodeNumber({New[J].ItemCode, J}); });
  return pairing;
}

std::vector<bool> MovedPairs(const TKeyPairing& Pairing) {
  // A longest increasing run of new positions, taken in old order (patience
  // sorting, n log n): tails[k] is the old record that ends the best run of
  // length k + 1 found so far, before[i] the record before i in its run.
  std::vector<std::size_t> olds;
  for (std::size_t i = 0; i < Pairing.NewOf.size(); ++i)
    if (Pairing.NewOf[i]) olds.push_back(i);
  std::vector<std::size_t> tails;
  std::vector<std::optional<std::size_t>> before(Pairing.NewOf.size());
  for (const std::size_t i : olds) {
    const std::size_t position = *Pairing.NewOf[i];
    const auto at = std::lower_bound(tails.begin(), tails.end(), position,
                                     [&](std::size_t Tail, std::size_t P) { return *Pairing.NewOf[Tail] < P; });
    if (at != tails.begin()) before[i] = *(at - 1);
    if (at == tails.end())
      tails.push_back(i);
    else
      *at = i;
  }
  std::vector<bool> moved(Pairing.NewOf.size(), false);
  for (const std::size_t i : olds) moved[i] = true;
  for (std::optional<std::size_t> i = tails.empty() ? std::nullopt : std::optional(tails.back()); i; i = before[*i])
    moved[*i] = false;
  // A record that kept its index was not put anywhere, even when the run
  // that kept the order passes it by (records swapped around it).
  for (const std::size_t i : olds)
    if (*Pairing.NewOf[i] == i) moved[i] = false;
  return moved;
}
