// SPDX-License-Identifier: GPL-3.0-or-later
#include "zarntool/Output.h"

#include "zarntool/DisplayWidth.h"

#include <algorithm>
#include <ostream>

namespace {

// Renders tables of string cells as aligned text or CSV, and JSON documents as one line each.
// WriteResult and WriteReport pick the format and call just the callable it needs; tables then go
// through WriteTable, or through WriteTables when there are several. Text drops empty columns,
// measures every cell, then pads and writes, while CSV sends each row straight through CsvField
// with all its columns. Nothing is kept between calls.
constexpr const char* Utf8Bom = "\xEF\xBB\xBF";
constexpr const char* CsvLineEnd = "\r\n";
constexpr const char* ColumnGap = "  ";
// A cell's second line in the aligned text: the table stays one line per row.
constexpr const char* TextLineJoin = " / ";

// A CR LF pair counts as one break, so "a\r\nb" becomes "a / b" and not two joins in a row. A lone
// CR or LF is a break too.
std::string OneLine(const std::string& Text) {
  std::string out;
  for (std::size_t i = 0; i < Text.size(); ++i) {
    if (Text[i] == '\r' && i + 1 < Text.size() && Text[i + 1] == '\n') {
      out += TextLineJoin;
      ++i;
    } else if (Text[i] == '\r' || Text[i] == '\n') {
      out += TextLineJoin;
    } else {
      out += Text[i];
    }
  }
  return out;
}

// The table without the columns whose every row is empty. A table without
// rows keeps its header whole, so that it still says what it would list.
TTable WithoutEmptyColumns(const TTable& Table) {
  if (Table.Rows.empty()) return Table;
  // Indices in ascending order, so the columns left keep their order.
  std::vector<std::size_t> kept;
  for (std::size_t c = 0; c < Table.Columns.size(); ++c)
    if (std::any_of(Table.Rows.begin(), Table.Rows.end(),
                    [c](const std::vector<std::string>& Row) { return c < Row.size() && !Row[c].empty(); }))
      kept.push_back(c);
  // Header and rows are cut by the same indices and so stay aligned: with 0 and 2 kept, {"a", "",
  // "c"} becomes {"a", "c"}. A row too short for a kept column gets an empty cell there.
  auto keep = [&](const std::vector<std::string>& Row) {
    std::vector<std::string> result;
    for (const std::size_t c : kept) result.push_back(c < Row.size() ? Row[c] : std::string());
    return result;
  };
  TTable result;
  result.Columns = keep(Table.Columns);
  for (const auto& row : Table.Rows) result.Rows.push_back(keep(row));
  return result;
}

void WriteTextBlock(std::ostream& Out, const TTable& WholeTable) {
  const TTable table = WithoutEmptyColumns(WholeTable);
  std::vector<int> widths(table.Columns.size(), 0);
  // Widths come from the joined one-line text, in display columns and not bytes. The write step
  // below must use the same text: a cell wider than its measured column would make the padding
  // negative, and the cast to size_t would turn that into a huge count.
  auto measure = [&](const std::vector<std::string>& Row) {
    for (std::size_t c = 0; c < Row.size() && c < widths.size(); ++c)
      widths[c] = std::max(widths[c], DisplayWidth(OneLine(Row[c])));
  };
  measure(table.Columns);
  for (const auto& row : table.Rows) measure(row);
  auto write = [&](const std::vector<std::string>& Row) {
    std::string line;
    for (std::size_t c = 0; c < Row.size() && c < widths.size(); ++c) {
      const std::string cell = OneLine(Row[c]);
      line += cell;
      // A cell of width 3 in a column of width 5 gets 2 spaces and then the gap. The row's last
      // cell gets neither.
      if (c + 1 < Row.size()) line.append(static_cast<std::size_t>(widths[c] - DisplayWidth(cell)), ' ') += ColumnGap;
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    Out << line << '\n';
  };
  write(table.Columns);
  for (const auto& row : table.Rows) write(row);
}

void WriteText(std::ostream& Out, const TTable& Table) {
  // Blocks is indexed by row number below, so a list of another length is ignored and the table
  // written as one block.
  if (Table.Rows.empty() || Table.Blocks.size() != Table.Rows.size()) {
    WriteTextBlock(Out, Table);
    return;
  }
  // Only neighbouring keys are compared: a, a, b, a gives three blocks. The first row of a run
  // matches itself, so each pass takes at least one row and the loop ends.
  for (std::size_t first = 0; first < Table.Rows.size();) {
    std::size_t end = first;
    TTable block;
    block.Columns = Table.Columns;
    while (end < Table.Rows.size() && Table.Blocks[end] == Table.Blocks[first]) block.Rows.push_back(Table.Rows[end++]);
    if (first > 0) Out << '\n';
    WriteTextBlock(Out, block);
    first = end;
  }
}

void WriteCsv(std::ostream& Out, const TTable& Table, bool Bom) {
  if (Bom) Out << Utf8Bom;
  auto write = [&](const std::vector<std::string>& Row) {
    for (std::size_t c = 0; c < Row.size(); ++c) {
      if (c > 0) Out << ',';
      Out << CsvField(Row[c]);
    }
    Out << CsvLineEnd;
  };
  write(Table.Columns);
  for (const auto& row : Table.Rows) write(row);
}

}  // namespace

std::string CsvField(const std::string& Text) {
  if (Text.find_first_of(",\"\r\n") == std::string::npos) return Text;
  std::string quoted = "\"";
  for (char ch : Text) {
    // A quote inside the field is doubled: a"b is written as "a""b".
    if (ch == '"') quoted += '"';
    quoted += ch;
  }
  return quoted + "\"";
}

void WriteTable(std::ostream& Out, const TTable& Table, const TOutputOptions& Options) {
  if (Options.Format == TFormat::Csv)
    WriteCsv(Out, Table, Options.Bom);
  else
    WriteText(Out, Table);
}

void WriteTables(std::ostream& Out, const std::vector<TTable>& Tables, const TOutputOptions& Options) {
  if (Options.Format == TFormat::Csv) {
    // Without tables nothing is written, not even the byte-order mark.
    if (!Tables.empty()) WriteCsv(Out, Tables.front(), Options.Bom);
    return;
  }
  for (std::size_t i = 0; i < Tables.size(); ++i) {
    if (i > 0) Out << '\n';
    WriteTextBlock(Out, Tables[i]);
  }
}

namespace {

void WriteJson(std::ostream& Out, const std::function<TJson()>& Json) { Out << JsonText(Json()) << '\n'; }

}  // namespace

void WriteResult(std::ostream& Out, const TOutputOptions& Options, const std::function<TTable()>& Table,
                 const std::function<TJson()>& Json, const std::function<TTable()>& TextTable) {
  // An empty TextTable tests false and leaves text to Table. A callable for a format not chosen is
  // never called, so it may be empty.
  if (Options.Format == TFormat::Json)
    WriteJson(Out, Json);
  else if (Options.Format == TFormat::Text && TextTable)
    WriteTable(Out, TextTable(), Options);
  else
    WriteTable(Out, Table(), Options);
}

void WriteReport(std::ostream& Out, const TOutputOptions& Options, const std::string& Line,
                 const std::function<TJson()>& Json) {
  if (Options.Format == TFormat::Json)
    WriteJson(Out, Json);
  else
    Out << Line << '\n';
}
