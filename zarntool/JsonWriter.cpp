// Strings that need nothing done to them (the common case: well-formed UTF-8
// without a quote, a backslash or a control character) are copied as they
// are; any other string is escaped by nlohmann's own serializer, so that the
// escapes and the replacement of malformed sequences stay exactly its own.
#include "zarntool/JsonWriter.h"

#include <algorithm>
#include <charconv>
#include <ostream>

#include "platform/win/Utf8.h"

namespace {

// A flush every so often keeps the buffer small whatever the output's length.
constexpr std::size_t FlushThreshold = 64 * 1024;
constexpr unsigned char FirstPrintable = 0x20;
constexpr int CompactIndent = -1;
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
  buffer_.reserve(FlushThreshold + FlushThreshold / 2);
}

void TJsonWriter::BeginObject() { Open('{'); }
void TJsonWriter::EndObject() { Close('}'); }
void TJsonWriter::BeginArray() { Open('['); }
void TJsonWriter::EndArray() { Close(']'); }

void TJsonWriter::Open(char Bracket) {
  BeforeValue();
  buffer_ += Bracket;
  empty_.push_back(1);
}

void TJsonWriter::Close(char Bracket) {
  buffer_ += Bracket;
  empty_.pop_back();
  if (empty_.empty() || buffer_.size() >= FlushThreshold) Flush();
}

void TJsonWriter::Key(std::string_view Utf8) {
  BeforeValue();
  AppendString(Utf8);
  buffer_ += ':';
  afterKey_ = true;
}

void TJsonWriter::String(std::string_view Utf8) {
  BeforeValue();
  AppendString(Utf8);
}

void TJsonWriter::Number(std::uint64_t Value) {
  BeforeValue();
  char digits[MaxDecimalDigits];
  const auto result = std::to_chars(std::begin(digits), std::end(digits), Value);
  buffer_.append(digits, result.ptr);
}

void TJsonWriter::Null() {
  BeforeValue();
  buffer_ += "null";
}

void TJsonWriter::Flush() {
  if (out_ == nullptr) return;
  out_->write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
  buffer_.clear();
}

void TJsonWriter::AppendString(std::string_view Utf8) {
  if (!NeedsEscaping(Utf8)) {
    buffer_ += '"';
    buffer_.append(Utf8);
    buffer_ += '"';
    return;
  }
  buffer_ += TJson(std::string(Utf8)).dump(CompactIndent, ' ', false, TJson::error_handler_t::replace);
}
