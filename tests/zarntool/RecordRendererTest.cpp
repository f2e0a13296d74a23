// SPDX-License-Identifier: GPL-3.0-or-later
// The one renderer of records, a case per format: what each format shows of
// a field, under which name or title, and in which block.
#include <gtest/gtest.h>

#include <sstream>

#include "zarntool/RecordTable.h"

namespace {

// Two kinds of row, as items of two categories: each its own columns, under
// titles for a person, and fields that only some formats show.
std::vector<TRecord> Rows() {
  auto row = [](std::int64_t Index, std::string Name, TRecordValue Range, std::int64_t Block) {
    TGroup shown;
    if (Block == 4) shown.Members.push_back({"Range", std::get<std::int64_t>(Range) / 20, TShownIn::TablesOnly});
    shown.Members.push_back({"Name", Name, TShownIn::TablesOnly});
    return TRecord{{"index", Index, TShownIn::Everywhere, "#"},
                   {"name", Name, TShownIn::JsonOnly},
                   {"stats", TGroup{{{"range", Range}}}, TShownIn::JsonOnly},
                   {"shown", std::move(shown), TShownIn::TablesOnly},
                   {"units", TNumbers{1, 2}, TShownIn::NotInText},
                   {"unit_count", std::int64_t{2}, TShownIn::TextOnly, "Units"},
                   {"block", Block, TShownIn::Block}};
  };
  // The second row's category comes first in text; its range is not stored.
  return {row(0, "Gun, \"Mk.II\"", std::int64_t{240}, 4), row(1, "A\xFF" "B", TAbsent{}, 1),
          row(2, "ソーラー", std::int64_t{100}, 4)};
}

TRecord Shape() {
  TGroup shown{{{"Range", std::string(), TShownIn::TablesOnly}, {"Name", std::string(), TShownIn::TablesOnly}}};
  return {{"index", std::string(), TShownIn::Everywhere, "#"},
          {"shown", std::move(shown), TShownIn::TablesOnly},
          {"units", std::string(), TShownIn::NotInText}};
}

std::string Rendered(TFormat Format) {
  std::ostringstream out;
  WriteRecords(out, {Format, false}, Shape(), Rows());
  return out.str();
}

}  // namespace

TEST(RecordRenderer, JsonHasTheStoredFieldsByName) {
  EXPECT_EQ(Rendered(TFormat::Json),
            "[{\"index\":0,\"name\":\"Gun, \\\"Mk.II\\\"\",\"stats\":{\"range\":240},\"units\":[1,2]},"
            "{\"index\":1,\"name\":\"A\xEF\xBF\xBD" "B\",\"stats\":{},\"units\":[1,2]},"
            "{\"index\":2,\"name\":\"ソーラー\",\"stats\":{\"range\":100},\"units\":[1,2]}]\n");
  // Indented, as the state dump writes it.
  const TJson document = RecordJson({{"a", TLines{}}, {"b", TGroup{{{"c", TNoValue{}}, {"d", true}}}}});
  EXPECT_EQ(JsonText(document, 2), "{\n  \"a\": [],\n  \"b\": {\n    \"c\": null,\n    \"d\": true\n  }\n}");
}

TEST(RecordRenderer, CsvHasTheShapesColumnsByName) {
  EXPECT_EQ(Rendered(TFormat::Csv),
            "index,Range,Name,units\r\n"
            "0,12,\"Gun, \"\"Mk.II\"\"\",1 2\r\n"
            "1,,A\xFF" "B,1 2\r\n"
            "2,5,ソーラー,1 2\r\n");
}

TEST(RecordRenderer, TextHasABlockPerNumberWithItsOwnColumnsAndTitles) {
  EXPECT_EQ(Rendered(TFormat::Text),
            "#  Name  Units\n"
            "1  A\xFF" "B   2\n"
            "\n"
            "#  Range  Name          Units\n"
            "0  12     Gun, \"Mk.II\"  2\n"
            "2  5      ソーラー      2\n");
}
