// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/Record.h"

namespace {

template <typename... F>
struct TOverloaded : F... {
  using F::operator()...;
};
// clang 14 deduces an aggregate's arguments only with a guide.
template <typename... F>
TOverloaded(F...) -> TOverloaded<F...>;

}  // namespace

TRecordValue NumberOrNull(std::int64_t Value, std::int64_t None) {
  if (Value == None) return TNoValue{};
  return Value;
}

const TRecordValue* FieldOf(const TRecord& Record, std::string_view Name) {
  for (const TRecordField& field : Record)
    if (field.Name == Name) return &field.Value;
  return nullptr;
}

TRecordValue ListOf(std::vector<TRecord> Records) { return TRecordList{std::move(Records)}; }

void WriteRecordJson(TJsonWriter& Json, const TRecord& Record) {
  Json.BeginObject();
  for (const TRecordField& field : Record) {
    if (field.In == TShownIn::TablesOnly || std::holds_alternative<TAbsent>(field.Value)) continue;
    Json.KeyText(field.Name);
    WriteValueJson(Json, field.Value);
  }
  Json.EndObject();
}

void WriteValueJson(TJsonWriter& Json, const TRecordValue& Value) {
  std::visit(TOverloaded{
                 [&](const TNoValue&) { Json.Null(); },
                 [&](const TAbsent&) { Json.Null(); },
                 [&](bool flag) { Json.Bool(flag); },
                 [&](std::int64_t number) { Json.Integer(number); },
                 [&](const std::string& text) { Json.String(text); },
                 [&](const TLines& lines) {
                   Json.BeginArray();
                   for (const std::string& line : lines) Json.String(line);
                   Json.EndArray();
                 },
                 [&](const TNumbers& numbers) {
                   Json.BeginArray();
                   for (const std::int64_t n : numbers) Json.Integer(n);
                   Json.EndArray();
                 },
                 [&](const TFlags& flags) {
                   Json.BeginArray();
                   for (const bool flag : flags) Json.Bool(flag);
                   Json.EndArray();
                 },
                 [&](const TGroup& group) { WriteRecordJson(Json, group.Members); },
                 [&](const TRecordList& list) {
                   Json.BeginArray();
                   for (const TRecord& record : list.Records) WriteRecordJson(Json, record);
                   Json.EndArray();
                 },
                 [&](const TValueList& list) {
                   Json.BeginArray();
                   for (const TRecordField& member : list.Members) WriteValueJson(Json, member.Value);
                   Json.EndArray();
                 },
             },
             Value);
}
