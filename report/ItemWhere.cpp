// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/ItemWhere.h"

#include <array>
#include <optional>
#include <utility>

#include "catalogue/DecimalNumber.h"
#include "catalogue/NameMatch.h"
#include "report/ItemFields.h"
#include "report/StatDescriptions.h"

namespace {

using TOp = TItemCondition::TOp;

// Parses a typed condition such as range>=5 and tests items against it. ParseItemCondition decides
// whether the field is the category, a stored field or a column title, and ItemHolds follows that
// choice for each item. An item that has no value for the field fails the condition whatever the
// operator, so != leaves it out too. Malformed conditions come back as BadQuery with words on what
// is accepted.
constexpr std::string_view CategoryField = "category";
constexpr std::string_view Spaces = " \t";

// Two-character operators first, so that "<=" is not read as "<" and "=5".
constexpr std::array<std::pair<std::string_view, TOp>, 6> Operators = {{
    {"<=", TOp::LessOrEqual},
    {">=", TOp::GreaterOrEqual},
    {"!=", TOp::NotEqual},
    {"=", TOp::Equal},
    {"<", TOp::Less},
    {">", TOp::Greater},
}};

std::string_view Trimmed(std::string_view Text) {
  const std::size_t first = Text.find_first_not_of(Spaces);
  // Text of nothing but spaces must leave here, as there is no first position to cut from.
  if (first == std::string_view::npos) return {};
  return Text.substr(first, Text.find_last_not_of(Spaces) - first + 1);
}

// The fields every record has, beside the stats its layout stores.
std::optional<double> RecordField(std::string_view Name, std::size_t Index, const TItemInfo& Item) {
  if (Name == "tech_level") return Item.TechLevel;
  if (Name == "code") return Item.ItemCode;
  if (Name == "icon") return Item.IconNo;
  if (Name == "index") return static_cast<double>(Index);
  return std::nullopt;
}

const TItemField* StatsField(std::string_view Name) {
  for (const TItemField& field : ItemStatsFields())
    if (field.Name == Name) return &field;
  return nullptr;
}

// Index 0 and the blank item are placeholders: only whether RecordField answers matters, not the
// value.
bool KnownField(std::string_view Name) {
  return StatsField(Name) != nullptr || RecordField(Name, 0, TItemInfo{}).has_value();
}

std::string FieldList() {
  std::string list = "category, tech_level, code, icon, index";
  for (const TItemField& field : ItemStatsFields()) list += ", " + std::string(field.Name);
  list += "; or a column title:";
  // Lists just the titles that ParseItemCondition would accept; a list still ending in ':' marks
  // the first title, which takes no comma.
  for (const std::string& title : StatColumnNames())
    if (TitleHasQuantity(title)) list += (list.back() == ':' ? " '" : ", '") + title + "'";
  return list;
}

std::string CategoryList() {
  std::string list = "1 to 7, or";
  for (int category = CategoryEngine; category <= CategoryMisc; ++category)
    list += std::string(category == CategoryEngine ? " " : ", ") + CategoryName(category);
  return list;
}

// Equality is exact, with no tolerance for rounding.
bool Compare(double Value, TOp Op, double Number) {
  switch (Op) {
    case TOp::Equal: return Value == Number;
    case TOp::NotEqual: return Value != Number;
    case TOp::Less: return Value < Number;
    case TOp::LessOrEqual: return Value <= Number;
    case TOp::Greater: return Value > Number;
    case TOp::GreaterOrEqual: return Value >= Number;
  }
  return false;
}

// What a malformed condition says, in English: the condition as typed and what is expected.
TFailed<TError> BadCondition(std::string Words) { return ReadFailed(TErrorKind::BadQuery, std::move(Words)); }

}  // namespace

