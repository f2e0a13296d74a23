// SPDX-License-Identifier: GPL-3.0-or-later
// One archive as the faces see it: its entries by name, offset and size, an
// entry's bytes, and the sprites in it. An archive of the install comes from
// the game model; any other archive file is opened here from its bytes.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/FileBytes.h"
#include "data/GameFiles.h"
#include "data/Result.h"
#include "sprites/SpriteImage.h"

class TZarnStream;

struct TGameArchiveEntry {
  std::string Name;  // the entry's name bytes as stored (code page 932)
  std::int32_t Offset = 0;
  std::int32_t Size = 0;  // 0 or less: an entry that every look-up for a sprite or picture takes as absent
};

// The frames of a sprite side by side in one row, frame 0 leftmost, each
// drawn over black; the coded marks tell what the frames draw.
struct TSpriteFrames {
  TXPFHeader Header;
  TSpriteImage Image;
};

// The install's archive that a word names (one of ArchiveFileNames, in any
// ASCII case, as the game's file system does not mind case), or none: a
// word that names none is a path.
std::optional<int> GameArchiveNamed(std::string_view Word);

class TGameArchive {
 public:
  // An archive file's bytes, the install's or any other's.
  static TReadResult<TGameArchive> Open(TFileBytes Bytes);
  // The archive file by its path, mapped read-only.
  static TReadResult<TGameArchive> OpenFile(const std::string& Path);

  // The length of the archive file in bytes.
  std::int32_t FileSize() const;
  // The entries in table order (the table's closing record is no entry).
  std::vector<TGameArchiveEntry> Entries() const;
  std::size_t EntryCount() const;
  // The first entry, in table order, whose name equals Name without regard
  // to case (ASCII letters only, as the game compares), whatever its size.
  std::optional<TGameArchiveEntry> Find(std::string_view Name) const;
  // The entry's bytes, as many as its size claims but never past the file's end.
  std::vector<std::uint8_t> Read(const TGameArchiveEntry& Entry) const;
  // Frame `Frame` of the named sprite, or every frame when none is asked
  // for. An entry of size 0 or less counts as missing. Fails with NoEntry,
  // Malformed (no readable header), NoFrame or TooLarge, the entry's name as
  // the path and what its header says ("3 frames", "32x65535, 256 frames")
  // as the detail.
  TReadResult<TSpriteFrames> DecodeSprite(std::string_view Name, std::optional<int> Frame) const;
  // A sprite as a person names it: its entry name, or that name without the
  // ".XPF" every sprite entry ends in (ITEM-008, as an item's icon is named).
  // An entry that really has the shorter name wins; Name itself when neither is there.
  std::string SpriteEntryName(std::string_view Name) const;

 private:
  friend class TGameModel;
  explicit TGameArchive(std::shared_ptr<const TZarnStream> Stream);
  const TZarnStream& Stream() const { return *stream_; }
  std::shared_ptr<const TZarnStream> stream_;
};
