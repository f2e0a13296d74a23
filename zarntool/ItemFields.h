// An item record's fields under the names that zarntool's outputs use.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/ItemInfoManage.h"
#include "zarntool/JsonWriter.h"

struct TItemField {
  TJsonKey Name;  // as in the JSON's "stats"
  std::uint16_t (*Get)(const TItemInfo&);
  // The body layouts that store the field; others leave it 0.
  bool (*StoredIn)(TItemLayout);
};

// Every stats field, in the order the outputs list them.
const std::vector<TItemField>& ItemStatsFields();

// The category name ("engine" .. "misc") of a category 1..7.
const char* CategoryName(int category);
// The category that the assignment gives the item's code, or none.
std::optional<int> ItemCategory(const TItemInfo& item);
