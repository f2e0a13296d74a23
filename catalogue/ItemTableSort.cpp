// SPDX-License-Identifier: GPL-3.0-or-later
// Sorting and filtering the item table by a column: numbers in the order they
// stand in the text, so "3(60)", "13/3/27" and "3.15s" compare as a reader
// would, and a filter reads the same first number the sort orders by.
#include "catalogue/ItemTableSort.h"

#include <algorithm>

#include "catalogue/DecimalNumber.h"
#include "platform/win/CodePage932.h"

namespace {

constexpr int IconColumnIndex = 0;  // every category's table starts with the icon

bool IsDigit(char C) { return C >= '0' && C <= '9'; }

// Every run of digits, with a fraction when a point and more digits follow.
std::vector<double> NumbersIn(std::string_view Text) {
  std::vector<double> numbers;
  std::size_t at = 0;
  while (at < Text.size()) {
    if (!IsDigit(Text[at])) {
      ++at;
      continue;
    }
    std::size_t end = at;
    while (end < Text.size() && IsDigit(Text[end])) ++end;
    if (end + 1 < Text.size() && Text[end] == '.' && IsDigit(Text[end + 1])) {
      end += 2;
      while (end < Text.size() && IsDigit(Text[end])) ++end;
    }
    // Out of a double's range (hundreds of digits) counts as 0.
    numbers.push_back(ConvertDecimalText(Text.substr(at, end - at)).value_or(0));
    at = end;
  }
  return numbers;
}

}  // namespace

bool TSortKey::operator<(const TSortKey& Other) const {
  if (HasNumbers != Other.HasNumbers) return HasNumbers;
  if (HasNumbers) return Numbers < Other.Numbers;
  // std::string compares its bytes as unsigned: UTF-8 byte order is code point order.
  return Text < Other.Text;
}

TSortKey CellSortKey(const TItemTableRow& Row, int Column) {
  TSortKey key;
  if (Column < 0 || static_cast<std::size_t>(Column) >= Row.Cells.size()) return key;
  const TItemTableCell& cell = Row.Cells[static_cast<std::size_t>(Column)];
  if (Column == IconColumnIndex && cell.Icon.Kind == TCellIconKind::Item) {
    key.HasNumbers = true;
    key.Numbers = {static_cast<double>(cell.Icon.Number)};
    return key;
  }
  key.Text = Cp932ToUtf8(cell.Text);
  key.Numbers = NumbersIn(key.Text);
  key.HasNumbers = !key.Numbers.empty();
  if (key.HasNumbers) key.Text.clear();
  return key;
}

void SortItemTable(TItemTable& Table, int Column, bool Descending) {
  if (Column < 0 || static_cast<std::size_t>(Column) >= Table.Titles.size()) return;
  // Keys once per row, then the rows follow their keys.
  std::vector<std::pair<TSortKey, std::size_t>> keys;
  keys.reserve(Table.Rows.size());
  for (std::size_t i = 0; i < Table.Rows.size(); ++i) keys.emplace_back(CellSortKey(Table.Rows[i], Column), i);
  std::stable_sort(keys.begin(), keys.end(), [Descending](const auto& A, const auto& B) {
    return Descending ? B.first < A.first : A.first < B.first;
  });
  std::vector<TItemTableRow> sorted;
  sorted.reserve(Table.Rows.size());
  for (const auto& key : keys) sorted.push_back(std::move(Table.Rows[key.second]));
  Table.Rows = std::move(sorted);
}

bool RowPassesFilter(const TItemTableRow& Row, const TItemFilter& Filter) {
  const TSortKey key = CellSortKey(Row, Filter.Column);
  if (!key.HasNumbers) return false;
  const double first = key.Numbers.front();
  return (!Filter.Min || first >= *Filter.Min) && (!Filter.Max || first <= *Filter.Max);
}

void FilterItemTable(TItemTable& Table, const TItemFilter& Filter) {
  if (Filter.Column < 0 || static_cast<std::size_t>(Filter.Column) >= Table.Titles.size()) return;
  std::erase_if(Table.Rows, [&](const TItemTableRow& Row) { return !RowPassesFilter(Row, Filter); });
}

TResult<std::optional<double>, TError> ParseFilterBound(std::string_view Text) {
  while (!Text.empty() && Text.front() == ' ') Text.remove_prefix(1);
  while (!Text.empty() && Text.back() == ' ') Text.remove_suffix(1);
  if (Text.empty()) return std::optional<double>();
  const std::optional<double> value = ReadDecimalNumber(Text);
  if (!value) return ReadFailed(TErrorKind::Malformed, "\"" + std::string(Text) + "\" is not a number");
  return value;
}
