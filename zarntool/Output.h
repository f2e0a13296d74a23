// The three output formats: aligned text for a person, RFC 4180 CSV for a
// spreadsheet, one JSON document for a script. Every text is UTF-8 by now.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

enum class TFormat { Text, Csv, Json };

struct TOutputOptions {
  TFormat Format = TFormat::Text;
  bool Bom = false;  // CSV only: a UTF-8 byte-order mark first
};

using TJson = nlohmann::ordered_json;

// A table for the text and CSV formats: a header row and rows of as many cells.
struct TTable {
  std::vector<std::string> Columns;
  std::vector<std::vector<std::string>> Rows;
};

void WriteTable(std::ostream& out, const TTable& table, const TOutputOptions& options);
// One compact JSON document; a malformed UTF-8 sequence in any string is written as U+FFFD.
void WriteJson(std::ostream& out, const TJson& document);

// The columns one line of text takes in a terminal: wide and full-width characters count two.
int DisplayWidth(const std::string& utf8);
// One field as RFC 4180 writes it: quoted when it holds a comma, a quote or a line break.
std::string CsvField(const std::string& text);
