// SPDX-License-Identifier: GPL-3.0-or-later
// An output described once: rows of named, typed fields, each with its null
// rule. The text and CSV tables and the JSON document are renderings of the
// same rows, so that no format can say what another does not.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <variant>
#include <vector>

#include "output/JsonWriter.h"
#include "zarntool/Output.h"

struct TRecordField;

// A field's value and its null rule:
// - TNoValue: JSON null, an empty cell;
// - TAbsent: no member at all in JSON, an empty cell (a stat the record's layout does not store);
// - a whole number; a text;
// - TLines: a JSON array of texts, one cell with the lines joined by " / ",
//   as the window's copy joins a two-line cell;
// - TNumbers: a JSON array of whole numbers, one cell with them separated by spaces;
// - TGroup: a JSON object of its own members, and in a table each member a
//   column of its own.
struct TNoValue {};
struct TAbsent {};
using TLines = std::vector<std::string>;
using TNumbers = std::vector<std::int64_t>;
struct TGroup {
  std::vector<TRecordField> Members;
};
using TRecordValue = std::variant<TNoValue, TAbsent, std::int64_t, std::string, TLines, TNumbers, TGroup>;

// Where a field is shown: a field that only a script needs (the window's cell
// texts of an item, say) is left out of the tables.
enum class TShownIn { Everywhere, JsonOnly };

struct TRecordField {
  std::string Name;
  TRecordValue Value;
  TShownIn In = TShownIn::Everywhere;
};
using TRecord = std::vector<TRecordField>;

// A whole number, or null when it equals the field's "none" value.
TRecordValue NumberOrNull(std::int64_t Value, std::int64_t None);

// One row as a JSON object, inside whatever the writer is writing.
void WriteRecordJson(TJsonWriter& Json, const TRecord& Row);
// The rows as a table: the columns from Shape (any row of the output; it
// names the columns even when there are no rows), a row's cells in that order.
TTable RecordsTable(const TRecord& Shape, const std::vector<TRecord>& Rows);

// The rows in the chosen format: the table (text and CSV) or a JSON array of
// one object per row. Every row has the fields of Shape in the same order.
void WriteRecords(std::ostream& Out, const TOutputOptions& Options, const TRecord& Shape, const std::vector<TRecord>& Rows);
