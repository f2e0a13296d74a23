// SPDX-License-Identifier: GPL-3.0-or-later
// JSON written as it is made, which only the website's data still uses;
// everything else goes through nlohmann's document (output/Json.h):
// the same bytes as a dump of the equal nlohmann document (member order as
// written, a malformed UTF-8 sequence as U+FFFD), compact or indented,
// without one allocation per value.
#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>


// A member name written into the program: checked as it is compiled to need
// no escaping, and kept quoted with its colon, so that the writer copies it
// in one piece.
class TJsonKey {
 public:
  static constexpr std::size_t MaxLength = 20;

  consteval TJsonKey(const char* Name) {
    std::size_t length = 0;
    for (; Name[length] != '\0'; ++length) {
      const auto byte = static_cast<unsigned char>(Name[length]);
      // Not a constant expression, so the program does not compile.
      if (length == MaxLength || byte < ' ' || byte >= 0x7F || byte == '"' || byte == '\\')
        throw "a key this type takes is plain ASCII of at most MaxLength characters";
      quoted_[length + 1] = Name[length];
    }
    quoted_[0] = '"';
    quoted_[length + 1] = '"';
    quoted_[length + 2] = ':';
    size_ = static_cast<std::uint8_t>(length + 3);
  }

  std::string_view Text() const { return {quoted_.data() + 1, size_ - 3u}; }
  // "name": and zeros behind it to the fixed size.
  const std::array<char, MaxLength + 4>& Quoted() const { return quoted_; }
  std::size_t QuotedSize() const { return size_; }

 private:
  std::array<char, MaxLength + 4> quoted_{};
  std::uint8_t size_ = 0;
};

class TJsonWriter {
 public:
  // Keeps all it writes, for Text().
  TJsonWriter() = default;
  // Hands what it writes to Out now and then, and when the outermost value is closed.
  explicit TJsonWriter(std::ostream& Out);
  // From now on, each member and element on a line of its own, indented by
  // Spaces per level, and a space after each name's colon, for a person to read.
  void Indent(int Spaces) { indent_ = Spaces; }
  TJsonWriter(const TJsonWriter&) = delete;
  TJsonWriter& operator=(const TJsonWriter&) = delete;
  // Whatever was not yet handed to the stream, a value left open by a
  // failure, is dropped rather than written half.
  ~TJsonWriter() = default;

  void BeginObject();
  void EndObject();
  void BeginArray();
  void EndArray();
  // A member's name; its value comes next.
  void Key(const TJsonKey& Name);
  // A member's name known only when the program runs, escaped as needed.
  void KeyText(std::string_view Utf8);
  void String(std::string_view Utf8);
  void Number(std::uint64_t Value);
  void Integer(std::int64_t Value);  // one that may be negative
  // The shortest text that reads back as Value, with ".0" on a whole number
  // as nlohmann writes it; null for infinity or NaN, which JSON has not.
  void Double(double Value);
  void Bool(bool Value);
  void Null();
  // A whole value already written as compact JSON text (a compact writer's only).
  void Raw(std::string_view Json);
  // Hands what is written so far to the stream, if there is one.
  void Flush();
  // The text written so far and not handed on.
  std::string_view Text() const { return {buffer_.data(), used_}; }

 private:
  void Open(char Bracket);   // an object or array begins
  void Close(char Bracket);  // and ends: the whole document flushed at its end
  // The comma before a value or a member, unless it is the first of its container.
  void BeforeValue() {
    if (afterKey_) {
      afterKey_ = false;
      return;
    }
    if (empty_.empty()) return;
    if (empty_.back() == 0) Put(',');
    empty_.back() = 0;
    if (indent_ > 0) NewLine(empty_.size());
  }
  void NewLine(std::size_t Depth);
  void AppendString(std::string_view Utf8);

  // Count writable bytes at the end of what is written; they count as
  // written once Advance says how many were used.
  char* Room(std::size_t Count) {
    if (Count > buffer_.size() - used_) Grow(Count);
    return buffer_.data() + used_;
  }
  void Advance(std::size_t Count) { used_ += Count; }
  void Grow(std::size_t Count);
  void Put(char Byte) {
    *Room(1) = Byte;
    Advance(1);
  }
  void Put(std::string_view Bytes);

  std::ostream* out_ = nullptr;
  std::vector<char> buffer_;
  std::size_t used_ = 0;
  std::vector<unsigned char> empty_;  // per open container: 1 while nothing is in it yet
  bool afterKey_ = false;
  int indent_ = 0;  // spaces per level; 0: compact
};
