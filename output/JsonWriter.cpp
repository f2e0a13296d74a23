// SPDX-License-Identifier: GPL-3.0-or-later
// Strings that need nothing done to them (the common case: well-formed UTF-8
// without a quote, a backslash or a control character) are copied as they
// are; any other string is escaped by nlohmann's own serializer, so that the
// escapes and the replacement of malformed sequences stay exactly its own.
#include "output/JsonWriter.h"
#include "output/Json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <ostream>


#include "platform/win/Utf8.h"

namespace {

// A flush every so often keeps the buffer small whatever the output's length.
constexpr std::size_t FlushThreshold = 64 * 1024;
constexpr unsigned char FirstPrintable = 0x20;
constexpr std::size_t MaxDecimalDigits = 20;  // of a 64-bit unsigned number

constexpr unsigned char FirstNonAscii = 0x80;

bool NeedsEscaping(std::string_view text) {
  bool ascii = true;
  for (const char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte == '"' || byte == '\\' || byte < FirstPrintable) return true;
    ascii = ascii && byte < FirstNonAscii;
  }
  return !ascii && !IsWellFormedUtf8(text);
}

}  // namespace

TJsonWriter::TJsonWriter(std::ostream& Out) : out_(&Out) {
  // Room for what is written between two flushes, so that the buffer never grows on the way.
  buffer_.resize(FlushThreshold + FlushThreshold / 2);
}

void TJsonWriter::BeginObject() { Open('{'); }
void TJsonWriter::EndObject() { Close('}'); }
void TJsonWriter::BeginArray() { Open('['); }
void TJsonWriter::EndArray() { Close(']'); }

void TJsonWriter::Open(char Bracket) {
  BeforeValue();
  Put(Bracket);
  empty_.push_back(1);
}

void TJsonWriter::Close(char Bracket) {
  if (indent_ > 0 && empty_.back() == 0) NewLine(empty_.size() - 1);
  Put(Bracket);
  empty_.pop_back();
  if (empty_.empty() || used_ >= FlushThreshold) Flush();
}

void TJsonWriter::Key(const TJsonKey& Name) {
  BeforeValue();
  // The whole fixed-size array in one copy of known size; only its quoted part counts.
  const auto& quoted = Name.Quoted();
  std::memcpy(Room(quoted.size()), quoted.data(), quoted.size());
  Advance(Name.QuotedSize());
  if (indent_ > 0) Put(' ');
  afterKey_ = true;
}

void TJsonWriter::KeyText(std::string_view Utf8) {
  BeforeValue();
  AppendString(Utf8);
  Put(indent_ > 0 ? ": " : ":");
  afterKey_ = true;
}

void TJsonWriter::String(std::string_view Utf8) {
  BeforeValue();
  AppendString(Utf8);
}

void TJsonWriter::Number(std::uint64_t Value) {
  BeforeValue();
  char* at = Room(MaxDecimalDigits);
  Advance(static_cast<std::size_t>(std::to_chars(at, at + MaxDecimalDigits, Value).ptr - at));
}

void TJsonWriter::Integer(std::int64_t Value) {
  BeforeValue();
  char* at = Room(MaxDecimalDigits + 1);
  Advance(static_cast<std::size_t>(std::to_chars(at, at + MaxDecimalDigits + 1, Value).ptr - at));
}

void TJsonWriter::Double(double Value) {
  if (!std::isfinite(Value)) return Null();
  BeforeValue();
  constexpr std::size_t MaxDoubleText = 32;
  char text[MaxDoubleText];
  const std::size_t length = static_cast<std::size_t>(std::to_chars(text, text + MaxDoubleText, Value).ptr - text);
  Put(std::string_view(text, length));
  if (std::string_view(text, length).find_first_of(".e") == std::string_view::npos) Put(".0");
}

void TJsonWriter::Bool(bool Value) {
  BeforeValue();
  Put(Value ? "true" : "false");
}

void TJsonWriter::Null() {
  BeforeValue();
  Put("null");
}

void TJsonWriter::Raw(std::string_view Json) {
  BeforeValue();
  Put(Json);
}

void TJsonWriter::NewLine(std::size_t Depth) {
  const std::size_t spaces = Depth * static_cast<std::size_t>(indent_);
  char* at = Room(spaces + 1);
  at[0] = '\n';
  std::fill_n(at + 1, spaces, ' ');
  Advance(spaces + 1);
}

void TJsonWriter::Flush() {
  if (out_ == nullptr) return;
  out_->write(buffer_.data(), static_cast<std::streamsize>(used_));
  used_ = 0;
}

void TJsonWriter::Put(std::string_view Bytes) {
  std::copy_n(Bytes.data(), Bytes.size(), Room(Bytes.size()));
  Advance(Bytes.size());
}

void TJsonWriter::Grow(std::size_t Count) {
  constexpr std::size_t SmallestBuffer = 256;
  buffer_.resize(std::max({buffer_.size() * 2, used_ + Count, SmallestBuffer}));
}

void TJsonWriter::AppendString(std::string_view Utf8) {
  if (!NeedsEscaping(Utf8)) {
    char* at = Room(Utf8.size() + 2);
    at[0] = '"';
    std::copy_n(Utf8.data(), Utf8.size(), at + 1);
    at[Utf8.size() + 1] = '"';
    Advance(Utf8.size() + 2);
    return;
  }
  Put(JsonText(TJson(std::string(Utf8))));
}
