// SPDX-License-Identifier: GPL-3.0-or-later
// The conditions of `items --where`: FIELD OP NUMBER, FIELD a stats field
// under its JSON name or tech_level, code, icon, index.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "catalogue/ItemInfoManage.h"
#include "data/Result.h"

struct TItemCondition {
  enum class TOp { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };
  std::string Field;  // as written
  TOp Op = TOp::Equal;
  double Number = 0;
};

// The condition a text states, or why it states none (in English, naming the text).
TResult<TItemCondition, std::string> ParseItemCondition(std::string_view Text);

// Whether the record at Index holds the condition. A record whose layout
// does not store the field does not, whatever the operator.
bool ItemHolds(const TItemCondition& Condition, std::size_t Index, const TItemInfo& Item);
