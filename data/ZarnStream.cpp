#include "data/ZarnStream.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

#include "data/ByteReader.h"
#include "data/CommonPGM.h"
#include "platform/win/CodePage932.h"

namespace {

constexpr std::int64_t CountFieldSize = 4;
constexpr std::int64_t OffsetFieldSize = 4;
constexpr std::int64_t NameFieldSize = sizeof(TZarnStreamIndex::Name);
constexpr std::int64_t RecordSize = OffsetFieldSize + NameFieldSize;
// One entry and the record that marks its end.
constexpr std::int32_t MinimumRecordCount = 2;

std::int32_t ClampToInt32(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

// The bytes from the start of the file to the end of the table. The table must
// fit inside the file before anything is allocated for it, so that a forged
// count cannot make the program reserve more than the file holds.
std::int64_t HeadSize(std::int32_t count, std::int64_t fileSize) {
  if (count < MinimumRecordCount) throw EZarnStreamError("Archive has no entries");
  const std::int64_t size = CountFieldSize + RecordSize * count;
  if (size > fileSize) throw EZarnStreamError("Archive table runs past the end of the file");
  return size;
}

}  // namespace

TZarnStreamIndexes ReadZarnStreamIndex(std::span<const std::uint8_t> Head, std::int64_t FileSize) {
  TByteReader in(Head);
  const auto count = static_cast<std::int32_t>(in.ReadLE32());
  if (!in.Ok()) throw EZarnStreamError("Archive count cut short");
  if (static_cast<std::int64_t>(Head.size()) < HeadSize(count, FileSize)) {
    throw EZarnStreamError("Archive table cut short");
  }
  TZarnStreamIndexes index;
  try {
    index.resize(static_cast<std::size_t>(count - 1));
  } catch (const std::bad_alloc&) {
    throw EZarnStreamError("Out of memory for the archive table");
  }
  for (std::size_t k = 0; k < static_cast<std::size_t>(count); ++k) {
    const auto offset = static_cast<std::int32_t>(in.ReadLE32());
    const std::span<const std::uint8_t> name = in.ReadBytes(static_cast<std::size_t>(NameFieldSize));
    if (k > 0) {
      // Sizes that cannot be told in 32 bits are clamped; a falling offset
      // stays a size of zero or less, which every caller reads as absent.
      index[k - 1].Size = ClampToInt32(static_cast<std::int64_t>(offset) - index[k - 1].Offset);
    }
    if (k == index.size()) break;  // the last record only marks where the last entry ends
    index[k].Offset = offset;
    // The size was checked against the bytes above: every name field is whole.
    std::memcpy(index[k].Name, name.data(), sizeof index[k].Name);
  }
  return index;
}

const std::array<const char*, GameArchiveCount> ArchiveFileNames = {
    "qel.dat", "vob.dat", "ruk.dat", "ruk2.dat", "tez.dat", "yem.dat",
    "jox.dat", "fup.dat", "fup2.dat", "zarn.dat", "zarn2.dat"};

std::array<std::unique_ptr<TZarnStream>, GameArchiveCount> GameArchives;

TZarnStream::TZarnStream() = default;

TZarnStream::~TZarnStream() = default;

void TZarnStream::Open(const std::string& FileName) {
  Close();
  // Other processes may still write the file: Linux has no share-deny-write,
  // so the archive is merely opened read-only.
  Stream = std::make_unique<TFileStream>(FileName);
  const std::int64_t length = Stream->Size();
  if (length > std::numeric_limits<std::int32_t>::max()) {
    throw EZarnStreamError("Archive larger than 2 GiB: " + FileName);
  }
  ArchiveSize = static_cast<std::int32_t>(length);

  try {
    std::uint8_t countField[CountFieldSize] = {};
    const std::int64_t got = Stream->ReadUnbuffered(countField, CountFieldSize);
    TByteReader count(std::span<const std::uint8_t>(countField, static_cast<std::size_t>(got)));
    const auto records = static_cast<std::int32_t>(count.ReadLE32());
    if (!count.Ok()) throw EZarnStreamError("Archive count cut short");
    // The table is read once, in one piece; HeadSize bounds it by the file.
    // Left uninitialised: every byte is read over at once.
    const std::int64_t headSize = HeadSize(records, length);
    std::unique_ptr<std::uint8_t[]> head;
    try {
      head.reset(new std::uint8_t[static_cast<std::size_t>(headSize)]);
    } catch (const std::bad_alloc&) {
      throw EZarnStreamError("Out of memory for the archive table");
    }
    Stream->Seek(0);
    if (Stream->ReadUnbuffered(head.get(), headSize) != headSize) {
      throw EZarnStreamError("Cannot read the archive table");
    }
    Index = ReadZarnStreamIndex(std::span<const std::uint8_t>(head.get(), static_cast<std::size_t>(headSize)), length);
  } catch (const EZarnStreamError& error) {
    throw EZarnStreamError(std::string(error.what()) + ": " + FileName);
  }
  Stream->Seek(0);
}

std::vector<std::uint8_t> TZarnStream::ReadEntry() {
  std::vector<std::uint8_t> bytes;
  ReadEntry(bytes);
  return bytes;
}

void TZarnStream::ReadEntry(std::vector<std::uint8_t>& Bytes) {
  Bytes.clear();
  if (!Stream || Current < 0) return;
  const TZarnStreamIndex& entry = Index[static_cast<std::size_t>(Current)];
  // The size is only what the table claims: an entry that starts outside the
  // file has nothing, and one that runs past its end has what the file holds.
  if (entry.Offset < 0 || entry.Offset >= ArchiveSize) return;
  const std::int32_t size = std::min(entry.Size, ArchiveSize - entry.Offset);
  if (size <= 0) return;
  Bytes.resize(static_cast<std::size_t>(size));
  SeekFile(0);
  const std::int32_t got = ReadBuf(Bytes.data(), size);
  Bytes.resize(static_cast<std::size_t>(std::max(got, 0)));
}

void TZarnStream::Close() {
  if (!Stream) return;
  Stream.reset();
  ArchiveSize = 0;
  Index.clear();
  Index.shrink_to_fit();
  Current = -1;
}

std::int32_t TZarnStream::FindFile(const std::string& Name) {
  if (!Stream) return 0;
  const std::string wanted = CharUpper932(Name);
  if (wanted.size() > static_cast<std::size_t>(NameFieldSize)) return 0;
  char candidate[NameFieldSize];
  for (std::size_t i = 0; i < Index.size(); ++i) {
    const TZarnStreamIndex& entry = Index[i];
    const std::size_t length = strnlen(entry.Name, NameFieldSize);
    // Upper-casing keeps the length, so names of another length never match.
    if (length != wanted.size()) continue;
    std::memcpy(candidate, entry.Name, length);
    CharUpper932(candidate, length);
    if (std::memcmp(candidate, wanted.data(), length) != 0) continue;
    Stream->Seek(entry.Offset);
    Current = static_cast<std::int32_t>(i);
    return entry.Size;
  }
  return 0;
}

bool OpenGameArchives(const std::string& Dir) {
  CloseGameArchives();
  const std::string prefix = IncludeTrailingPathDelimiter(Dir);
  for (int i = 0; i < GameArchiveCount; ++i) {
    try {
      GameArchives[i] = std::make_unique<TZarnStream>();
      GameArchives[i]->Open(prefix + ArchiveFileNames[i]);
    } catch (...) {
      // Every failure, whatever its kind, means the game's data is not usable.
      return false;
    }
  }
  return true;
}

void CloseGameArchives() {
  for (std::unique_ptr<TZarnStream>& archive : GameArchives) archive.reset();
}
