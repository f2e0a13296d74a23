// JSON written as it is made, for output too long to hold as a document: the
// same bytes as a compact dump of the equal nlohmann document (member order
// as written, a malformed UTF-8 sequence as U+FFFD), without one allocation
// per value.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "zarntool/Output.h"

class TJsonWriter {
 public:
  // Keeps all it writes, for Text().
  TJsonWriter() = default;
  // Hands what it writes to Out now and then, and when the outermost value is closed.
  explicit TJsonWriter(std::ostream& Out);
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
  void Key(std::string_view Utf8);
  void String(std::string_view Utf8);
  void Number(std::uint64_t Value);
  void Null();
  // Hands what is written so far to the stream, if there is one.
  void Flush();
  // The text written so far and not handed on.
  const std::string& Text() const { return buffer_; }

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
    if (empty_.back() == 0) buffer_ += ',';
    empty_.back() = 0;
  }
  void AppendString(std::string_view Utf8);

  std::ostream* out_ = nullptr;
  std::string buffer_;
  std::vector<unsigned char> empty_;  // per open container: 1 while nothing is in it yet
  bool afterKey_ = false;
};
