// SPDX-License-Identifier: GPL-3.0-or-later
// The name overlay's file, read line by line in two passes: the first checks
// every line and counts what will be kept, the second keeps it in storage
// sized once. So a malformed file costs no storage at all, and a good one
// exactly what its entries need, never a doubling vector's spare half.
// An entry is kept as: kind byte, key, line step (variable-length numbers),
// source, tab, text, line feed; neither field holds a tab or a line feed.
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
#include <optional>

#include "catalogue/ItemInfoManage.h"
#include "platform/win/Utf8.h"

namespace {

constexpr char FieldSeparator = '\t';
constexpr char CommentMark = '#';
constexpr std::size_t FieldCount = 4;
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
// A file is read in pieces of this size; a line longer than a piece is
// gathered across pieces.
constexpr std::size_t PieceSize = 64 * 1024;
constexpr std::uint32_t CommandSlotCount = MiscIconCount;

struct TParsedLine {
  TNameKind Kind;
  std::uint32_t Key;
  std::string_view Source;
  std::string_view Text;
};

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

// Reads lines of the file in turn, whatever its pieces, and tells apart the
// header, the ignored lines and the entries.
class TLineReader {
 public:
  // One line without its line end. None for a line that holds no entry.
  TResult<std::optional<TParsedLine>, TError> Take(std::string_view line) {
    ++lineNo_;
    if (lineNo_ == 1 && line.starts_with(ByteOrderMark)) line.remove_prefix(ByteOrderMark.size());
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (!IsWellFormedUtf8(line)) return LineFailed(lineNo_, "not UTF-8 text");
    if (line.empty() || line.front() == CommentMark) return std::optional<TParsedLine>();
    if (!headerSeen_) {
      if (line != NameOverlayHeader)
        return LineFailed(lineNo_, "the header must read \"kind<TAB>key<TAB>source<TAB>text\"");
      headerSeen_ = true;
      return std::optional<TParsedLine>();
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
    if (fields[3].empty()) return std::optional<TParsedLine>();
    return std::optional<TParsedLine>(TParsedLine{*kind, *key, fields[2], fields[3]});
  }
  std::uint32_t LineNo() const { return lineNo_; }

 private:
  std::uint32_t lineNo_ = 0;
  bool headerSeen_ = false;
};

// Every line of a source of Size bytes, handed to OnLine(reader, parsed line)
// in order. ReadPiece(offset, into) fills into from the offset and says how
// many bytes it gave. The first malformed line ends the reading.
template <typename TReadPiece, typename TOnLine>
TReadStatus ScanLines(std::uint64_t size, TReadPiece ReadPiece, TOnLine OnLine) {
  TLineReader reader;
  std::string pending;  // a line begun in an earlier piece
  const auto take = [&](std::string_view line) -> TReadStatus {
    auto parsed = reader.Take(line);
    if (!parsed) return Failed(parsed.Error());
    if (*parsed) OnLine(reader.LineNo(), **parsed);
    return ReadDone();
  };
  std::vector<std::uint8_t> piece(static_cast<std::size_t>(std::min<std::uint64_t>(size, PieceSize)));
  std::uint64_t offset = 0;
  while (offset < size) {
    const std::size_t got = ReadPiece(offset, std::span<std::uint8_t>(piece));
    if (got == 0) return ReadFailed(TErrorKind::CutShort, "the file ended before its size");
    offset += got;
    std::string_view rest(reinterpret_cast<const char*>(piece.data()), got);
    for (std::size_t end; (end = rest.find('\n')) != std::string_view::npos; rest.remove_prefix(end + 1)) {
      TReadStatus status = ReadDone();
      if (pending.empty()) {
        status = take(rest.substr(0, end));
      } else {
        pending.append(rest.substr(0, end));
        status = take(pending);
        pending.clear();
      }
      if (!status) return status;
    }
    pending.append(rest);
  }
  if (!pending.empty()) return take(pending);
  return ReadDone();
}

// A number in 7-bit groups, lowest first, the high bit set on all but the last.
void AppendVarint(std::string& out, std::uint32_t value) {
  constexpr std::uint32_t Low7 = 0x7F, More = 0x80;
  while (value > Low7) {
    out.push_back(static_cast<char>((value & Low7) | More));
    value >>= 7;
  }
  out.push_back(static_cast<char>(value));
}

std::size_t VarintSize(std::uint32_t value) {
  std::size_t size = 1;
  while (value >>= 7) ++size;
  return size;
}

std::uint32_t TakeVarint(std::string_view bytes, std::size_t& at) {
  constexpr unsigned char Low7 = 0x7F, More = 0x80;
  std::uint32_t value = 0;
  for (int shift = 0;; shift += 7) {
    const auto byte = static_cast<unsigned char>(bytes[at++]);
    value |= static_cast<std::uint32_t>(byte & Low7) << shift;
    if ((byte & More) == 0) return value;
  }
}

}  // namespace

TNameEntry TNameOverlay::operator[](std::size_t Index) const {
  const TMark& mark = marks_[Index / EntriesPerMark];
  const std::string_view bytes(bytes_);
  std::size_t at = mark.At;
  std::uint32_t line = mark.Line;
  for (std::size_t skip = Index % EntriesPerMark;; --skip) {
    const auto kind = static_cast<TNameKind>(bytes[at++]);
    const std::uint32_t key = TakeVarint(bytes, at);
    line += TakeVarint(bytes, at);
    const std::size_t tab = bytes.find(FieldSeparator, at);
    const std::size_t end = bytes.find('\n', tab);
    if (skip == 0) return {kind, key, bytes.substr(at, tab - at), bytes.substr(tab + 1, end - tab - 1), line};
    at = end + 1;
  }
}

namespace {

// What one entry takes in the overlay's bytes.
std::size_t HeldSize(std::uint32_t key, std::uint32_t lineStep, const TParsedLine& line) {
  return 1 + VarintSize(key) + VarintSize(lineStep) + line.Source.size() + 1 + line.Text.size() + 1;
}

}  // namespace

class TNameOverlayBuilder {
 public:
  template <typename TReadPiece>
  static TReadResult<TNameOverlay> Build(std::uint64_t size, TReadPiece ReadPiece) {
    if (size > MaxNameOverlaySize)
      return ReadFailed(TErrorKind::TooLarge, "a name overlay of more than 4 GiB is not read");
    std::size_t entries = 0;
    std::uint64_t bytes = 0;
    std::uint32_t lastLine = 0;
    TReadStatus counted = ScanLines(size, ReadPiece, [&](std::uint32_t lineNo, const TParsedLine& line) {
      bytes += HeldSize(line.Key, lineNo - lastLine, line);
      lastLine = lineNo;
      ++entries;
    });
    if (!counted) return Failed(counted.Error());
    if (bytes > MaxNameOverlaySize) return ReadFailed(TErrorKind::TooLarge, "a name overlay of more than 4 GiB is not read");
    TNameOverlay overlay;
    try {
      overlay.bytes_.reserve(static_cast<std::size_t>(bytes));
      overlay.marks_.reserve((entries + TNameOverlay::EntriesPerMark - 1) / TNameOverlay::EntriesPerMark);
    } catch (const std::bad_alloc&) {
      return ReadFailed(TErrorKind::OutOfMemory, "out of memory for the name overlay");
    }
    lastLine = 0;
    TReadStatus kept = ScanLines(size, ReadPiece, [&](std::uint32_t lineNo, const TParsedLine& line) {
      std::string& out = overlay.bytes_;
      if (overlay.count_ % TNameOverlay::EntriesPerMark == 0)
        overlay.marks_.push_back({static_cast<std::uint32_t>(out.size()), lastLine});
      out.push_back(static_cast<char>(line.Kind));
      AppendVarint(out, line.Key);
      AppendVarint(out, lineNo - lastLine);
      out.append(line.Source).append(1, FieldSeparator).append(line.Text).append(1, '\n');
      lastLine = lineNo;
      ++overlay.count_;
    });
    if (!kept) return Failed(kept.Error());
    // A file changed between the passes is read again by whoever watches it.
    if (overlay.count_ != entries || overlay.bytes_.size() != bytes)
      return ReadFailed(TErrorKind::Malformed, "the file changed while it was read");
    return overlay;
  }
};

TReadResult<TNameOverlay> ReadNameOverlay(std::span<const std::uint8_t> Bytes) {
  return TNameOverlayBuilder::Build(Bytes.size(), [&](std::uint64_t offset, std::span<std::uint8_t> into) {
    const std::size_t count = std::min<std::size_t>(into.size(), Bytes.size() - static_cast<std::size_t>(offset));
    std::copy_n(Bytes.begin() + static_cast<std::ptrdiff_t>(offset), count, into.begin());
    return count;
  });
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
