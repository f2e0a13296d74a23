/*
 * Builds indented JSON text in one string, with a stack of open objects and arrays that decides
 * where commas, line breaks and closers go. Each value first passes through BeforeValue, which
 * looks at the innermost level, so a container is pushed only after its own place in the parent is
 * settled. Inside an object Key must come before each value; calls in a wrong order throw
 * std::logic_error. Text is decoded as UTF-8 on its way in, and the same decoder answers whether a
 * text is well formed.
 */
#include "app/JsonWriter.h"

#include <cstdio>
#include <stdexcept>

namespace {

constexpr int IndentWidth = 2;
constexpr char32_t ReplacementCharacter = 0xFFFD;
constexpr unsigned char FirstPrintable = 0x20;

// Writes the shortest form for the value. U+00E9 takes two bytes: 0xC0 | 3 is 0xC3 and 0x80 | 0x29
// is 0xA9. It does not check for surrogates; JsonQuote passes only decoded values or the
// replacement character.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Length of the well-formed UTF-8 sequence at text[i], or 0 when there is none
// (overlong forms, surrogates and values above U+10FFFF count as ill-formed).
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i, char32_t& decoded) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  std::size_t length = 0;
  // The minimum is the smallest value that needs this length. The bytes C0 80 decode to 0, below
  // 0x80, and are refused as overlong.
  char32_t value = 0, minimum = 0;
  if (lead < 0x80) {
    decoded = lead;
    return 1;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, value = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, value = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, value = lead & 0x07, minimum = 0x10000;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text is refused before its missing bytes are read.
  if (i + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    value = (value << 6) | (byte(i + k) & 0x3F);
  }
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  decoded = value;
  return length;
}

}  // namespace

bool IsWellFormedUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    char32_t c = 0;
    const std::size_t length = Utf8SequenceLength(text, i, c);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

std::string JsonQuote(std::string_view utf8) {
  std::string out = "\"";
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t c = 0;
    const std::size_t length = Utf8SequenceLength(utf8, i, c);
    if (length == 0) {
      AppendUtf8(out, ReplacementCharacter);
      // Moving on by one byte finds the next good character again, at the price of one replacement
      // for each bad byte: E2 82 41 gives two of them and then "A".
      ++i;
      continue;
    }
    i += length;
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < FirstPrintable) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
          out += escaped;
        } else {
          AppendUtf8(out, c);
        }
    }
  }
  out += '"';
  return out;
}

void TJsonWriter::NewLine() {
  out_ += '\n';
  out_.append(levels_.size() * IndentWidth, ' ');
}

void TJsonWriter::BeforeValue() {
  // Key has already written the comma, the line break and the name, so the value goes straight
  // after the colon.
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (levels_.empty()) {
    if (!out_.empty()) throw std::logic_error("JSON: a second top-level value");
    return;
  }
  TLevel& level = levels_.back();
  if (level.isObject) throw std::logic_error("JSON: a value without a key inside an object");
  if (!level.empty) out_ += ',';
  level.empty = false;
  NewLine();
}

void TJsonWriter::Key(std::string_view name) {
  // The afterKey_ test also refuses a second key while the first still waits for its value.
  if (levels_.empty() || !levels_.back().isObject || afterKey_)
    throw std::logic_error("JSON: a key outside an object");
  TLevel& level = levels_.back();
  if (!level.empty) out_ += ',';
  level.empty = false;
  NewLine();
  out_ += JsonQuote(name);
  out_ += ": ";
  afterKey_ = true;
}

void TJsonWriter::BeginObject() {
  BeforeValue();
  out_ += '{';
  levels_.push_back({true, true});
}

void TJsonWriter::BeginArray() {
  BeforeValue();
  out_ += '[';
  levels_.push_back({false, true});
}

void TJsonWriter::Close(char closer) {
  if (levels_.empty() || levels_.back().isObject != (closer == '}') || afterKey_)
    throw std::logic_error("JSON: unbalanced close");
  // The flag is read before the level is popped, and NewLine runs after it, so the closer lines up
  // with the parent's indentation. An empty container stays on one line, as "[]".
  const bool empty = levels_.back().empty;
  levels_.pop_back();
  if (!empty) NewLine();
  out_ += closer;
  if (levels_.empty()) out_ += '\n';
}

void TJsonWriter::EndObject() { Close('}'); }
void TJsonWriter::EndArray() { Close(']'); }

void TJsonWriter::String(std::string_view utf8) {
  BeforeValue();
  out_ += JsonQuote(utf8);
}

void TJsonWriter::Int(std::int64_t value) {
  BeforeValue();
  out_ += std::to_string(value);
}

void TJsonWriter::Bool(bool value) {
  BeforeValue();
  out_ += value ? "true" : "false";
}

void TJsonWriter::Null() {
  BeforeValue();
  out_ += "null";
}
