// SPDX-License-Identifier: GPL-3.0-or-later
#include "zarntool/Record.h"

#include <ostream>

namespace {

// Renders records as a table or as JSON by walking their fields. AddColumns and AddCells must skip
// the same fields and open groups in the same order, because a cell belongs to a column by
// position alone. WriteMembers makes the JSON object from the same fields under rules of its own.
// WriteRecords hands both renderings to WriteResult, which runs the one the format needs.
constexpr const char* LineJoint = " / ";

// The joint goes before each part but the first: 1, 2, 3 with a space give "1 2 3", and an empty
// list gives an empty cell. text must return a std::string for the + to work.
template <typename T, typename F>
std::string Joined(const std::vector<T>& parts, const char* joint, F text) {
  std::string cell;
  for (std::size_t i = 0; i < parts.size(); ++i) cell += (i == 0 ? "" : joint) + text(parts[i]);
  return cell;
}

// A group adds its members' names without a prefix, and not its own name.
void AddColumns(const TRecord& fields, std::vector<std::string>& columns) {
  for (const TRecordField& field : fields) {
    if (field.In == TShownIn::JsonOnly) continue;
    if (const auto* group = std::get_if<TGroup>(&field.Value))
      AddColumns(group->Members, columns);
    else
      columns.push_back(field.Name);
  }
}

// A field without a value still adds an empty cell; without it the later cells would move one
// column to the left. A field that is a group in Shape must be one in the row too, or the cell
// count differs.
void AddCells(const TRecord& fields, std::vector<std::string>& cells) {
  for (const TRecordField& field : fields) {
    if (field.In == TShownIn::JsonOnly) continue;
    const TRecordValue& value = field.Value;
    if (const auto* group = std::get_if<TGroup>(&value))
      AddCells(group->Members, cells);
    else if (const auto* number = std::get_if<std::int64_t>(&value))
      cells.push_back(std::to_string(*number));
    else if (const auto* text = std::get_if<std::string>(&value))
      cells.push_back(*text);
    else if (const auto* lines = std::get_if<TLines>(&value))
      cells.push_back(Joined(*lines, LineJoint, [](const std::string& line) { return line; }));
    else if (const auto* numbers = std::get_if<TNumbers>(&value))
      cells.push_back(Joined(*numbers, " ", [](std::int64_t n) { return std::to_string(n); }));
    else
      cells.emplace_back();
  }
}

// Does not look at In, so the fields marked JsonOnly appear here.
void WriteMembers(TJsonWriter& json, const TRecord& fields) {
  json.BeginObject();
  for (const TRecordField& field : fields) {
    const TRecordValue& value = field.Value;
    // Has to come before the key is written, since a key must be followed by a value.
    if (std::holds_alternative<TAbsent>(value)) continue;
    json.KeyText(field.Name);
    if (const auto* group = std::get_if<TGroup>(&value)) {
      // The nested object becomes the value of the key just written.
      WriteMembers(json, group->Members);
    } else if (const auto* number = std::get_if<std::int64_t>(&value)) {
      json.Integer(*number);
    } else if (const auto* text = std::get_if<std::string>(&value)) {
      json.String(*text);
    } else if (const auto* lines = std::get_if<TLines>(&value)) {
      json.BeginArray();
      for (const std::string& line : *lines) json.String(line);
      json.EndArray();
    } else if (const auto* numbers = std::get_if<TNumbers>(&value)) {
      json.BeginArray();
      for (const std::int64_t n : *numbers) json.Integer(n);
      json.EndArray();
    } else {
      // Only TNoValue gets this far, as TAbsent was skipped above.
      json.Null();
    }
  }
  json.EndObject();
}

}  // namespace

// With None as -1, a Value of -1 becomes null while 0 stays a number.
TRecordValue NumberOrNull(std::int64_t Value, std::int64_t None) {
  if (Value == None) return TNoValue{};
  return Value;
}

void WriteRecordJson(TJsonWriter& Json, const TRecord& Row) { WriteMembers(Json, Row); }

// Shape gives only names and grouping; its values are not read.
TTable RecordsTable(const TRecord& Shape, const std::vector<TRecord>& Rows) {
  TTable table;
  AddColumns(Shape, table.Columns);
  for (const TRecord& row : Rows) {
    std::vector<std::string> cells;
    AddCells(row, cells);
    table.Rows.push_back(std::move(cells));
  }
  return table;
}

void WriteRecords(std::ostream& Out, const TOutputOptions& Options, const TRecord& Shape, const std::vector<TRecord>& Rows) {
  // The callbacks hold references to Shape and Rows, which is enough because WriteResult calls
  // them before it returns.
  WriteResult(
      Out, Options, [&] { return RecordsTable(Shape, Rows); },
      [&](TJsonWriter& json) {
        json.BeginArray();
        for (const TRecord& row : Rows) WriteRecordJson(json, row);
        json.EndArray();
      });
}
