// SPDX-License-Identifier: GPL-3.0-or-later
#include "zarntool/Record.h"

#include <ostream>

namespace {

constexpr const char* LineJoint = " / ";

std::string CellOf(const TRecordValue& value) {
  if (const auto* number = std::get_if<std::int64_t>(&value)) return std::to_string(*number);
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  if (const auto* lines = std::get_if<TLines>(&value)) {
    std::string cell;
    for (std::size_t i = 0; i < lines->size(); ++i) cell += (i == 0 ? "" : LineJoint) + (*lines)[i];
    return cell;
  }
  return {};
}

void WriteValue(TJsonWriter& json, const TRecordValue& value) {
  if (const auto* number = std::get_if<std::int64_t>(&value)) {
    json.Integer(*number);
  } else if (const auto* text = std::get_if<std::string>(&value)) {
    json.String(*text);
  } else if (const auto* lines = std::get_if<TLines>(&value)) {
    json.BeginArray();
    for (const std::string& line : *lines) json.String(line);
    json.EndArray();
  } else {
    json.Null();
  }
}

}  // namespace

TRecordValue NumberOrNull(std::int64_t Value, std::int64_t None) {
  if (Value == None) return TNoValue{};
  return Value;
}

void WriteRecords(std::ostream& Out, const TOutputOptions& Options, const std::vector<TRecord>& Rows) {
  auto table = [&] {
    TTable result;
    if (!Rows.empty())
      for (const TRecordField& field : Rows.front()) result.Columns.emplace_back(field.Name.Text());
    for (const TRecord& row : Rows) {
      std::vector<std::string> cells;
      for (const TRecordField& field : row) cells.push_back(CellOf(field.Value));
      result.Rows.push_back(std::move(cells));
    }
    return result;
  };
  WriteResult(Out, Options, table, [&](TJsonWriter& json) {
    json.BeginArray();
    for (const TRecord& row : Rows) {
      json.BeginObject();
      for (const TRecordField& field : row) {
        json.Key(field.Name);
        WriteValue(json, field.Value);
      }
      json.EndObject();
    }
    json.EndArray();
  });
}
