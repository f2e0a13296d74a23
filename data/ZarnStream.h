// The game's indexed archives: one reader per archive file, and the set of eleven.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/win/FileStream.h"

// Raised by TZarnStream::Open.
class EZarnStreamError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct TZarnStreamIndex {
  char Name[13] = {};  // the record's name bytes, zero-terminated only when shorter than 13
  std::int32_t Offset = 0;
  std::int32_t Size = 0;
};
using TZarnStreamIndexes = std::vector<TZarnStreamIndex>;

// The entries of an archive from the archive's first bytes: the count field
// and the N records behind it (further bytes are ignored). FileSize is the
// length of the whole archive file, which the table must fit in. Throws
// EZarnStreamError for a count below 2 or a table that runs past the bytes or
// the file.
TZarnStreamIndexes ReadZarnStreamIndex(std::span<const std::uint8_t> Head, std::int64_t FileSize);

class TZarnStream {
 public:
  TZarnStream();
  virtual ~TZarnStream();
  TZarnStream(const TZarnStream&) = delete;
  TZarnStream& operator=(const TZarnStream&) = delete;

  void Open(const std::string& FileName);  // throws EZarnStreamError / EFOpenError
  void Close();
  std::int32_t FindFile(const std::string& Name);
  // The selected entry's bytes, from its first byte on: as many as its size
  // claims, but never more than the archive file holds behind the entry's
  // start. Empty when nothing is selected or the entry is absent. Leaves the
  // file position behind the bytes read.
  std::vector<std::uint8_t> ReadEntry();
  // The same into Bytes, whose memory is reused: for callers that read many
  // entries one after another.
  void ReadEntry(std::vector<std::uint8_t>& Bytes);
  // Up to Count bytes of the selected entry from the file position, never
  // past the entry's end; 0 when nothing is selected or the entry is used up.
  std::int32_t ReadBuf(void* Buffer, std::int32_t Count) {
    if (!Stream || Current < 0 || Count <= 0) return 0;
    const TZarnStreamIndex& entry = Index[static_cast<std::size_t>(Current)];
    const std::int64_t position = Stream->Position();
    const std::int64_t end = static_cast<std::int64_t>(entry.Offset) + entry.Size;
    const std::int64_t remaining = end - position;
    if (remaining <= 0) return 0;
    const std::int64_t count = remaining < Count ? remaining : Count;
    return static_cast<std::int32_t>(Stream->Read(Buffer, count));
  }
  // Positions within the selected entry: 0 is its first byte.
  void SeekFile(std::int32_t Pos) {
    if (!Stream || Current < 0) return;
    Stream->Seek(static_cast<std::int64_t>(Index[static_cast<std::size_t>(Current)].Offset) + Pos);
  }
  std::int32_t FilePos() const {
    if (!Stream || Current < 0) return 0;
    return static_cast<std::int32_t>(Stream->Position() - Index[static_cast<std::size_t>(Current)].Offset);
  }
  std::int32_t FileSize() const {
    if (!Stream || Current < 0) return 0;
    return Index[static_cast<std::size_t>(Current)].Size;
  }

  // Open to callers: after a FindFile that matched it stands on the entry's first byte.
  std::unique_ptr<TFileStream> Stream;
  std::int32_t ArchiveSize = 0;
  TZarnStreamIndexes Index;
  std::int32_t Current = -1;
};

constexpr int GameArchiveCount = 11;
// Archive numbers that other parts of the program address.
constexpr int ArchiveRuk = 2;    // category glyphs, target and sensor icons
constexpr int ArchiveRuk2 = 3;   // class glyphs, command icons
constexpr int ArchiveZarn = 9;   // unit pictures first, item icons second
constexpr int ArchiveZarn2 = 10; // item icons first, unit pictures second

extern const std::array<const char*, GameArchiveCount> ArchiveFileNames;
extern std::array<std::unique_ptr<TZarnStream>, GameArchiveCount> GameArchives;

bool OpenGameArchives(const std::string& Dir);
void CloseGameArchives();
