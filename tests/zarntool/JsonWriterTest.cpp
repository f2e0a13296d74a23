// SPDX-License-Identifier: GPL-3.0-or-later
// The streamed JSON against nlohmann's compact dump of the equal document:
// byte for byte, for strings that need every kind of escape or repair and for
// containers nested and empty.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "output/JsonWriter.h"

namespace {

using TJson = nlohmann::ordered_json;

std::string Dump(const TJson& document) {
  return document.dump(-1, ' ', false, TJson::error_handler_t::replace);
}

// Kept as an array because the text holds a zero byte: sizeof minus 1 drops just the terminator,
// while a string built from the bare pointer would end at the inner zero.
constexpr char ControlsAndZero[] = "controls \b\f\n\r\t \x01\x1F and a zero \0 inside";

TEST(JsonWriter, StringsComeOutAsTheLibraryEscapesAndRepairsThem) {
  // The later entries are invalid UTF-8 in different ways, since how many replacement characters
  // come out depends on where the decoder gives up on a sequence and starts again.
  const std::vector<std::string> cases = {
      "",
      "plain ASCII",
      "\xE8\xA9\xA6\xE4\xBD\x9C\xEF\xBD\xB4\xEF\xBE\x9D\xEF\xBD\xBC\xEF\xBE\x9E\xEF\xBE\x9D",  // kanji and half-width kana
      "quote \" backslash \\ slash /",
      std::string(ControlsAndZero, sizeof ControlsAndZero - 1),
      "\x7F delete is no control character",
      "\xF0\x9F\x98\x80 beyond the basic plane",
      "lone \xA0 byte",                        // a code-page byte left unconverted
      "cut \xE8\xA9",                           // a sequence the string ends inside
      "cut \xE8\xA9 then more",                 // a sequence a plain byte breaks off
      "overlong \xC0\xAF and \xE0\x80\xAF",
      "surrogate \xED\xA0\x80",
      "beyond Unicode \xF4\x90\x80\x80",
      "\xFF\xFE",
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(testing::PrintToString(text));
    TJsonWriter writer;
    writer.BeginObject();
    // The same text goes in as key and as value, so KeyText and String are both held to the
    // library's escaping and repair.
    writer.KeyText(text);
    writer.String(text);
    writer.EndObject();
    TJson expected = TJson::object();
    expected[text] = text;
    EXPECT_EQ(writer.Text(), Dump(expected));
  }
}

TEST(JsonWriter, CommasAndNestingMatchTheDocument) {
  TJsonWriter writer;
  writer.BeginArray();
  writer.BeginObject();
  writer.EndObject();
  writer.BeginArray();
  writer.EndArray();
  writer.BeginObject();
  writer.Key("index");
  writer.Number(0);
  writer.Key("largest");
  // Larger than any signed 64-bit value and not exactly representable as a double, so a detour
  // through either type would change the digits.
  writer.Number(UINT64_MAX);
  writer.Key("none");
  writer.Null();
  writer.Key("offset");
  writer.Integer(INT32_MIN);
  writer.Key("flags");
  writer.BeginArray();
  writer.Bool(true);
  writer.Bool(false);
  writer.EndArray();
  writer.Key("stats");
  writer.BeginObject();
  writer.Key("a");
  writer.Number(1);
  writer.Key("b");
  writer.Number(65535);
  writer.EndObject();
  writer.Key("units");
  writer.BeginArray();
  writer.Number(3);
  writer.BeginArray();
  writer.Number(4);
  writer.Number(5);
  writer.EndArray();
  writer.EndArray();
  writer.EndObject();
  // A plain value straight after a closed object needs its comma too, so the state of the outer
  // array has to survive the nested containers.
  writer.String("last");
  writer.EndArray();

  // ordered_json dumps members in the order they were added, so these assignments must follow the
  // order of the Key calls above.
  TJson item = TJson::object();
  item["index"] = 0;
  item["largest"] = UINT64_MAX;
  item["none"] = nullptr;
  item["offset"] = INT32_MIN;
  item["flags"] = TJson::array({true, false});
  item["stats"] = TJson::object();
  item["stats"]["a"] = 1;
  item["stats"]["b"] = 65535;
  item["units"] = TJson::array({3, TJson::array({4, 5})});
  const TJson expected = TJson::array({TJson::object(), TJson::array(), item, "last"});
  EXPECT_EQ(writer.Text(), Dump(expected));
}

TEST(JsonWriter, IndentedAndWithFractionsAsTheLibraryWritesThem) {
  // The values cover whole numbers that keep their fraction (2.0 is dumped as 2.0, not 2), a
  // negative, a fraction with no exact binary form, and magnitudes large and small enough for an
  // exponent.
  const std::vector<double> numbers = {1.5, 2.0, -0.25, 0.1, 1e21, 1e-7, 123456789.125, 0.0};
  TJsonWriter writer;
  writer.Indent(2);
  writer.BeginObject();
  writer.Key("empty_array");
  writer.BeginArray();
  writer.EndArray();
  writer.Key("empty_object");
  writer.BeginObject();
  writer.EndObject();
  writer.Key("numbers");
  writer.BeginArray();
  for (const double number : numbers) writer.Double(number);
  writer.EndArray();
  writer.KeyText("nested");
  writer.BeginObject();
  writer.Key("rows");
  writer.BeginArray();
  writer.BeginArray();
  writer.Integer(-1);
  writer.Null();
  writer.EndArray();
  writer.EndArray();
  writer.EndObject();
  writer.EndObject();

  TJson expected = TJson::object();
  expected["empty_array"] = TJson::array();
  expected["empty_object"] = TJson::object();
  expected["numbers"] = numbers;
  expected["nested"] = TJson::object();
  expected["nested"]["rows"] = TJson::array({TJson::array({-1, nullptr})});
  // The default dump escapes non-ASCII text, unlike Dump above; that makes no difference here
  // because every string in this document is ASCII.
  EXPECT_EQ(writer.Text(), expected.dump(2));
}

TEST(JsonWriter, AStreamGetsEverythingOnceTheOutermostValueCloses) {
  std::ostringstream out;
  TJsonWriter writer(out);
  writer.BeginArray();
  std::vector<std::string> names;
  // Enough to pass the point where the writer hands its buffer on midway.
  for (int i = 0; i < 20000; ++i) {
    // The quotes inside each name have to be escaped on the way out. With them the whole document
    // comes to roughly 500 KB.
    names.push_back("name \"" + std::to_string(i) + "\"");
    writer.BeginObject();
    writer.Key("name");
    writer.String(names.back());
    writer.EndObject();
  }
  writer.EndArray();
  // With a stream given, the finished text is in the stream and the writer holds nothing back,
  // though it was neither flushed nor destroyed.
  EXPECT_TRUE(writer.Text().empty());
  TJson expected = TJson::array();
  for (const std::string& name : names) expected.push_back(TJson{{"name", name}});
  EXPECT_EQ(out.str(), Dump(expected));
}

}  // namespace
