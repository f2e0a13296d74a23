// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/ZarnStream.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "data/ByteReader.h"
#include "platform/win/CharUpper932.h"

namespace {

constexpr std::int64_t CountFieldSize = 4;
constexpr std::int64_t OffsetFieldSize = 4;
constexpr std::int64_t NameFieldSize = sizeof(TZarnStreamIndex::Name);
constexpr std::int64_t RecordSize = OffsetFieldSize + NameFieldSize;
// One entry and the record that marks its end.
constexpr std::int32_t MinimumRecordCount = 2;

std::int32_t ClampToInt32(std::int64_t Value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(Value, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

// The bytes from the start of the file to the end of the table, or 0 when
// the count cannot be. The table must fit inside the file before anything is
// allocated for it, so that a forged count cannot make the program reserve
// more than the file holds.
TReadResult<std::int64_t> HeadSize(std::int32_t Count, std::int64_t FileSize) {
  if (Count < MinimumRecordCount) return ReadFailed(TErrorKind::Malformed, "archive has no entries");
  const std::int64_t size = CountFieldSize + RecordSize * Count;
  if (size > FileSize) return ReadFailed(TErrorKind::CutShort, "archive table runs past the end of the file");
  return size;
}

std::int32_t CountField(std::span<const std::uint8_t> Bytes) {
  TByteReader in(Bytes);
  return static_cast<std::int32_t>(in.ReadLE32());
}

// A reader's failure with the archive's file name after its words.
template <typename T>
TReadResult<T> Named(TReadResult<T> Result, const std::string& FileName) {
  if (Result || FileName.empty()) return Result;
  TError error = Result.Error();
  error.Detail += ": " + FileName;
  return Failed(std::move(error));
}

}  // namespace

std::string_view TZarnStreamIndex::NameText() const {
  return {Name, strnlen(Name, sizeof Name)};
}

TReadResult<TZarnStreamIndexes> ReadZarnStreamIndex(std::span<const std::uint8_t> Head, std::int64_t FileSize) {
  if (Head.size() < CountFieldSize) return ReadFailed(TErrorKind::CutShort, "archive count cut short");
  const std::int32_t count = CountField(Head);
  // The table lies inside the file (HeadSize), so what is made for it is
  // bounded by the bytes at hand, whatever the count says.
  const std::int64_t headSize = TRY(HeadSize(count, FileSize));
  if (static_cast<std::int64_t>(Head.size()) < headSize)
    return ReadFailed(TErrorKind::CutShort, "archive table cut short");
  TByteReader in(Head);
  in.Skip(CountFieldSize);
  TZarnStreamIndexes index(static_cast<std::size_t>(count - 1));
  for (std::size_t k = 0; k < static_cast<std::size_t>(count); ++k) {
    const auto offset = static_cast<std::int32_t>(in.ReadLE32());
    const std::span<const std::uint8_t> name = in.ReadBytes(static_cast<std::size_t>(NameFieldSize));
    if (k > 0) {
      // Sizes that cannot be told in 32 bits are clamped; a falling offset
      // stays a size of zero or less, which every look-up for a sprite reads as absent.
      index[k - 1].Size = ClampToInt32(static_cast<std::int64_t>(offset) - index[k - 1].Offset);
    }
    if (k == index.size()) break;  // the last record only marks where the last entry ends
    index[k].Offset = offset;
    // The size was checked against the bytes above: every name field is whole.
    std::memcpy(index[k].Name, name.data(), sizeof index[k].Name);
  }
  return index;
}

TZarnStream::TZarnStream() = default;
TZarnStream::TZarnStream(TZarnStream&&) noexcept = default;
TZarnStream& TZarnStream::operator=(TZarnStream&&) noexcept = default;
TZarnStream::~TZarnStream() = default;

TReadResult<TZarnStream> TZarnStream::Open(TFileBytes Bytes) {
  const auto length = static_cast<std::int64_t>(Bytes.Size());
  if (length > std::numeric_limits<std::int32_t>::max())
    return ReadFailed(TErrorKind::TooLarge, "archive larger than 2 GiB: " + Bytes.Name());
  // The table alone is read, once; HeadSize bounds it by the file.
  std::vector<std::uint8_t> head;
  Bytes.ReadAt(0, CountFieldSize, head);
  if (head.size() == CountFieldSize) {
    const std::int64_t headSize = TRY(Named(HeadSize(CountField(head), length), Bytes.Name()));
    Bytes.ReadAt(0, static_cast<std::size_t>(headSize), head);
  }
  TZarnStream archive;
  archive.index_ = TRY(Named(ReadZarnStreamIndex(head, length), Bytes.Name()));
  archive.archiveSize_ = static_cast<std::int32_t>(length);
  archive.bytes_ = std::move(Bytes);
  return archive;
}

TReadResult<TZarnStream> OpenZarnStreamFile(const std::string& FileName) {
  return TZarnStream::Open(TRY(MapFile(FileName)));
}

const TZarnStreamIndex* TZarnStream::FindFile(std::string_view Name) const {
  if (Name.size() > static_cast<std::size_t>(NameFieldSize)) return nullptr;
  const std::string wanted = CharUpper932(Name);
  char candidate[NameFieldSize];
  for (const TZarnStreamIndex& entry : index_) {
    const std::string_view name = entry.NameText();
    // Upper-casing keeps the length, so names of another length never match.
    if (name.size() != wanted.size()) continue;
    std::memcpy(candidate, name.data(), name.size());
    CharUpper932(candidate, name.size());
    if (std::memcmp(candidate, wanted.data(), name.size()) == 0) return &entry;
  }
  return nullptr;
}

bool TZarnStream::SameBytes(const TZarnStream& Other) const {
  if (archiveSize_ != Other.archiveSize_) return false;
  constexpr std::size_t Piece = 256 * 1024;
  std::vector<std::uint8_t> mine, theirs;
  for (std::size_t at = 0; at < static_cast<std::size_t>(archiveSize_); at += Piece) {
    bytes_.ReadAt(at, Piece, mine);
    Other.bytes_.ReadAt(at, Piece, theirs);
    if (mine != theirs || mine.empty()) return false;
  }
  return true;
}

std::vector<std::uint8_t> TZarnStream::ReadEntry(const TZarnStreamIndex& Entry) const {
  std::vector<std::uint8_t> bytes;
  ReadEntry(Entry, bytes);
  return bytes;
}

void TZarnStream::ReadEntry(const TZarnStreamIndex& Entry, std::vector<std::uint8_t>& Bytes) const {
  Bytes.clear();
  // The size is only what the table claims: an entry that starts outside the
  // file has nothing, and one that runs past its end has what the file holds.
  if (Entry.Offset < 0 || Entry.Offset >= archiveSize_) return;
  const std::int32_t size = std::min(Entry.Size, archiveSize_ - Entry.Offset);
  if (size <= 0) return;
  // Read, not taken from a mapping: the window keeps its archives while a
  // modder may rewrite the files in place, and a read of a file cut short
  // comes back short where a mapping's page would fault.
  bytes_.ReadAt(static_cast<std::size_t>(Entry.Offset), static_cast<std::size_t>(size), Bytes);
}
