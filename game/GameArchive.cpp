// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/GameArchive.h"

#include "data/ZarnStream.h"
#include "game/SpriteFrames.h"
#include "platform/win/AsciiCase.h"
#include "platform/win/PathDelimiter.h"
#include "sprites/XPFDecoder.h"

// Wraps one opened archive stream, held through a shared pointer to const, so copies of an archive
// share the stream and cannot alter it. The factories open the stream from bytes or from a path,
// and listing, look-up, reading and sprite decoding all go through it. Entries leave as plain
// name, offset and size records, which Read turns back into the stream's own kind of record. A
// failed open leaves through TRY before an archive object is built.
TGameArchive::TGameArchive(std::shared_ptr<const TZarnStream> Stream) : stream_(std::move(Stream)) {}

namespace {

auto Shared = [](TZarnStream Stream) { return std::make_shared<const TZarnStream>(std::move(Stream)); };

}  // namespace

TReadResult<TGameArchive> TGameArchive::Open(TFileBytes Bytes) {
  return TGameArchive(Shared(TRY(TZarnStream::Open(std::move(Bytes)))));
}

TReadResult<TGameArchive> TGameArchive::OpenFile(const std::string& Path) {
  return TGameArchive(Shared(TRY(OpenZarnStreamFile(Path))));
}

std::int32_t TGameArchive::FileSize() const { return stream_->ArchiveSize(); }

namespace {

TGameArchiveEntry EntryOf(const TZarnStreamIndex& Record) {
  return {std::string(Record.NameText()), Record.Offset, Record.Size};
}

}  // namespace

std::vector<TGameArchiveEntry> TGameArchive::Entries() const {
  std::vector<TGameArchiveEntry> entries;
  entries.reserve(stream_->Index().size());
  for (const TZarnStreamIndex& record : stream_->Index()) entries.push_back(EntryOf(record));
  return entries;
}

std::size_t TGameArchive::EntryCount() const { return stream_->Index().size(); }

std::optional<TGameArchiveEntry> TGameArchive::Find(std::string_view Name) const {
  const TZarnStreamIndex* record = stream_->FindFile(Name);
  if (record == nullptr) return std::nullopt;
  return EntryOf(*record);
}

// Only the offset and size are used, so Entry must come from this same archive; one from another
// archive would read whatever lies at that offset here.
std::vector<std::uint8_t> TGameArchive::Read(const TGameArchiveEntry& Entry) const {
  TZarnStreamIndex record;
  record.Offset = Entry.Offset;
  record.Size = Entry.Size;
  return stream_->ReadEntry(record);
}

// With only "A.XPF" stored, "A" gives "A.XPF". With neither stored, "A" comes back unchanged, so a
// later DecodeSprite reports the name as it was given.
std::string TGameArchive::SpriteEntryName(std::string_view Name) const {
  constexpr std::string_view SpriteSuffix = ".XPF";
  if (Find(Name)) return std::string(Name);
  std::string withSuffix = std::string(Name) + std::string(SpriteSuffix);
  return Find(withSuffix) ? withSuffix : std::string(Name);
}

std::optional<int> GameArchiveNamed(std::string_view Word) {
  // A word with a delimiter is a path even when its last part is an archive's name.
  if (Word.find(PathDelimiter) != std::string_view::npos) return std::nullopt;
  for (std::size_t i = 0; i < ArchiveFileNames.size(); ++i)
    if (EqualsIgnoreAsciiCase(Word, ArchiveFileNames[i])) return static_cast<int>(i);
  return std::nullopt;
}

TReadResult<TSpriteFrames> TGameArchive::DecodeSprite(std::string_view Name, std::optional<int> Frame) const {
  const std::string name(Name);
  const TZarnStreamIndex* entry = stream_->FindFile(Name);
  if (entry == nullptr || entry->Size <= 0) return ReadFailed(TErrorKind::NoEntry, "no such entry", name);
  TSprite sprite;
  sprite.Bytes = stream_->ReadEntry(*entry);
  sprite.Header = TRY(WithPath(ReadXPFHeader(sprite.Bytes), name));
  const TXPFHeader& header = sprite.Header;
  const std::string frames = FramesText(header.FrameCount);
  // A header of 3 frames admits 0 to 2.
  if (Frame && (*Frame < 0 || *Frame >= header.FrameCount)) return ReadFailed(TErrorKind::NoFrame, frames, name);
  const int first = Frame.value_or(0);
  const int count = Frame ? 1 : header.FrameCount;
  // Reached with 0 only when no frame was asked for and the header counts none; a requested frame
  // was already refused by the range test above.
  if (count == 0) return ReadFailed(TErrorKind::NoFrame, frames, name);
  // The sprite is held to what its bytes could code, as everywhere in the
  // model, and the whole strip to the decoder's own limit for one bitmap.
  const std::int64_t pixels = std::int64_t{header.Width} * count * header.Height;
  // As count is at least 1 here, a product of 0 means a zero width or height. The test stands
  // before FramesOverBlack so that no bitmap is made for a refused header.
  if (!XPFSpriteAcceptable(header, sprite.Bytes.size()) || pixels > XPFMaxPixels || pixels == 0)
    return ReadFailed(TErrorKind::TooLarge,
                      std::to_string(header.Width) + "x" + std::to_string(header.Height) + ", " + frames, name);
  return TSpriteFrames{header, FramesOverBlack(sprite, first, count, name).Image};
}
