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

// A field's value: null (JSON null, an empty cell), a whole number, a text,
// or lines of text (a JSON array; one cell with the lines joined by " / ",
// as the window's copy joins a two-line cell).
using TNoValue = std::monostate;
using TLines = std::vector<std::string>;
using TRecordValue = std::variant<TNoValue, std::int64_t, std::string, TLines>;

struct TRecordField {
  TJsonKey Name;
  TRecordValue Value;
};
using TRecord = std::vector<TRecordField>;

// A whole number, or null when it equals the field's "none" value.
TRecordValue NumberOrNull(std::int64_t Value, std::int64_t None);

// The rows in the chosen format: a table whose columns are the fields' names
// (text and CSV), or a JSON array of one object per row. Every row has the
// same fields in the same order.
void WriteRecords(std::ostream& Out, const TOutputOptions& Options, const std::vector<TRecord>& Rows);
