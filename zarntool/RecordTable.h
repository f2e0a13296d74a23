// SPDX-License-Identifier: GPL-3.0-or-later
// Records (report/Record.h) as zarntool's text and CSV tables, and a list of
// them in whichever format the run asks for.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "report/Record.h"
#include "zarntool/Output.h"

// The records as a table: the columns from Shape (any record of the output;
// it names the columns even when there are none), a record's cells in that
// order. A group's members are columns of their own; a list of records has
// no cell (the commands whose records hold one flatten it themselves).
TTable RecordsTable(const TRecord& Shape, const std::vector<TRecord>& Records);
// One cell's text for a value that fits in a cell.
std::string CellOf(const TRecordValue& Value);

// The records in the chosen format: the table (text and CSV) or a JSON array
// of one object per record. Every record has the fields of Shape in the same order.
void WriteRecords(std::ostream& Out, const TOutputOptions& Options, const TRecord& Shape,
                  const std::vector<TRecord>& Records);
// One record, as a JSON object (json) or through its own table (text, CSV).
void WriteRecord(std::ostream& Out, const TOutputOptions& Options, const TRecord& Record,
                 const std::function<TTable()>& Table);
