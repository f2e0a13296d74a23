// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/ItemFields.h"

#include <array>
#include <utility>

namespace {

// Supplies the output names of stats fields and categories and finds an item's category by its
// code; the empty first name lets a category number index the table directly.
constexpr std::array<const char*, CategoryCount + 1> CategoryNames = {
    "", "engine", "power", "computer", "weapon", "armor", "sensor", "misc"};

template <std::size_t... I>
constexpr std::array<TItemField, sizeof...(I)> StatsFields(std::index_sequence<I...>) {
  return {TItemField{ItemStatFields[I].Name(), &ItemStatFields[I]}...};
}

}  // namespace

std::span<const TItemField> ItemStatsFields() {
  // Static storage keeps the returned span valid after the call.
  static constexpr auto fields = StatsFields(std::make_index_sequence<ItemStatFields.size()>());
  return fields;
}

const char* CategoryName(int Category) {
  // Numbers outside the range give empty text instead of reading beyond the table.
  return Category >= CategoryEngine && Category <= CategoryMisc ? CategoryNames[static_cast<std::size_t>(Category)]
                                                                : "";
}

std::optional<int> ItemCategory(const TItemInfo& Item) {
  const TItemAssignment* assignment = FindItemAssignment(Item.ItemCode);
  if (assignment == nullptr) return std::nullopt;
  return assignment->Category;
}
