#include "data/ZarnStream.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

#include "data/CommonPGM.h"
#include "platform/win/CodePage932.h"

namespace {

constexpr std::int64_t CountFieldSize = 4;
constexpr std::int64_t OffsetFieldSize = 4;
constexpr std::int64_t NameFieldSize = sizeof(TZarnStreamIndex::Name);
constexpr std::int64_t RecordSize = OffsetFieldSize + NameFieldSize;
// One entry and the record that marks its end.
constexpr std::int32_t MinimumRecordCount = 2;

std::int32_t ReadLE32(const std::uint8_t* bytes) {
  const std::uint32_t value = static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
                              static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
  return static_cast<std::int32_t>(value);
}

std::int32_t ClampToInt32(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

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

  std::uint8_t countField[CountFieldSize] = {};
  Stream->ReadUnbuffered(countField, CountFieldSize);
  const std::int32_t count = ReadLE32(countField);
  if (count < MinimumRecordCount) {
    throw EZarnStreamError("Archive has no entries: " + FileName);
  }
  // The table must fit inside the file before anything is allocated for it, so
  // that a forged count cannot make the program reserve more than the file holds.
  if (CountFieldSize + RecordSize * static_cast<std::int64_t>(count) > length) {
    throw EZarnStreamError("Archive table runs past the end of the file: " + FileName);
  }

  // The table is read once, in one piece; the check above bounds it by the file.
  const std::int64_t tableBytes = RecordSize * count;
  std::unique_ptr<std::uint8_t[]> table;
  TZarnStreamIndexes index;
  try {
    table.reset(new std::uint8_t[static_cast<std::size_t>(tableBytes)]);
    index.resize(static_cast<std::size_t>(count - 1));
  } catch (const std::bad_alloc&) {
    throw EZarnStreamError("Out of memory for the archive table: " + FileName);
  }
  if (Stream->ReadUnbuffered(table.get(), tableBytes) != tableBytes) {
    throw EZarnStreamError("Cannot read the archive table: " + FileName);
  }
  for (std::int32_t k = 0; k < count; ++k) {
    const std::uint8_t* record = table.get() + RecordSize * k;
    const std::int32_t offset = ReadLE32(record);
    if (k > 0) {
      // Sizes that cannot be told in 32 bits are clamped; a falling offset
      // stays a size of zero or less, which every caller reads as absent.
      index[k - 1].Size = ClampToInt32(static_cast<std::int64_t>(offset) - index[k - 1].Offset);
    }
    if (k == count - 1) break;  // the last record only marks where the last entry ends
    index[k].Offset = offset;
    std::memcpy(index[k].Name, record + OffsetFieldSize, NameFieldSize);
  }
  Index = std::move(index);
  Stream->Seek(0);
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
