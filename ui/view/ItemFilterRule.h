// SPDX-License-Identifier: GPL-3.0-or-later
// What the window takes as a filter on a column, the same from the filter
// dialog and from --do filter:C:MIN:MAX: each bound read as every face reads a
// bound (ReadDecimalNumber), a minimum no greater than its maximum, and a
// column that holds numbers.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "catalogue/ItemTableModel.h"
#include "catalogue/ItemTableSort.h"
#include "data/Result.h"

// Whether a column of the item table can be filtered: every column but the
// name, whose texts hold no numbers to compare (a name such as "Mk.II 2"
// would pass or fail by an accident of its spelling).
bool ColumnTakesFilter(int Column);

// The filter these typed bounds ask for on Column: none when both are empty
// (every row); Malformed, with the reason for a person in the detail, when a
// bound is not a number, the minimum lies above the maximum, or the column
// takes no filter.
TResult<std::optional<TItemFilter>, TError> ReadItemFilter(int Column, std::string_view MinText,
                                                            std::string_view MaxText);
