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
#include <memory>
#include <new>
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

TFailed<TError> LineFailed(std::uint32_t line, const std::string& what) {
  return ReadFailed(TErrorKind::Malformed, "line " + std::to_string(line) + ": " + what);
}

std::optional<TNameKind> KindOf(std::string_view word) {
  for (std::size_t k = 0; k < NameKindCount; ++k)
    if (NameKindWords[k] == word) return static_cast<TNameKind>(k);
  return std::nullopt;
}

std::uint64_t KeyLimit(TNameKind kind) {
  switch (kind) {
    case TNameKind::Unit:
      return UnitCount;
    case TNameKind::Command:
      return CommandSlotCount;
    case TNameKind::Item:
      break;
  }
  return std::uint64_t{std::numeric_limits<std::uint32_t>::max()} + 1;
}

std::optional<std::uint32_t> KeyOf(std::string_view digits, TNameKind kind) {
  if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  std::uint64_t value = 0;
  const auto [end, status] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (status != std::errc() || end != digits.data() + digits.size() || value >= KeyLimit(kind)) return std::nullopt;
  return static_cast<std::uint32_t>(value);
}

std::vector<std::string_view> SplitFields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t from = 0;
  for (;;) {
    const std::size_t tab = line.find(FieldSeparator, from);
    fields.push_back(line.substr(from, tab == std::string_view::npos ? std::string_view::npos : tab - from));
    if (tab == std::string_view::npos) return fields;
    from = tab + 1;
  }
}

// Reads the lines of a file in turn and tells apart the header, the ignored
// lines and the entries.
class TLineReader {
 public:
  // One line without its line end. None for a line that holds no entry.
  TResult<std::optional<TNameEntry>, TError> Take(std::string_view line) {
    ++lineNo_;
    if (lineNo_ == 1 && line.starts_with(ByteOrderMark)) line.remove_prefix(ByteOrderMark.size());
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (!IsWellFormedUtf8(line)) return LineFailed(lineNo_, "not UTF-8 text");
    if (line.empty() || line.front() == CommentMark) return std::optional<TNameEntry>();
    if (!headerSeen_) {
      if (line != NameOverlayHeader)
        return LineFailed(lineNo_, "the header must read \"kind<TAB>key<TAB>source<TAB>text\"");
      headerSeen_ = true;
      return std::optional<TNameEntry>();
    }
    const std::vector<std::string_view> fields = SplitFields(line);
    if (fields.size() != FieldCount)
      return LineFailed(lineNo_, std::to_string(fields.size()) + " fields where there must be 4 (kind, key, source, text)");
    const std::optional<TNameKind> kind = KindOf(fields[0]);
    if (!kind) return LineFailed(lineNo_, "unknown kind \"" + std::string(fields[0]) + "\" (unit, item or command)");
    const std::optional<std::uint32_t> key = KeyOf(fields[1], *kind);
    if (!key)
      return LineFailed(lineNo_, "bad key \"" + std::string(fields[1]) + "\" for a " + std::string(fields[0]) +
                                     " (a number from 0" +
                                     (*kind == TNameKind::Item ? std::string() : " below " + std::to_string(KeyLimit(*kind))) +
                                     ")");
    if (fields[3].empty()) return std::optional<TNameEntry>();
    return std::optional<TNameEntry>(
        TNameEntry{*kind, *key, std::string(fields[2]), std::string(fields[3]), lineNo_});
  }

 private:
  std::uint32_t lineNo_ = 0;
  bool headerSeen_ = false;
};

TFailed<TError> TooLarge() {
  return ReadFailed(TErrorKind::TooLarge, "a name overlay of more than 4 GiB is not read");
}

// The entries of a whole file's text; the first malformed line ends the reading.
TReadResult<TNameOverlay> ParseNameOverlay(std::string_view text) {
  if (text.size() > MaxNameOverlaySize) return TooLarge();
  TLineReader reader;
  TNameOverlay overlay;
  try {
    // A last line without its line end is a line all the same.
    for (std::size_t from = 0; from < text.size();) {
      const std::size_t end = std::min(text.find('\n', from), text.size());
      auto entry = reader.Take(text.substr(from, end - from));
      if (!entry) return Failed(entry.Error());
      if (*entry) overlay.push_back(std::move(**entry));
      from = end + 1;
    }
  } catch (const std::bad_alloc&) {
    return ReadFailed(TErrorKind::OutOfMemory, "out of memory for the name overlay");
  }
  return overlay;
}

// A file's text gathered from a reader of pieces: ReadPiece(offset, into)
// fills into from the offset and says how many bytes it gave.
class TNameOverlayBuilder {
 public:
  template <typename TReadPiece>
  static TReadResult<TNameOverlay> Build(std::uint64_t size, TReadPiece ReadPiece) {
    if (size > MaxNameOverlaySize) return TooLarge();
    std::string text;
    try {
      text.resize(static_cast<std::size_t>(size));
    } catch (const std::bad_alloc&) {
      return ReadFailed(TErrorKind::OutOfMemory, "out of memory for the name overlay");
    }
    auto* bytes = reinterpret_cast<std::uint8_t*>(text.data());
    for (std::size_t offset = 0; offset < text.size();) {
      const std::size_t got = ReadPiece(offset, std::span<std::uint8_t>(bytes + offset, text.size() - offset));
      if (got == 0) return ReadFailed(TErrorKind::CutShort, "the file ended before its size");
      offset += got;
    }
    return ParseNameOverlay(text);
  }
};

}  // namespace

TReadResult<TNameOverlay> ReadNameOverlay(std::span<const std::uint8_t> Bytes) {
  return ParseNameOverlay(std::string_view(reinterpret_cast<const char*>(Bytes.data()), Bytes.size()));
}

std::string NameOverlayLine(TNameKind Kind, std::uint32_t Key, std::string_view Source, std::string_view Text) {
  std::string line(NameKindWords[static_cast<std::size_t>(Kind)]);
  line.append(1, FieldSeparator).append(std::to_string(Key)).append(1, FieldSeparator);
  line.append(Source).append(1, FieldSeparator).append(Text).append(1, '\n');
  return line;
}

bool FitsNameOverlayField(std::string_view Utf8) {
  return Utf8.find_first_of("\t\r\n") == std::string_view::npos;
}
