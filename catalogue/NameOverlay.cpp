// SPDX-License-Identifier: GPL-3.0-or-later
// The name overlay's file, read line by line into its entries.
//
// Choices for what the format leaves open:
// - a UTF-8 byte-order mark before the header is skipped (editors on Windows write one);
// - a line may end in CR LF; the CR is no part of the text;
// - the header is the first line that is neither empty nor a comment, and
//   must read exactly "kind key source text" (tab-separated);
// - a key is decimal digits only, no sign; a unit's is below 45, a command's
//   below 256; an item's any record index, since an index beyond this
//   install's file is only stale, not malformed.
#include "catalogue/NameOverlay.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>
#include <utility>

#include "catalogue/ItemInfoManage.h"
#include "platform/win/Utf8.h"

namespace {

constexpr char FieldSeparator = '\t';
constexpr char CommentMark = '#';
constexpr std::size_t FieldCount = 4;
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::uint32_t CommandSlotCount = MiscIconCount;
constexpr char EscapeMark = '\\';

// The letter a character is escaped with in a field, none for one that stands as it is.
std::optional<char> EscapeLetterOf(char C) {
  switch (C) {
    case '\t': return 't';
    case '\n': return 'n';
    case '\r': return 'r';
    case EscapeMark: return EscapeMark;
    default: return std::nullopt;
  }
}

// The character an escape letter stands for; none for any other letter,
// whose backslash then stands for itself (a translator's "C:\x" keeps its
// backslash rather than making the file malformed).
std::optional<char> EscapedCharOf(char Letter) {
  switch (Letter) {
    case 't': return '\t';
    case 'n': return '\n';
    case 'r': return '\r';
    case EscapeMark: return EscapeMark;
    default: return std::nullopt;
  }
}

TFailed<TError> LineFailed(std::uint32_t Line, const std::string& What) {
  return ReadFailed(TErrorKind::Malformed, "line " + std::to_string(Line) + ": " + What);
}

std::optional<TNameKind> KindOf(std::string_view Word) {
  for (std::size_t k = 0; k < NameKindCount; ++k)
    if (NameKindWords[k] == Word) return static_cast<TNameKind>(k);
  return std::nullopt;
}

std::uint64_t KeyLimit(TNameKind Kind) {
  switch (Kind) {
    case TNameKind::Unit:
      return UnitCount;
    case TNameKind::Command:
      return CommandSlotCount;
    case TNameKind::Item:
      break;
  }
  return std::uint64_t{std::numeric_limits<std::uint32_t>::max()} + 1;
}

std::optional<std::uint32_t> KeyOf(std::string_view Digits, TNameKind Kind) {
  if (Digits.empty() || !std::all_of(Digits.begin(), Digits.end(), [](char C) { return C >= '0' && C <= '9'; }))
    return std::nullopt;
  std::uint64_t value = 0;
  const auto [end, status] = std::from_chars(Digits.data(), Digits.data() + Digits.size(), value);
  if (status != std::errc() || end != Digits.data() + Digits.size() || value >= KeyLimit(Kind)) return std::nullopt;
  return static_cast<std::uint32_t>(value);
}

std::vector<std::string_view> SplitFields(std::string_view Line) {
  std::vector<std::string_view> fields;
  std::size_t from = 0;
  for (;;) {
    const std::size_t tab = Line.find(FieldSeparator, from);
    fields.push_back(Line.substr(from, tab == std::string_view::npos ? std::string_view::npos : tab - from));
    if (tab == std::string_view::npos) return fields;
    from = tab + 1;
  }
}

// Reads the lines of a file in turn and tells apart the header, the ignored
// lines and the names.
class TLineReader {
 public:
  // One line without its line end. Its name, none for a line that holds none.
  TResult<TNameFileLine, TError> Take(std::string_view Line) {
    ++lineNo_;
    TNameFileLine taken;
    if (lineNo_ == 1 && Line.starts_with(ByteOrderMark)) {
      Line.remove_prefix(ByteOrderMark.size());
      taken.KeyFrom = ByteOrderMark.size();
    }
    if (Line.ends_with('\r')) Line.remove_suffix(1);
    if (!IsWellFormedUtf8(Line)) return LineFailed(lineNo_, "not UTF-8 text");
    if (Line.empty() || Line.front() == CommentMark) return taken;
    if (!headerSeen_) {
      if (Line != NameOverlayHeader)
        return LineFailed(lineNo_, "the header must read \"kind<TAB>key<TAB>source<TAB>text\"");
      headerSeen_ = true;
      return taken;
    }
    const std::vector<std::string_view> fields = SplitFields(Line);
    if (fields.size() != FieldCount)
      return LineFailed(lineNo_, std::to_string(fields.size()) + " fields where there must be 4 (kind, key, source, text)");
    const std::optional<TNameKind> kind = KindOf(fields[0]);
    if (!kind) return LineFailed(lineNo_, "unknown kind " + QuotedForMessage(fields[0]) + " (unit, item or command)");
    const std::optional<std::uint32_t> key = KeyOf(fields[1], *kind);
    if (!key)
      return LineFailed(lineNo_, "bad key " + QuotedForMessage(fields[1]) + " for " +
                                     (*kind == TNameKind::Item ? "an " : "a ") + std::string(fields[0]) +
                                     " (a number from 0" +
                                     (*kind == TNameKind::Item ? std::string() : " below " + std::to_string(KeyLimit(*kind))) +
                                     ")");
    taken.KeyFrom += fields[0].size() + 1;
    taken.KeyLength = fields[1].size();
    taken.Name = TNameEntry{*kind, *key, UnescapedNameField(fields[2]), UnescapedNameField(fields[3]), lineNo_};
    return taken;
  }

