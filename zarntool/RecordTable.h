// SPDX-License-Identifier: GPL-3.0-or-later
// The one renderer of records (report/Record.h) in zarntool's three formats:
// JSON from the fields' names and values, CSV and text as tables whose
// columns are the fields shown in each (a group's members columns of their
// own), under their names in CSV and their titles in text.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "report/Record.h"
#include "zarntool/Output.h"

// The rows as a table in Format (Text or Csv). CSV: the columns of Shape
// (any row of the output, or one that has every column a row may have: it
// names them even when there are no rows), each row's cells under the
// column of the same name. Text: a block per number of the rows' Block
// field, in ascending order (rows without one last), rows in their order
// within it, each block with the columns of its own first row (of Shape when
// there are no rows).
std::vector<TTable> RecordTables(const TRecord& Shape, const std::vector<TRecord>& Rows, TFormat Format);
// One cell's text for a value that fits in a cell.
std::string CellOf(const TRecordValue& Value);

// The records in the chosen format: a JSON array of one object per record,
// or the records as the table's rows.
void WriteRecords(std::ostream& Out, const TOutputOptions& Options, const TRecord& Shape,
                  const std::vector<TRecord>& Records);
// A document whose JSON is not its table's rows (one record that holds
// lists, say): Json for json, Rows as the table for text and CSV.
void WriteRecords(std::ostream& Out, const TOutputOptions& Options, const std::function<TJson()>& Json,
                  const TRecord& Shape, const std::vector<TRecord>& Rows);
