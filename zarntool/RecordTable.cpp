// SPDX-License-Identifier: GPL-3.0-or-later
#include "zarntool/RecordTable.h"

#include <algorithm>
#include <optional>
#include <ostream>

namespace {

constexpr const char* LineJoint = " / ";

template <typename T, typename F>
std::string Joined(const std::vector<T>& parts, const char* joint, F text) {
  std::string cell;
  for (std::size_t i = 0; i < parts.size(); ++i) cell += (i == 0 ? "" : joint) + text(parts[i]);
  return cell;
}

bool Shown(const TRecordField& field, TFormat format) {
  if (std::holds_alternative<TRecordList>(field.Value)) return false;
  return format == TFormat::Csv ? InCsv(field) : InText(field);
}

// A column: the name a row's cell is found by, and its header.
struct TColumn {
  std::string Key;
  std::string Header;
};

void AddColumns(const TRecord& fields, TFormat format, std::vector<TColumn>& columns) {
  for (const TRecordField& field : fields) {
    if (!Shown(field, format)) continue;
    if (const auto* group = std::get_if<TGroup>(&field.Value))
      AddColumns(group->Members, format, columns);
    else
      columns.push_back({field.Name, format == TFormat::Csv ? field.Name : TitleOf(field)});
  }
}

// A cell by its column's key; empty where the row has no such field.
const TRecordValue* FindCell(const TRecord& fields, TFormat format, const std::string& key) {
  for (const TRecordField& field : fields) {
    if (!Shown(field, format)) continue;
    if (const auto* group = std::get_if<TGroup>(&field.Value)) {
      if (const TRecordValue* found = FindCell(group->Members, format, key)) return found;
    } else if (field.Name == key) {
      return &field.Value;
    }
  }
  return nullptr;
}

// A row's block number; rows without one come after every numbered block.
std::optional<std::int64_t> BlockOf(const TRecord& row) {
  for (const TRecordField& field : row)
    if (field.In == TShownIn::Block)
      if (const auto* number = std::get_if<std::int64_t>(&field.Value)) return *number;
  return std::nullopt;
}

bool BlockBefore(const std::optional<std::int64_t>& a, const std::optional<std::int64_t>& b) {
  return a && (!b || *a < *b);
}

TTable Table(const std::vector<TColumn>& columns, const std::vector<const TRecord*>& rows, TFormat format) {
  TTable table;
  for (const TColumn& column : columns) table.Columns.push_back(column.Header);
  for (const TRecord* row : rows) {
    std::vector<std::string> cells;
    cells.reserve(columns.size());
    for (const TColumn& column : columns) {
      const TRecordValue* value = FindCell(*row, format, column.Key);
      cells.push_back(value != nullptr ? CellOf(*value) : std::string());
    }
    table.Rows.push_back(std::move(cells));
  }
  return table;
}

}  // namespace

std::string CellOf(const TRecordValue& value) {
  if (const auto* flag = std::get_if<bool>(&value)) return *flag ? "true" : "false";
  if (const auto* number = std::get_if<std::int64_t>(&value)) return std::to_string(*number);
  if (const auto* real = std::get_if<double>(&value)) return JsonText(TJson(*real));
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  if (const auto* lines = std::get_if<TLines>(&value))
    return Joined(*lines, LineJoint, [](const std::string& line) { return line; });
  if (const auto* numbers = std::get_if<TNumbers>(&value))
    return Joined(*numbers, " ", [](std::int64_t n) { return std::to_string(n); });
  if (const auto* list = std::get_if<TValueList>(&value))
    return Joined(list->Members, LineJoint, [](const TRecordField& member) { return CellOf(member.Value); });
  return {};
}

std::vector<TTable> RecordTables(const TRecord& Shape, const std::vector<TRecord>& Rows, TFormat Format) {
  std::vector<TColumn> columns;
  if (Format == TFormat::Csv || Rows.empty()) {
    AddColumns(Shape, Format, columns);
    std::vector<const TRecord*> rows;
    for (const TRecord& row : Rows) rows.push_back(&row);
    return {Table(columns, rows, Format)};
  }
  std::vector<const TRecord*> ordered;
  for (const TRecord& row : Rows) ordered.push_back(&row);
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const TRecord* a, const TRecord* b) { return BlockBefore(BlockOf(*a), BlockOf(*b)); });
  std::vector<std::vector<const TRecord*>> blockRows;
  for (std::size_t i = 0; i < ordered.size(); ++i) {
    if (i == 0 || BlockOf(*ordered[i]) != BlockOf(*ordered[i - 1])) blockRows.emplace_back();
    blockRows.back().push_back(ordered[i]);
  }
  std::vector<TTable> tables;
  for (const std::vector<const TRecord*>& rows : blockRows) {
    columns.clear();
    AddColumns(*rows.front(), Format, columns);
    tables.push_back(Table(columns, rows, Format));
  }
  return tables;
}

void WriteRecords(std::ostream& Out, const TOutputOptions& Options, const std::function<TJson()>& Json,
                  const TRecord& Shape, const std::vector<TRecord>& Rows) {
  if (Options.Format == TFormat::Json) {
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
  for (std::size_t i = 0; i < Records.size(); ++i) Out << (i == 0 ? "" : ",") << JsonText(RecordJson(Records[i]));
  Out << "]\n";
}
