// A small streaming JSON writer for the state dump: objects, arrays, strings,
// integers, Booleans and null, indented two spaces per level.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TJsonWriter {
 public:
  void BeginObject();
  void EndObject();
  void BeginArray();
  void EndArray();
  // Inside an object, every value is preceded by its key.
  void Key(std::string_view name);
  // UTF-8 text; a byte sequence that is not UTF-8 becomes U+FFFD.
  void String(std::string_view utf8);
  void Int(std::int64_t value);
  void Bool(bool value);
  void Null();

  // The document so far; complete once every object and array is closed.
  const std::string& Text() const { return out_; }

 private:
  struct TLevel {
    bool isObject;
    bool empty;
  };
  void BeforeValue();
  void Close(char closer);
  void NewLine();

  std::string out_;
  std::vector<TLevel> levels_;
  bool afterKey_ = false;
};

// The string as a JSON string literal, quotes included.
std::string JsonQuote(std::string_view utf8);
// True when every byte belongs to a well-formed UTF-8 sequence.
bool IsWellFormedUtf8(std::string_view text);
