// SPDX-License-Identifier: GPL-3.0-or-later
// The game's pictures: where each is looked up, and how a sprite's frames
// become an image. Every face asks here, so a unit picture, an item icon or a
// button glyph comes out the same wherever it is shown.
#include <algorithm>
#include <new>

#include "data/ZarnStream.h"
#include "platform/win/CodePage932.h"
#include "game/GameModel.h"

namespace {

// Sprites of the icon sets and the button glyphs, and their archives.
constexpr const char* CategoryGlyphSprite = "nsp-btn.xpf";  // in ruk.dat
constexpr const char* ClassGlyphSprite = "ft-but1J.xpf";    // in ruk2.dat
constexpr const char* TargetIconSprite = "aticon.xpf";      // in ruk.dat
constexpr const char* SensorIconSprite = "vwicon.xpf";      // in ruk.dat
constexpr const char* CommandIconSprite = "NSC-Cicn.xpf";   // in ruk2.dat

// Item icons: archive 10 first, then archive 9.
constexpr std::initializer_list<int> ItemIconArchives = {ArchiveZarn2, ArchiveZarn};

constexpr int GlyphCells = 4;
// Category glyph blocks start one pixel in from the frame's edge.
constexpr int CategoryBlockOffset = 1;
// The glyph strip's transparent colour, clPurple (0x800080) as a 5-6-5 pixel.
constexpr std::uint16_t GlyphTransparent565 = 0x8010;
constexpr int TargetGround = 1, TargetAir = 2, TargetBoth = 3;

// Frames of a button in its sprite: up, disabled, held down (also the pressed look).
struct TButtonFrames {
  std::uint16_t Up, Disabled, Down;
};

TButtonFrames FramesOfButton(int first) {
  return {static_cast<std::uint16_t>(first), static_cast<std::uint16_t>(first + 2),
          static_cast<std::uint16_t>(first + 1)};
}

// A sprite's entry bytes and header, once found.
struct TSprite {
  std::vector<std::uint8_t> Bytes;
  TXPFHeader Header;
};

// The rows of one frame's place in an image of frames side by side.
TPixelRows16 FrameRows(TSpriteImage& image, const TXPFHeader& header, int place) {
  TPixelRows16 rows = image.Rows();
  if (rows.First == nullptr) return rows;
  const std::ptrdiff_t offset = std::ptrdiff_t{header.Width} * place;
  rows.First += offset * static_cast<std::ptrdiff_t>(sizeof(std::uint16_t));
  rows.CodedFirst += offset;
  rows.Width = header.Width;
  return rows;
}

// Frames first .. first + count - 1 side by side over black: how every icon
// is drawn, and what a PNG of the sprite shows. Throws std::bad_alloc.
TSpriteImage FramesOverBlack(const TSprite& sprite, int first, int count) {
  TSpriteImage image = TSpriteImage::Filled(sprite.Header.Width * count, sprite.Header.Height, Black565);
  for (int k = 0; k < count; ++k)
    DecodeXPFFrame(sprite.Bytes, sprite.Header, static_cast<std::uint16_t>(first + k),
                   FrameRows(image, sprite.Header, k));
  return image;
}

// An icon: one frame over black, sized to the sprite; none when the memory
// for it cannot be had.
std::optional<TSpriteImage> IconOfFrame(const TSprite& sprite, int frame) {
  try {
    return FramesOverBlack(sprite, frame, 1);
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
}

// An icon set's slot: a sprite that cannot be held leaves it 0 x 0, as a missing one does.
void PrepareIconOrLeaveEmpty(TSpriteImage& slot, const TSprite& sprite, int frame) {
  slot = IconOfFrame(sprite, frame).value_or(TSpriteImage());
}

// A sprite's bytes and header: none when missing or unreadable, and none when
// its header claims more frames' area than its bytes could code, which is how
// a damaged header shows, before any bitmap is made for it. Every icon, glyph
// and picture of the model is drawn from here, so each gets the fallback of an
// unreadable sprite.
std::optional<TSprite> SpriteOf(std::optional<std::vector<std::uint8_t>> bytes) {
  if (!bytes) return std::nullopt;
  TSprite sprite;
  sprite.Bytes = std::move(*bytes);
  if (!ReadXPFHeader(sprite.Header, sprite.Bytes)) return std::nullopt;
  if (!XPFSpriteAcceptable(sprite.Header, sprite.Bytes.size())) return std::nullopt;
  return sprite;
}

// Decodes the three looks of one button over the never-cleared frame image
// and cuts the w x h block at (bx, by) of each into a four-cell strip. The
// frame keeps what earlier frames drew wherever a later one draws nothing,
// which shows through in the glyphs.
TSpriteImage GlyphStrip(const TSprite& sprite, TSpriteImage& frame, const TButtonFrames& frames,
                        const TGlyphExtent& button, int bx, int by) {
  const int w = button.Width;
  const int h = button.Height;
  TSpriteImage strip = TSpriteImage::Filled(GlyphCells * w, h, White565);
  const TPixelRows16 rows = frame.Rows();
  DecodeXPFFrame(sprite.Bytes, sprite.Header, frames.Up, rows);
  strip.CopyRect(0, 0, w, h, frame, bx, by);
  DecodeXPFFrame(sprite.Bytes, sprite.Header, frames.Disabled, rows);
  strip.CopyRect(w, 0, w, h, frame, bx, by);
  DecodeXPFFrame(sprite.Bytes, sprite.Header, frames.Down, rows);
  strip.CopyRect(2 * w, 0, w, h, frame, bx, by);
  strip.CopyRect(3 * w, 0, w, h, frame, bx, by);
  for (int cell = 0; cell < GlyphCells; ++cell) strip.SetPixel(cell * w, h - 1, GlyphTransparent565);
  return strip;
}

}  // namespace

const std::unordered_map<std::string, std::size_t>& TGameModel::EntriesByName(int ArchiveNo) const {
  const std::size_t slot = static_cast<std::size_t>(ArchiveNo);
  std::call_once(entriesIndexed_.at(slot), [&] {
    const TZarnStreamIndexes& index = Archive(ArchiveNo).Stream().Index();
    auto& entries = entriesByName_[slot];
    entries.reserve(index.size());
    for (std::size_t k = 0; k < index.size(); ++k) entries.try_emplace(CharUpper932(index[k].NameText()), k);
  });
  return entriesByName_[slot];
}

std::optional<std::vector<std::uint8_t>> TGameModel::FindAsset(std::initializer_list<int> ArchiveNos,
                                                               std::string_view Name) const {
  if (scope_ != TGameScope::Everything) return std::nullopt;
  const std::string wanted = CharUpper932(Name);
  for (const int archiveNo : ArchiveNos) {
    const TZarnStream& archive = Archive(archiveNo).Stream();
    // The first entry of the name, as FindFile finds it; one of size 0
    // counts as missing here, and the next archive is asked.
    const auto& entries = EntriesByName(archiveNo);
    const auto found = entries.find(wanted);
    if (found == entries.end()) continue;
    const TZarnStreamIndex* entry = &archive.Index()[found->second];
    if (entry->Size <= 0) continue;
    try {
      return archive.ReadEntry(*entry);
    } catch (const std::bad_alloc&) {
      // Bytes that cannot be held are no picture.
      return std::nullopt;
    }
  }
  return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> TGameModel::UnitPicture(int UnitIndex) const {
  if (UnitIndex < 0 || UnitIndex >= UnitCount) return std::nullopt;
  return FindAsset({ArchiveZarn, ArchiveZarn2}, Units()[static_cast<std::size_t>(UnitIndex)].PictureFile);
}

std::optional<TSpriteImage> TGameModel::ItemIcon(std::uint16_t IconNo) const {
  const unsigned n = ItemIconNumber(IconNo);
  if (n == 0) return std::nullopt;
  const std::optional<TSprite> sprite = SpriteOf(FindAsset(ItemIconArchives, ItemIconEntryName(n)));
  if (!sprite) return std::nullopt;
  return IconOfFrame(*sprite, 0);
}

std::optional<std::vector<std::uint8_t>> TGameModel::ItemIconSprite(std::uint16_t IconNo) const {
  const unsigned n = ItemIconNumber(IconNo);
  if (n == 0) return std::nullopt;
  return FindAsset(ItemIconArchives, ItemIconEntryName(n));
}

bool TGameModel::SameItemIcons(const TGameModel& Other) const {
  if (scope_ != TGameScope::Everything || Other.scope_ != TGameScope::Everything) return false;
  for (const int archiveNo : ItemIconArchives)
    if (!Archive(archiveNo).Stream().SameBytes(Other.Archive(archiveNo).Stream())) return false;
  return true;
}

std::optional<TSpriteImage> TGameModel::CellIcon(const TCellIcon& Icon) const {
  switch (Icon.Kind) {
    case TCellIconKind::None:
      return std::nullopt;
    case TCellIconKind::Item:
      return ItemIcon(Icon.Number);
    case TCellIconKind::Target:
      return iconSets_.Target.at(Icon.Number);
    case TCellIconKind::Sensor:
      return iconSets_.Sensor.at(Icon.Number);
    case TCellIconKind::Command: {
      TSpriteImage icons = iconSets_.Command.at(Icon.Number);
      if (Icon.Second != NoSecondCommandIcon) {
        // The second icon goes into the right half of a doubled image.
        icons.Resize(2 * icons.Width, icons.Height, White565);
        icons.Draw(icons.Width / 2, 0, iconSets_.Command[Icon.Second]);
      }
      return icons;
    }
  }
  return std::nullopt;
}

void TGameModel::LoadIconSets() {
  if (const std::optional<TSprite> targets = SpriteOf(FindAsset({ArchiveRuk}, TargetIconSprite))) {
    for (int i = TargetGround; i <= TargetAir; ++i) PrepareIconOrLeaveEmpty(iconSets_.Target[i], *targets, i - 1);
    // Both target kinds side by side: the two halves cover it entirely.
    const TSpriteImage& ground = iconSets_.Target[TargetGround];
    TSpriteImage both = TSpriteImage::Filled(2 * ground.Width, ground.Height, White565);
    both.Draw(0, 0, ground);
    both.Draw(ground.Width, 0, iconSets_.Target[TargetAir]);
    iconSets_.Target[TargetBoth] = std::move(both);
  }
  if (const std::optional<TSprite> sensors = SpriteOf(FindAsset({ArchiveRuk}, SensorIconSprite))) {
    // The sprite holds the second kind first.
    for (int i = 1; i < TIconSets::SensorSlots; ++i) PrepareIconOrLeaveEmpty(iconSets_.Sensor[i], *sensors, 2 - i);
  }
  if (const std::optional<TSprite> commands = SpriteOf(FindAsset({ArchiveRuk2}, CommandIconSprite))) {
    // Only 256 slots exist; frames beyond them are not decoded.
    const int frames = std::min<int>(commands->Header.FrameCount, TIconSets::CommandSlots);
    for (int i = 0; i < frames; ++i) PrepareIconOrLeaveEmpty(iconSets_.Command[static_cast<std::size_t>(i)], *commands, i);
  }
}

std::vector<TSpriteImage> TGameModel::CategoryGlyphs(std::span<const TGlyphExtent> Buttons) const {
  std::vector<TSpriteImage> strips;
  try {
    const std::optional<TSprite> sprite = SpriteOf(FindAsset({ArchiveRuk}, CategoryGlyphSprite));
    if (!sprite) return strips;
    // White until the first frame is drawn, and never cleared between buttons.
    TSpriteImage frame = TSpriteImage::Filled(sprite->Header.Width, sprite->Header.Height, White565);
    for (std::size_t i = 0; i < Buttons.size(); ++i) {
      const int category = CategoryEngine + static_cast<int>(i);
      strips.push_back(GlyphStrip(*sprite, frame, FramesOfButton(3 * category), Buttons[i], CategoryBlockOffset,
                                  CategoryBlockOffset));
    }
  } catch (const std::bad_alloc&) {
    // The buttons after the last strip made stay plain; they still work.
  }
  return strips;
}

std::vector<TSpriteImage> TGameModel::ClassGlyphs(std::span<const TGlyphExtent> Buttons) const {
  std::vector<TSpriteImage> strips;
  try {
    const std::optional<TSprite> sprite = SpriteOf(FindAsset({ArchiveRuk2}, ClassGlyphSprite));
    if (!sprite) return strips;
    TSpriteImage frame = TSpriteImage::Filled(sprite->Header.Width, sprite->Header.Height, White565);
    for (std::size_t k = 0; k < Buttons.size(); ++k) {
      // The block is centred in the frame (halves truncated toward zero).
      const int bx = (frame.Width - Buttons[k].Width) / 2;
      const int by = (frame.Height - Buttons[k].Height) / 2;
      strips.push_back(GlyphStrip(*sprite, frame, FramesOfButton(3 * static_cast<int>(k)), Buttons[k], bx, by));
    }
  } catch (const std::bad_alloc&) {
  }
  return strips;
}

TReadResult<TSpriteFrames> TGameArchive::DecodeSprite(std::string_view Name, std::optional<int> Frame) const {
  const std::string name(Name);
  const TZarnStreamIndex* entry = stream_->FindFile(Name);
  if (entry == nullptr || entry->Size <= 0) return ReadFailed(TErrorKind::NoEntry, "no such entry", name);
  TSprite sprite;
  sprite.Bytes = stream_->ReadEntry(*entry);
  if (!ReadXPFHeader(sprite.Header, sprite.Bytes)) return ReadFailed(TErrorKind::Malformed, "no readable sprite header", name);
  const TXPFHeader& header = sprite.Header;
  const std::string frames = std::to_string(header.FrameCount) + " frames";
  if (Frame && (*Frame < 0 || *Frame >= header.FrameCount)) return ReadFailed(TErrorKind::NoFrame, frames, name);
  const int first = Frame.value_or(0);
  const int count = Frame ? 1 : header.FrameCount;
  if (count == 0) return ReadFailed(TErrorKind::NoFrame, frames, name);
  // The sprite is held to what its bytes could code, as everywhere in the
  // model, and the whole strip to the decoder's own limit for one bitmap.
  const std::int64_t pixels = std::int64_t{header.Width} * count * header.Height;
  if (!XPFSpriteAcceptable(header, sprite.Bytes.size()) || pixels > XPFMaxPixels || pixels == 0)
    return ReadFailed(TErrorKind::TooLarge,
                      std::to_string(header.Width) + "x" + std::to_string(header.Height) + ", " + frames, name);
  return TSpriteFrames{header, FramesOverBlack(sprite, first, count)};
}