std::optional<int> CategoryNamed(std::string_view Text) {
  // Folded as names are, so that MISC and full-width ｍｉｓｃ name the category too.
  const std::string folded = FoldForMatch(Text);
  // Trying only the real categories keeps "0" and empty text from matching the empty name at the
  // front of the name table.
  for (int category = CategoryEngine; category <= CategoryMisc; ++category)
    if (folded == std::to_string(category) || folded == CategoryName(category)) return category;
  return std::nullopt;
}

TReadResult<TItemCondition> ParseItemCondition(std::string_view Text) {
  const std::string quoted = "\"" + std::string(Text) + "\"";
  // The first operator character ends the field: "range >= 5" splits at 6 into "range" and ">= 5",
  // and the operator's removal leaves "5". Without such a character the field stays empty and
  // fails below.
  const std::size_t at = Text.find_first_of("<>=!");
  const std::string_view field = at == std::string_view::npos ? std::string_view() : Trimmed(Text.substr(0, at));
  if (field.empty()) return BadCondition(quoted + " is not a condition (FIELD OP NUMBER, as in range>=5)");
  TItemCondition condition;
  condition.Field = std::string(field);
  // Stored names are tried before titles, so a word that is both means the stored number.
  if (field != CategoryField && !KnownField(field)) {
    if (!IsStatTitle(field))
      return BadCondition(quoted + ": no field \"" + condition.Field + "\" (fields: " + FieldList() + ")");
    if (!TitleHasQuantity(field))
      return BadCondition(quoted + ": the column \"" + condition.Field +
                    "\" shows no number to compare (name its stored number instead: " + FieldList() + ")");
    condition.ByTitle = true;
  }
  // A lone "!" matches no spelling and leaves found false; the checks below then report it.
  std::string_view rest = Text.substr(at);
  bool found = false;
  for (const auto& [spelling, op] : Operators) {
    if (rest.starts_with(spelling)) {
      condition.Op = op;
      rest.remove_prefix(spelling.size());
      found = true;
      break;
    }
  }
  rest = Trimmed(rest);
  if (field == CategoryField) {
    const std::optional<int> category = CategoryNamed(rest);
    // Categories have no useful order, so only = and != are accepted.
    if (!found || (condition.Op != TOp::Equal && condition.Op != TOp::NotEqual) || !category)
      return BadCondition(quoted + " is not a condition (category=NAME or category!=NAME, NAME " + CategoryList() + ")");
    // The name is kept as its number, so category=weapon stores 4 and compares like any other
    // field.
    condition.Number = *category;
    return condition;
  }
  const std::optional<double> number = ReadDecimalNumber(rest);
  if (!found || !number)
    return BadCondition(quoted + " is not a condition (FIELD OP NUMBER with OP one of = != < <= > >= and a decimal NUMBER)");
  condition.Number = *number;
  return condition;
}

bool ItemHolds(const TItemCondition& Condition, std::size_t Index, const TItemInfo& Item) {
  if (Condition.Field == CategoryField) {
    const std::optional<int> category = ItemCategory(Item);
    return category && Compare(*category, Condition.Op, Condition.Number);
  }
  if (Condition.ByTitle) {
    const std::optional<int> category = ItemCategory(Item);
    // The title is looked up in the item's own category, so items of a category without that
    // column never hold.
    const TStatDescription* stat = category ? StatTitled(*category, Condition.Field) : nullptr;
    // Compares the quantity as shown: a cool_down stored as 475 counts as 4.75 under the title
    // Cool Down.
    const std::optional<double> shown = stat != nullptr ? ShownQuantity(*stat, Item) : std::nullopt;
    return shown && Compare(*shown, Condition.Op, Condition.Number);
  }
  std::optional<double> value = RecordField(Condition.Field, Index, Item);
  if (!value) {
    const TItemField* field = StatsField(Condition.Field);
    // A field the layout does not store reads as 0, so without this test range<5 would match items
    // that have no range at all.
    if (field == nullptr || !field->StoredIn(ItemLayoutOf(Item.ItemCode))) return false;
    value = field->Get(Item);
  }
  return Compare(*value, Condition.Op, Condition.Number);
}
