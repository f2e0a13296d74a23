// SPDX-License-Identifier: GPL-3.0-or-later
// The three output formats: aligned text for a person, RFC 4180 CSV for a
// spreadsheet, one JSON document for a script. Every text is UTF-8 by now.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "output/Json.h"

// Sarif: check's alone (zarntool/SarifLog.h); the other commands refuse it.
enum class TFormat { Text, Csv, Json, Sarif };

struct TOutputOptions {
  TFormat Format = TFormat::Text;
  bool Bom = false;  // CSV only: a UTF-8 byte-order mark first
};

// A table for the text and CSV formats: a header row and rows of as many cells.
struct TTable {
  std::vector<std::string> Columns;
  std::vector<std::vector<std::string>> Rows;
  // Text only: a key per row (none: one block). Each run of rows with the
  // same key is a block of its own, with its own header and widths after a
  // blank line, so that the categories' different columns do not all stand
  // side by side in one row.
  std::vector<std::string> Blocks;
};

// A command's result in the chosen format: the table for text and CSV, one
// compact JSON document (and a line end) for json. Only the one asked for is
// made. textTable, when given, stands in for table in the text format: the
// window's titles and names for a person, where CSV keeps its fixed columns.
void WriteResult(std::ostream& Out, const TOutputOptions& Options, const std::function<TTable()>& Table,
                 const std::function<TJson()>& Json, const std::function<TTable()>& TextTable = {});
// A command's report of what it did: one line for text and CSV, the JSON
// document for json.
void WriteReport(std::ostream& Out, const TOutputOptions& Options, const std::string& Line,
                 const std::function<TJson()>& Json);
// Text leaves out the columns that are empty in every row, so that a row fits
// a terminal where it can; CSV keeps every column.
void WriteTable(std::ostream& Out, const TTable& Table, const TOutputOptions& Options);
// Text: each table a block of its own after a blank line, with its own
// header and widths. CSV: the first table, the only one a CSV has.
void WriteTables(std::ostream& Out, const std::vector<TTable>& Tables, const TOutputOptions& Options);

// One field as RFC 4180 writes it: quoted when it holds a comma, a quote or a line break.
std::string CsvField(const std::string& Text);
