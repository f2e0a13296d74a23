// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/Record.h"

namespace {

// Decides which outputs show a field and turns records into JSON. RecordJson keeps the fields that
// InJson accepts and hands their values to ValueJson, which chooses by the kind the value holds.
// For groups and lists of records ValueJson calls back into RecordJson and RecordsJson, so nested
// data is converted by recursion. The helper here joins one lambda per kind into the single
// visitor this needs.
template <typename... F>
struct TOverloaded : F... {
  using F::operator()...;
};
// clang 14 deduces an aggregate's arguments only with a guide.
template <typename... F>
TOverloaded(F...) -> TOverloaded<F...>;

}  // namespace

// With None as -1, a Value of -1 gives null, while 0 stays the number 0.
TRecordValue NumberOrNull(std::int64_t Value, std::int64_t None) {
  if (Value == None) return TNoValue{};
  return Value;
}

TRecordValue ListOf(std::vector<TRecord> Records) { return TRecordList{std::move(Records)}; }

bool InJson(const TRecordField& Field) {
  return (Field.In == TShownIn::Everywhere || Field.In == TShownIn::JsonOnly || Field.In == TShownIn::NotInText) &&
         !std::holds_alternative<TAbsent>(Field.Value);
}

// Absent values are not turned away here as they are in InJson, because a table needs the column
// even when its cell is empty.
bool InCsv(const TRecordField& Field) {
  return Field.In == TShownIn::Everywhere || Field.In == TShownIn::TablesOnly || Field.In == TShownIn::CsvOnly ||
         Field.In == TShownIn::NotInText;
}

// A Block field passes none of the three tests, so code that groups by it must look for it itself.
bool InText(const TRecordField& Field) {
  return Field.In == TShownIn::Everywhere || Field.In == TShownIn::TablesOnly || Field.In == TShownIn::TextOnly;
}

// The reference points into Field, so it must not outlive it.
const std::string& TitleOf(const TRecordField& Field) { return Field.Title.empty() ? Field.Name : Field.Title; }

TJson RecordJson(const TRecord& Record) {
  TJson object = TJson::object();
  // A record names each field once, so the members go in as they come, with
  // no look-up of the name among those before it.
  auto& members = object.get_ref<TJson::object_t&>();
  // The full count is an upper bound, since fields not shown in JSON are skipped.
  members.reserve(Record.size());
  for (const TRecordField& field : Record)
    if (InJson(field)) members.emplace_back(field.Name, ValueJson(field.Value));
  return object;
}

TJson RecordsJson(const std::vector<TRecord>& Records) {
  // Starting from an array makes an empty list [] and not null.
  TJson array = TJson::array();
  for (const TRecord& record : Records) array.push_back(RecordJson(record));
  return array;
}

TJson ValueJson(const TRecordValue& Value) {
  return std::visit(TOverloaded{
                        [](const TNoValue&) { return TJson(); },
                        [](const TAbsent&) { return TJson(); },
                        [](bool Flag) { return TJson(Flag); },
                        [](std::int64_t Number) { return TJson(Number); },
                        [](double Number) { return TJson(Number); },
                        [](const std::string& Text) { return TJson(Text); },
                        [](const TLines& Lines) { return TJson(Lines); },
                        [](const TNumbers& Numbers) { return TJson(Numbers); },
                        [](const TFlags& Flags) {
                          TJson array = TJson::array();
                          // Elements of vector<bool> are proxies; the bool variable makes each a
                          // plain truth value before it goes in.
                          for (const bool flag : Flags) array.push_back(flag);
                          return array;
                        },
                        [](const TGroup& Group) { return RecordJson(Group.Members); },
                        [](const TRecordList& List) { return RecordsJson(List.Records); },
                        [](const TValueList& List) {
                          TJson array = TJson::array();
                          // Members are not filtered by InJson, so an absent one becomes null and
                          // the others keep their positions.
                          for (const TRecordField& member : List.Members) array.push_back(ValueJson(member.Value));
                          return array;
                        },
                    },
                    Value);
}
