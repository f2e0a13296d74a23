// SPDX-License-Identifier: GPL-3.0-or-later
#include "zarntool/RecordTable.h"

#include <ostream>

namespace {

constexpr const char* LineJoint = " / ";

template <typename T, typename F>
std::string Joined(const std::vector<T>& parts, const char* joint, F text) {
  std::string cell;
  for (std::size_t i = 0; i < parts.size(); ++i) cell += (i == 0 ? "" : joint) + text(parts[i]);
  return cell;
}

bool InTables(const TRecordField& field) {
  return field.In != TShownIn::JsonOnly && !std::holds_alternative<TRecordList>(field.Value);
}

void AddColumns(const TRecord& fields, std::vector<std::string>& columns) {
  for (const TRecordField& field : fields) {
    if (!InTables(field)) continue;
    if (const auto* group = std::get_if<TGroup>(&field.Value))
      AddColumns(group->Members, columns);
    else
      columns.push_back(field.Name);
  }
}

void AddCells(const TRecord& fields, std::vector<std::string>& cells) {
  for (const TRecordField& field : fields) {
    if (!InTables(field)) continue;
    if (const auto* group = std::get_if<TGroup>(&field.Value))
      AddCells(group->Members, cells);
    else
      cells.push_back(CellOf(field.Value));
  }
}

}  // namespace

std::string CellOf(const TRecordValue& value) {
  if (const auto* flag = std::get_if<bool>(&value)) return *flag ? "true" : "false";
  if (const auto* number = std::get_if<std::int64_t>(&value)) return std::to_string(*number);
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  if (const auto* lines = std::get_if<TLines>(&value))
    return Joined(*lines, LineJoint, [](const std::string& line) { return line; });
  if (const auto* numbers = std::get_if<TNumbers>(&value))
    return Joined(*numbers, " ", [](std::int64_t n) { return std::to_string(n); });
  if (const auto* list = std::get_if<TValueList>(&value))
    return Joined(list->Members, LineJoint, [](const TRecordField& member) { return CellOf(member.Value); });
  return {};
}

TTable RecordsTable(const TRecord& Shape, const std::vector<TRecord>& Records) {
  TTable table;
  AddColumns(Shape, table.Columns);
  for (const TRecord& record : Records) {
    std::vector<std::string> cells;
    AddCells(record, cells);
    table.Rows.push_back(std::move(cells));
  }
  return table;
}

void WriteRecords(std::ostream& Out, const TOutputOptions& Options, const TRecord& Shape,
                  const std::vector<TRecord>& Records) {
  WriteResult(
      Out, Options, [&] { return RecordsTable(Shape, Records); },
      [&](TJsonWriter& json) {
        json.BeginArray();
        for (const TRecord& record : Records) WriteRecordJson(json, record);
        json.EndArray();
      });
}

void WriteRecord(std::ostream& Out, const TOutputOptions& Options, const TRecord& Record,
                 const std::function<TTable()>& Table) {
  WriteResult(Out, Options, Table, [&](TJsonWriter& json) { WriteRecordJson(json, Record); });
}
