// SPDX-License-Identifier: GPL-3.0-or-later
// Sorting and filtering the item table by a column, by the numbers its
// cells' texts hold.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/ItemTableModel.h"
#include "data/Result.h"

// How a cell compares when its column is sorted: by the numbers in its text,
// in order ("3(60)" is 3, 60; "3.15s" is 3.15), or by its UTF-8 text (code
// point order) when it holds no digit; cells with numbers come first. Column
// 0 compares by the item's icon number.
struct TSortKey {
  bool HasNumbers = false;
  std::vector<double> Numbers;
  std::string Text;
  bool operator<(const TSortKey& Other) const;
};
TSortKey CellSortKey(const TItemTableRow& Row, int Column);
// Orders the rows by a column, stably, ascending or descending. A column
// outside the table leaves the rows as they are.
void SortItemTable(TItemTable& Table, int Column, bool Descending);

// Only the rows whose cell in Column holds a first number (the first of its
// sort key's numbers, so column 0 is the icon number) within Min..Max, both
// included; a missing bound does not limit. A cell without a number, such as
// the "Nothing" row's, never passes.
struct TItemFilter {
  int Column = 0;
  std::optional<double> Min;
  std::optional<double> Max;
  bool operator==(const TItemFilter&) const = default;
};
bool RowPassesFilter(const TItemTableRow& Row, const TItemFilter& Filter);
// A bound as a person types it: empty (none: no bound) or a number as
// ReadDecimalNumber reads it, surrounding spaces allowed; Malformed, the
// text quoted in the detail, for anything else.
TResult<std::optional<double>, TError> ParseFilterBound(std::string_view Text);
// Drops the rows that do not pass, keeping the order of the rest. A column
// outside the table leaves the rows as they are.
void FilterItemTable(TItemTable& Table, const TItemFilter& Filter);
