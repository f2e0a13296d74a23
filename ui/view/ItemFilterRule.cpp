// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/view/ItemFilterRule.h"



namespace {

// A bound as the person typed it, for a reason: "5", "2.5e2".
std::string Quoted(std::string_view Text) {
  while (!Text.empty() && Text.front() == ' ') Text.remove_prefix(1);
  while (!Text.empty() && Text.back() == ' ') Text.remove_suffix(1);
  return std::string(Text);
}

}  // namespace

bool ColumnTakesFilter(int Column) { return Column >= 0 && Column != ItemNameColumn; }

// The checks run in a fixed order (column, minimum, maximum, then the pair), and the first that
// fails gives the reason, so two bad bounds are told one at a time.
TResult<std::optional<TItemFilter>, TError> ReadItemFilter(int Column, std::string_view MinText,
                                                            std::string_view MaxText) {
  if (!ColumnTakesFilter(Column))
    return ReadFailed(TErrorKind::Malformed, "the Name column holds no numbers to filter by");
  const auto min = ParseFilterBound(MinText);
  if (!min) return ReadFailed(TErrorKind::Malformed, "the minimum " + min.Error().Detail);
  const auto max = ParseFilterBound(MaxText);
  if (!max) return ReadFailed(TErrorKind::Malformed, "the maximum " + max.Error().Detail);
  // The outer star opens the result, the inner one the bound, so an open side skips the
  // comparison. Values are compared, not spellings: 30 to 2.5e2 is 30 to 250 and passes, as do
  // equal bounds.
  if (*min && *max && **min > **max)
    return ReadFailed(TErrorKind::Malformed, "the minimum " + Quoted(MinText) + " is above the maximum " +
                                                 Quoted(MaxText) + ", so no row could pass");
  // A success that holds no filter, which callers must tell apart from a failure.
  if (!*min && !*max) return std::optional<TItemFilter>();
  return std::optional<TItemFilter>(TItemFilter{Column, *min, *max});
}
