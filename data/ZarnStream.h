// SPDX-License-Identifier: GPL-3.0-or-later
// The game's indexed archives: a table of named entries at the front of the
// file, the entries' bytes behind it. An archive is opened once, from the
// file's bytes (a mapping of the file, or a buffer), and is read-only after
// that: it is found into by name and hands out an entry's bytes. It keeps no
// position, so one archive serves any number of readers, threads included.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/FileBytes.h"
#include "data/GameFiles.h"
#include "data/Result.h"

struct TZarnStreamIndex {
  char Name[13] = {};  // the record's name bytes, zero-terminated only when shorter than 13
  std::int32_t Offset = 0;
  std::int32_t Size = 0;  // 0 or less for an entry that every look-up for a sprite or picture takes as absent
  // The name's bytes before the first zero, at most 13.
  std::string_view NameText() const;
};
using TZarnStreamIndexes = std::vector<TZarnStreamIndex>;

// The entries of an archive from the archive's first bytes: the count field
// and the N records behind it (further bytes are ignored). FileSize is the
// length of the whole archive file, which the table must fit in. Fails for a
// count below 2 or a table that runs past the bytes or the file.
TReadResult<TZarnStreamIndexes> ReadZarnStreamIndex(std::span<const std::uint8_t> Head, std::int64_t FileSize);

class TZarnStream;
// The archive file, mapped read-only (MapFile) and opened from its bytes.
TReadResult<TZarnStream> OpenZarnStreamFile(const std::string& FileName);

class TZarnStream {
 public:
  // The archive file's bytes, its table read once; the archive keeps them.
  // A failure's detail ends in the bytes' name.
  static TReadResult<TZarnStream> Open(TFileBytes Bytes);

  TZarnStream(TZarnStream&&) noexcept;
  TZarnStream& operator=(TZarnStream&&) noexcept;
  ~TZarnStream();

  // The length of the archive file in bytes.
  std::int32_t ArchiveSize() const { return archiveSize_; }
  // The entries in table order; the table's last record only marks where the
  // last entry ends and is no entry.
  const TZarnStreamIndexes& Index() const { return index_; }

  // The first entry, in table order, whose name equals Name without regard to
  // case (the code page's upper-casing: ASCII letters only, never the second
  // byte of a double-byte character), whatever its size; nullptr when none does.
  const TZarnStreamIndex* FindFile(std::string_view Name) const;
  // Whether the two archives hold the same bytes.
  bool SameBytes(const TZarnStream& Other) const;
  // The entry's bytes from its first byte: as many as its size claims, but
  // never more than the archive file holds behind the entry's start. Empty for
  // an entry of size 0 or less, or one that starts outside the file.
  std::vector<std::uint8_t> ReadEntry(const TZarnStreamIndex& Entry) const;
  // The same into Bytes, whose memory is reused: for callers that read many
  // entries one after another.
  void ReadEntry(const TZarnStreamIndex& Entry, std::vector<std::uint8_t>& Bytes) const;

 private:
  TZarnStream();

  TFileBytes bytes_;
  std::int32_t archiveSize_ = 0;
  TZarnStreamIndexes index_;
};
