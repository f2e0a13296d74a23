// SPDX-License-Identifier: GPL-3.0-or-later
// An output described once: records of named, typed fields, each with its
// null rule. zarntool's text, CSV and JSON, the website's data and the Python
// module's dicts are all renderings of the same records, so that no face can
// say what another does not.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "output/Json.h"

struct TRecordField;
using TRecord = std::vector<TRecordField>;

// A field's value and its null rule:
// - TNoValue: JSON null, an empty cell;
// - TAbsent: no member at all in JSON, an empty cell (a stat the record's layout does not store);
// - a truth value; a whole number; a number with a fraction (JSON's shortest
//   form that reads back, ".0" on a whole one); a text;
// - TLines: a JSON array of texts, one cell with the lines joined by " / ",
//   as the window's copy joins a two-line cell;
// - TNumbers: a JSON array of whole numbers, one cell with them separated by spaces;
// - TFlags: a JSON array of truth values;
// - TGroup: a JSON object of its own members, and in a table each member a
//   column of its own;
// - TRecordList: a JSON array of objects (the units that mount an item, say);
// - TValueList: a JSON array of the members' values, whatever their kinds (a
//   changed field's old and new value, a text or a number or null); the
//   members' names only say which is which.
struct TNoValue {};
struct TAbsent {};
using TLines = std::vector<std::string>;
using TNumbers = std::vector<std::int64_t>;
using TFlags = std::vector<bool>;
struct TGroup {
  std::vector<TRecordField> Members;
};
struct TRecordList {
  std::vector<TRecord> Records;
};
struct TValueList {
  std::vector<TRecordField> Members;
};
using TRecordValue = std::variant<TNoValue, TAbsent, bool, std::int64_t, double, std::string, TLines, TNumbers, TFlags,
                                  TGroup, TRecordList, TValueList>;

// Where a field is shown: a field that only a script needs (the window's cell
// texts of an item, say) is left out of the tables; one that only a person
// needs (where the folder's name came from) is left out of JSON. A Block
// field is no column: in text, each run of records with the same value of
// it is a block of its own, with its own header.
enum class TShownIn { Everywhere, JsonOnly, TablesOnly, TextOnly, CsvOnly, NotInText, Block };

struct TRecordField {
  std::string Name;  // the JSON member's name, and the CSV column's
  TRecordValue Value;
  TShownIn In = TShownIn::Everywhere;
  std::string Title = {};  // the text column's title, when it is not Name
};

bool InJson(const TRecordField& Field);
bool InCsv(const TRecordField& Field);
bool InText(const TRecordField& Field);
const std::string& TitleOf(const TRecordField& Field);

// A whole number, or null when it equals the field's "none" value.
TRecordValue NumberOrNull(std::int64_t Value, std::int64_t None);
// A whole list of records as one value.
TRecordValue ListOf(std::vector<TRecord> Records);

// One record as a JSON object: its fields shown in JSON, in their order; an
// absent field has no member.
TJson RecordJson(const TRecord& Record);
// A value as JSON: what a field of that value holds.
TJson ValueJson(const TRecordValue& Value);
// A list of records as a JSON array of objects.
TJson RecordsJson(const std::vector<TRecord>& Records);
