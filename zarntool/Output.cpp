// SPDX-License-Identifier: GPL-3.0-or-later
#include "zarntool/Output.h"

#include <algorithm>
#include <ostream>

namespace {

constexpr const char* Utf8Bom = "\xEF\xBB\xBF";
constexpr const char* CsvLineEnd = "\r\n";
constexpr const char* ColumnGap = "  ";
// A cell's second line in the aligned text: the table stays one line per row.
constexpr const char* TextLineJoin = " / ";

std::string OneLine(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      out += TextLineJoin;
      ++i;
    } else if (text[i] == '\r' || text[i] == '\n') {
      out += TextLineJoin;
    } else {
      out += text[i];
    }
  }
  return out;
}

// The table without the columns whose every row is empty. A table without
// rows keeps its header whole, so that it still says what it would list.
TTable WithoutEmptyColumns(const TTable& table) {
  if (table.Rows.empty()) return table;
  std::vector<std::size_t> kept;
  for (std::size_t c = 0; c < table.Columns.size(); ++c)
    if (std::any_of(table.Rows.begin(), table.Rows.end(),
                    [c](const std::vector<std::string>& row) { return c < row.size() && !row[c].empty(); }))
      kept.push_back(c);
  auto keep = [&](const std::vector<std::string>& row) {
    std::vector<std::string> result;
    for (const std::size_t c : kept) result.push_back(c < row.size() ? row[c] : std::string());
    return result;
  };
  TTable result;
  result.Columns = keep(table.Columns);
  for (const auto& row : table.Rows) result.Rows.push_back(keep(row));
  return result;
}

void WriteTextBlock(std::ostream& out, const TTable& wholeTable) {
  const TTable table = WithoutEmptyColumns(wholeTable);
  std::vector<int> widths(table.Columns.size(), 0);
  auto measure = [&](const std::vector<std::string>& row) {
    for (std::size_t c = 0; c < row.size() && c < widths.size(); ++c)
      widths[c] = std::max(widths[c], DisplayWidth(OneLine(row[c])));
  };
  measure(table.Columns);
  for (const auto& row : table.Rows) measure(row);
  auto write = [&](const std::vector<std::string>& row) {
    std::string line;
    for (std::size_t c = 0; c < row.size() && c < widths.size(); ++c) {
      const std::string cell = OneLine(row[c]);
      line += cell;
      if (c + 1 < row.size()) line.append(static_cast<std::size_t>(widths[c] - DisplayWidth(cell)), ' ') += ColumnGap;
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out << line << '\n';
  };
  write(table.Columns);
  for (const auto& row : table.Rows) write(row);
}

void WriteText(std::ostream& out, const TTable& table) {
  if (table.Rows.empty() || table.Blocks.size() != table.Rows.size()) {
    WriteTextBlock(out, table);
    return;
  }
  for (std::size_t first = 0; first < table.Rows.size();) {
    std::size_t end = first;
    TTable block;
    block.Columns = table.Columns;
    while (end < table.Rows.size() && table.Blocks[end] == table.Blocks[first]) block.Rows.push_back(table.Rows[end++]);
    if (first > 0) out << '\n';
    WriteTextBlock(out, block);
    first = end;
  }
}

void WriteCsv(std::ostream& out, const TTable& table, bool bom) {
  if (bom) out << Utf8Bom;
  auto write = [&](const std::vector<std::string>& row) {
    for (std::size_t c = 0; c < row.size(); ++c) {
      if (c > 0) out << ',';
      out << CsvField(row[c]);
    }
    out << CsvLineEnd;
  };
  write(table.Columns);
  for (const auto& row : table.Rows) write(row);
}

}  // namespace

std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char ch : text) {
    if (ch == '"') quoted += '"';
    quoted += ch;
  }
  return quoted + "\"";
}

void WriteTable(std::ostream& out, const TTable& table, const TOutputOptions& options) {
  if (options.Format == TFormat::Csv)
    WriteCsv(out, table, options.Bom);
  else
    WriteText(out, table);
}

void WriteTables(std::ostream& out, const std::vector<TTable>& tables, const TOutputOptions& options) {
  if (options.Format == TFormat::Csv) {
    if (!tables.empty()) WriteCsv(out, tables.front(), options.Bom);
    return;
  }
  for (std::size_t i = 0; i < tables.size(); ++i) {
    if (i > 0) out << '\n';
    WriteTextBlock(out, tables[i]);
  }
}

namespace {

void WriteJson(std::ostream& out, const std::function<TJson()>& json) { out << JsonText(json()) << '\n'; }

}  // namespace

void WriteResult(std::ostream& out, const TOutputOptions& options, const std::function<TTable()>& table,
                 const std::function<TJson()>& json, const std::function<TTable()>& textTable) {
  if (options.Format == TFormat::Json)
    WriteJson(out, json);
  else if (options.Format == TFormat::Text && textTable)
    WriteTable(out, textTable(), options);
  else
    WriteTable(out, table(), options);
}

void WriteReport(std::ostream& out, const TOutputOptions& options, const std::string& line,
                 const std::function<TJson()>& json) {
  if (options.Format == TFormat::Json)
    WriteJson(out, json);
  else
    out << line << '\n';
}