  // After the last line: a file without its header is no overlay, even an empty one.
  TReadStatus End() const {
    if (headerSeen_) return ReadDone();
    return LineFailed(lineNo_ + 1, lineNo_ == 0 ? "the file is empty; its first line must be the header "
                                                  "\"kind<TAB>key<TAB>source<TAB>text\""
                                                : "the file has no header line \"kind<TAB>key<TAB>source<TAB>text\"");
  }

 private:
  std::uint32_t lineNo_ = 0;
  bool headerSeen_ = false;
};

// Each line of a whole file's text to Use(line, its bytes with the line end);
// the first malformed line ends the reading.
template <typename TUse>
TReadStatus ParseLines(std::string_view Text, TUse Use) {
  if (Text.size() > MaxNameOverlaySize)
    return ReadFailed(TErrorKind::TooLarge, "a name overlay of more than " +
                                                std::to_string(MaxNameOverlaySize >> 20) + " MiB is not read");
  TLineReader reader;
  // A last line without its line end is a line all the same.
  for (std::size_t from = 0; from < Text.size();) {
    const std::size_t end = std::min(Text.find('\n', from), Text.size());
    TNameFileLine line = TRY(reader.Take(Text.substr(from, end - from)));
    const std::size_t next = std::min(end + 1, Text.size());
    Use(std::move(line), Text.substr(from, next - from));
    from = end + 1;
  }
  return reader.End();
}

TReadResult<TNameOverlay> ParseNameOverlay(std::string_view Text) {
  TNameOverlay overlay;
  TRY(ParseLines(Text, [&](TNameFileLine&& line, std::string_view) {
    // A name not translated yet is no entry.
    if (line.Name && !line.Name->Text.empty()) overlay.push_back(std::move(*line.Name));
  }));
  return overlay;
}

}  // namespace

TReadResult<TNameOverlay> ReadNameOverlay(std::span<const std::uint8_t> Bytes) {
  return ParseNameOverlay(std::string_view(reinterpret_cast<const char*>(Bytes.data()), Bytes.size()));
}

TReadResult<std::vector<TNameFileLine>> ReadNameFileLines(std::span<const std::uint8_t> Bytes) {
  std::vector<TNameFileLine> lines;
  TRY(ParseLines(std::string_view(reinterpret_cast<const char*>(Bytes.data()), Bytes.size()),
                 [&](TNameFileLine&& line, std::string_view bytes) {
                   line.Bytes = bytes;
                   lines.push_back(std::move(line));
                 }));
  return lines;
}

std::string NameOverlayLine(TNameKind Kind, std::uint32_t Key, std::string_view Source, std::string_view Text) {
  std::string line(NameKindWords[static_cast<std::size_t>(Kind)]);
  line.append(1, FieldSeparator).append(std::to_string(Key)).append(1, FieldSeparator);
  line.append(EscapedNameField(Source)).append(1, FieldSeparator).append(EscapedNameField(Text)).append(1, '\n');
  return line;
}

std::string EscapedNameField(std::string_view Utf8) {
  std::string field;
  field.reserve(Utf8.size());
  for (const char c : Utf8) {
    const std::optional<char> letter = EscapeLetterOf(c);
    if (letter)
      field.append(1, EscapeMark).append(1, *letter);
    else
      field += c;
  }
  return field;
}

std::string UnescapedNameField(std::string_view Field) {
  std::string text;
  text.reserve(Field.size());
  for (std::size_t i = 0; i < Field.size(); ++i) {
    if (Field[i] == EscapeMark && i + 1 < Field.size())
      if (const std::optional<char> c = EscapedCharOf(Field[i + 1])) {
        text += *c;
        ++i;
        continue;
      }
    text += Field[i];
  }
  return text;
}

std::string QuotedForMessage(std::string_view Text) {
  std::string quoted = "\"";
  for (const char c : Text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7F) {
      quoted += c;
    } else if (c == '\t' || c == '\n' || c == '\r') {
      quoted.append(1, EscapeMark).append(1, *EscapeLetterOf(c));
    } else {
      constexpr std::string_view Hex = "0123456789ABCDEF";
      quoted.append("\\x").append(1, Hex[byte >> 4]).append(1, Hex[byte & 0xF]);
    }
  }
  return quoted += '"';
}
