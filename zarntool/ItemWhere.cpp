// SPDX-License-Identifier: GPL-3.0-or-later
#include "zarntool/ItemWhere.h"

#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <utility>

#include "zarntool/ItemFields.h"

namespace {

using TOp = TItemCondition::TOp;

// Two-character operators first, so that "<=" is not read as "<" and "=5".
constexpr std::array<std::pair<std::string_view, TOp>, 6> Operators = {{
    {"<=", TOp::LessOrEqual},
    {">=", TOp::GreaterOrEqual},
    {"!=", TOp::NotEqual},
    {"=", TOp::Equal},
    {"<", TOp::Less},
    {">", TOp::Greater},
}};

// The fields every record has, beside the stats its layout stores.
std::optional<double> RecordField(std::string_view name, std::size_t index, const TItemInfo& item) {
  // Yields a value only for these four names. The index is not part of the record, so the caller
  // has to pass the record's position.
  if (name == "tech_level") return item.TechLevel;
  if (name == "code") return item.ItemCode;
  if (name == "icon") return item.IconNo;
  if (name == "index") return static_cast<double>(index);
  return std::nullopt;
}

// The loop binds by reference, so the pointer returned is to the shared list's own element, not to
// a copy.
const TItemField* StatsField(std::string_view name) {
  for (const TItemField& field : ItemStatsFields())
    if (field.Name.Text() == name) return &field;
  return nullptr;
}

// The index 0 and the blank record are mere fillers: whether RecordField yields a value depends on
// the name alone.
bool KnownField(std::string_view name) {
  return StatsField(name) != nullptr || RecordField(name, 0, TItemInfo{}).has_value();
}

// The first four names are spelled out by hand and have to match the ones RecordField answers to.
std::string FieldList() {
  std::string list = "tech_level, code, icon, index";
  for (const TItemField& field : ItemStatsFields()) list += ", " + std::string(field.Name.Text());
  return list;
}

}  // namespace

// Splits at the first operator character: "range>=5" gives the field "range" and the rest ">=5",
// then GreaterOrEqual and the number 5. Spaces are not trimmed, so "range >=5" asks for a field
// whose name ends in a space.
TResult<TItemCondition, std::string> ParseItemCondition(std::string_view Text) {
  const std::string quoted = "\"" + std::string(Text) + "\"";
  const std::size_t at = Text.find_first_of("<>=!");
  if (at == std::string_view::npos || at == 0)
    return Failed(quoted + " is not a condition (FIELD OP NUMBER, as in range>=5)");
  TItemCondition condition;
  condition.Field = std::string(Text.substr(0, at));
  if (!KnownField(condition.Field))
    return Failed(quoted + ": no field \"" + condition.Field + "\" (fields: " + FieldList() + ")");
  std::string_view rest = Text.substr(at);
  bool found = false;
  // The first spelling that fits wins. "!5" fits none and fails below; "=<5" is taken as "=", and
  // the "<5" left over fails as a number.
  for (const auto& [spelling, op] : Operators) {
    if (rest.starts_with(spelling)) {
      condition.Op = op;
      rest.remove_prefix(spelling.size());
      found = true;
      break;
    }
  }
  const char* end = rest.data() + rest.size();
  // from_chars ignores the locale and takes no leading space or plus sign. The test against end
  // refuses a tail as in "5x", and isfinite refuses "inf" and "nan", which from_chars accepts.
  const auto parsed = std::from_chars(rest.data(), end, condition.Number);
  if (!found || rest.empty() || parsed.ec != std::errc() || parsed.ptr != end || !std::isfinite(condition.Number))
    return Failed(quoted + " is not a condition (FIELD OP NUMBER with OP one of = != < <= > >=)");
  return condition;
}

bool ItemHolds(const TItemCondition& Condition, std::size_t Index, const TItemInfo& Item) {
  std::optional<double> value = RecordField(Condition.Field, Index, Item);
  if (!value) {
    const TItemField* field = StatsField(Condition.Field);
    // The layout is asked before the value is read: a stat that is not stored reads as 0, and
    // range=0 would otherwise pick records that have no range.
    if (field == nullptr || !field->StoredIn(ItemLayoutOf(Item.ItemCode))) return false;
    value = field->Get(Item);
  }
  // A 16-bit stat fits a double exactly, so = and != need no tolerance; a stat compared with 5.5
  // is simply never equal.
  switch (Condition.Op) {
    case TOp::Equal: return *value == Condition.Number;
    case TOp::NotEqual: return *value != Condition.Number;
    case TOp::Less: return *value < Condition.Number;
    case TOp::LessOrEqual: return *value <= Condition.Number;
    case TOp::Greater: return *value > Condition.Number;
    case TOp::GreaterOrEqual: return *value >= Condition.Number;
  }
  return false;
}
