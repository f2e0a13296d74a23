// SPDX-License-Identifier: GPL-3.0-or-later
// The conditions of `items --where`: FIELD OP NUMBER, FIELD a stats field
// under its JSON name or tech_level, code, icon, index (the number the file
// stores), or a window's column title ("Cool Down": the quantity the window
// shows, as its filter reads it); or category=NAME.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "catalogue/ItemInfoManage.h"
#include "data/Result.h"

struct TItemCondition {
  enum class TOp { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };
  std::string Field;  // as written, without the spaces around it
  bool ByTitle = false;  // Field is a window's column title, not a JSON name
  TOp Op = TOp::Equal;
  double Number = 0;  // for "category": the category number 1..7
};

// The condition a text states, or why it states none (in English, naming the
// text). A JSON name is taken as written; any other FIELD is a column title,
// in any case ("cool down"), whose column shows a number (not Target, Type,
// Icon, W/S/C or Name). Spaces may stand around the operator; NUMBER is read by
// ReadDecimalNumber, as every face reads a bound. "category" takes = or !=
// and a category's name (engine .. misc, in any case) or number 1..7.
TReadResult<TItemCondition> ParseItemCondition(std::string_view Text);

// Whether the record at Index holds the condition. A record whose layout
// does not store the field does not, whatever the operator; nor does a
// record whose code no unit mounts, for a condition on its category; nor, for
// a title, one whose category's window has no such column.
bool ItemHolds(const TItemCondition& Condition, std::size_t Index, const TItemInfo& Item);

// The category a person names: 1..7 or engine, power, ... misc, folded as names are.
std::optional<int> CategoryNamed(std::string_view Text);
