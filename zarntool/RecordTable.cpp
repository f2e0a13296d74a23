// SPDX-License-Identifier: GPL-3.0-or-later
#include "zarntool/RecordTable.h"

#include <algorithm>
#include <optional>
#include <ostream>

namespace {

// Turns records into string tables for text and CSV, or into a JSON array. AddColumns flattens a
// record's shown fields into columns, and Table then looks up each column's cell in each row with
// FindCell, so field order may differ between rows. Both rely on Shown, which keeps headers and
// cells under the same rule. For text the rows are first grouped by block number, and the finished
// tables go to WriteTables.
constexpr const char* LineJoint = " / ";

template <typename T, typename F>
std::string Joined(const std::vector<T>& Parts, const char* Joint, F Text) {
  std::string cell;
  for (std::size_t i = 0; i < Parts.size(); ++i) cell += (i == 0 ? "" : Joint) + Text(Parts[i]);
  return cell;
}

bool Shown(const TRecordField& Field, TFormat Format) {
  // A list of records fits no cell, so it is left out of both table formats whatever its field
  // says.
  if (std::holds_alternative<TRecordList>(Field.Value)) return false;
  return Format == TFormat::Csv ? InCsv(Field) : InText(Field);
}

// A column: the name a row's cell is found by, and its header.
struct TColumn {
  // Always the field's name, even in text, where the header is its title; rows are searched by
  // this.
  std::string Key;
  std::string Header;
};

// A group adds its members in its own place and no column for itself. When the group is not shown,
// its members are not visited either.
void AddColumns(const TRecord& Fields, TFormat Format, std::vector<TColumn>& Columns) {
  for (const TRecordField& field : Fields) {
    if (!Shown(field, Format)) continue;
    if (const auto* group = std::get_if<TGroup>(&field.Value))
      AddColumns(group->Members, Format, Columns);
    else
      Columns.push_back({field.Name, Format == TFormat::Csv ? field.Name : TitleOf(field)});
  }
}

// A cell by its column's key; empty where the row has no such field.
const TRecordValue* FindCell(const TRecord& Fields, TFormat Format, const std::string& Key) {
  for (const TRecordField& field : Fields) {
    if (!Shown(field, Format)) continue;
    if (const auto* group = std::get_if<TGroup>(&field.Value)) {
      // The first match in depth-first order wins, so a name should occur once among a row's shown
      // fields, groups included.
      if (const TRecordValue* found = FindCell(group->Members, Format, Key)) return found;
    } else if (field.Name == Key) {
      return &field.Value;
    }
  }
  return nullptr;
}

// A row's block number; rows without one come after every numbered block.
std::optional<std::int64_t> BlockOf(const TRecord& Row) {
  for (const TRecordField& field : Row)
    if (field.In == TShownIn::Block)
      if (const auto* number = std::get_if<std::int64_t>(&field.Value)) return *number;
  return std::nullopt;
}

// A strict order, as the sort requires: two rows without a number are equal, neither before the
// other. Blocks 2, none, 1 are sorted as 1, 2, none.
bool BlockBefore(const std::optional<std::int64_t>& A, const std::optional<std::int64_t>& B) {
  return A && (!B || *A < *B);
}

TTable Table(const std::vector<TColumn>& Columns, const std::vector<const TRecord*>& Rows, TFormat Format) {
  TTable table;
  for (const TColumn& column : Columns) table.Columns.push_back(column.Header);
  for (const TRecord* row : Rows) {
    std::vector<std::string> cells;
    cells.reserve(Columns.size());
    for (const TColumn& column : Columns) {
      const TRecordValue* value = FindCell(*row, Format, column.Key);
      cells.push_back(value != nullptr ? CellOf(*value) : std::string());
    }
    table.Rows.push_back(std::move(cells));
  }
  return table;
}

}  // namespace

std::string CellOf(const TRecordValue& Value) {
  if (const auto* flag = std::get_if<bool>(&Value)) return *flag ? "true" : "false";
  if (const auto* number = std::get_if<std::int64_t>(&Value)) return std::to_string(*number);
  // Written by the JSON writer, so a real number reads the same in a table as in JSON.
  if (const auto* real = std::get_if<double>(&Value)) return JsonText(TJson(*real));
  if (const auto* text = std::get_if<std::string>(&Value)) return *text;
  if (const auto* lines = std::get_if<TLines>(&Value))
    return Joined(*lines, LineJoint, [](const std::string& Line) { return Line; });
  if (const auto* numbers = std::get_if<TNumbers>(&Value))
    return Joined(*numbers, " ", [](std::int64_t N) { return std::to_string(N); });
  if (const auto* list = std::get_if<TValueList>(&Value))
    return Joined(list->Members, LineJoint, [](const TRecordField& Member) { return CellOf(Member.Value); });
  // What has no text of its own, such as TNoValue or a group, becomes an empty cell.
  return {};
}

std::vector<TTable> RecordTables(const TRecord& Shape, const std::vector<TRecord>& Rows, TFormat Format) {
  std::vector<TColumn> columns;
  // CSV has one header for all rows, so Shape must name every column. Text without rows also uses
  // Shape, as there is no first row to take columns from.
  if (Format == TFormat::Csv || Rows.empty()) {
    AddColumns(Shape, Format, columns);
    std::vector<const TRecord*> rows;
    for (const TRecord& row : Rows) rows.push_back(&row);
    return {Table(columns, rows, Format)};
  }
  // Pointers into Rows, so that sorting moves no records; they are used only within this call.
  std::vector<const TRecord*> ordered;
  for (const TRecord& row : Rows) ordered.push_back(&row);
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const TRecord* A, const TRecord* B) { return BlockBefore(BlockOf(*A), BlockOf(*B)); });
  std::vector<std::vector<const TRecord*>> blockRows;
  for (std::size_t i = 0; i < ordered.size(); ++i) {
    // After the sort equal numbers are neighbours, so a change starts a new block: 1, 1, 2, none
    // gives three. The test for i == 0 makes sure a block exists before back() is used.
    if (i == 0 || BlockOf(*ordered[i]) != BlockOf(*ordered[i - 1])) blockRows.emplace_back();
    blockRows.back().push_back(ordered[i]);
  }
  std::vector<TTable> tables;
  for (const std::vector<const TRecord*>& rows : blockRows) {
    columns.clear();
    // No block is empty, so front() is valid. A field that only later rows of the block have gets
    // no column.
    AddColumns(*rows.front(), Format, columns);
    tables.push_back(Table(columns, rows, Format));
  }
  return tables;
}

void WriteRecords(std::ostream& Out, const TOutputOptions& Options, const std::function<TJson()>& Json,
                  const TRecord& Shape, const std::vector<TRecord>& Rows) {
  if (Options.Format == TFormat::Json) {
    // The empty table callable is never called, since the format here is JSON.
    WriteResult(Out, Options, {}, Json);
    return;
  }
  WriteTables(Out, RecordTables(Shape, Rows, Options.Format), Options);
}

void WriteRecords(std::ostream& Out, const TOutputOptions& Options, const TRecord& Shape,
                  const std::vector<TRecord>& Records) {
  if (Options.Format != TFormat::Json) {
    WriteTables(Out, RecordTables(Shape, Records, Options.Format), Options);
    return;
  }
  // Record by record, the same bytes as the whole array's: a long list is
  // never held as one document.
  Out << '[';
  // The comma goes before every record but the first, so no records give "[]".
  for (std::size_t i = 0; i < Records.size(); ++i) Out << (i == 0 ? "" : ",") << JsonText(RecordJson(Records[i]));
  Out << "]\n";
}
