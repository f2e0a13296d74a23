// SPDX-License-Identifier: GPL-3.0-or-later
// An item record's fields under the names that zarntool's outputs use.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "catalogue/ItemInfoManage.h"
#include <string_view>

// A stats field of the item file's layout description.
struct TItemField {
  std::string_view Name;  // as in the JSON's "stats"
  const TItemBodyField* Field;

  std::uint16_t Get(const TItemInfo& Item) const { return Field->Get(Item); }
  // The body layouts that store the field; others leave it 0.
  bool StoredIn(TItemLayout Layout) const { return ItemBodyCarries(Layout, *Field); }
};

// Every stats field, in the order the outputs list them.
std::span<const TItemField> ItemStatsFields();

// The category name ("engine" .. "misc") of a category 1..7.
const char* CategoryName(int Category);
// The category that the assignment gives the item's code, or none.
std::optional<int> ItemCategory(const TItemInfo& Item);
