// SPDX-License-Identifier: GPL-3.0-or-later
// Opening an install: the archives, the item file, the roster, the special
// commands and the icon sets, in the order start-up has always read them.
// Then the game's pictures: where each is looked up, and how a sprite's
// frames become an image. Every face asks here, so a unit picture, an item
// icon or a button glyph comes out the same wherever it is shown.
#include "game/GameModel.h"

#include <algorithm>
#include <functional>
#include <map>
#include <new>
#include <utility>

#include "catalogue/GameCatalogue.h"
#include "catalogue/ItemFind.h"
#include "data/GameFiles.h"
#include "data/ZarnStream.h"
#include "game/SpriteFrames.h"
#include "platform/win/CharUpper932.h"

namespace {

TFailed<TError> OpenFailed(TErrorKind Kind, std::string Detail, std::string Path = {}) {
  return ReadFailed(Kind, std::move(Detail), std::move(Path));
}

}  // namespace

const char* StartUpMessage(TErrorKind Kind) {
  switch (Kind) {
    case TErrorKind::NoInstallDir:
    case TErrorKind::RegistryValue:
      return MessageNoInstallDir;
    case TErrorKind::NoArchives:
      return MessageNoArchives;
    case TErrorKind::NoItemData:
    // Any kind without a case of its own shares the item file's message.
    default:
      return MessageNoItemData;
  }
}

TGameModel::~TGameModel() = default;

TGameFile GameFileNotGiven(const std::string& What) { return ReadFailed(TErrorKind::CannotOpen, "No " + What); }

std::array<TGameFile, GameArchiveCount> TGameFiles::NoArchivesGiven() {
  auto notGiven = [](std::size_t I) { return GameFileNotGiven(std::string("archive ") + ArchiveFileNames[I]); };
  return [&]<std::size_t... I>(std::index_sequence<I...>) {
    return std::array<TGameFile, GameArchiveCount>{notGiven(I)...};
  }(std::make_index_sequence<GameArchiveCount>());
}

namespace {

// Why the executable's command table is not read, said after the file's name;
// none when it is.
std::optional<std::string> ExecutableProblem(const TGameFile& File, std::size_t Size, std::span<const std::uint8_t> Table) {
  if (!File) {
    // The system's words, without the path they are about: the finding names the file.
    const TError& error = File.Error();
    if (error.Path.empty()) return "is not among the files the install was opened from";
    const std::string named = "\"" + error.Path + "\". ";
    const std::size_t at = error.Detail.find(named);
    return "cannot be opened (" + (at == std::string::npos ? error.Detail : error.Detail.substr(at + named.size())) + ")";
  }
  if (HasCommandTableSignature(Table)) return std::nullopt;
  if (Size == 0) return "is empty (0 bytes)";
  if (Size <= CommandTableOffset)
    return "ends at byte " + std::to_string(Size) + ", before its command table at byte " +
           std::to_string(CommandTableOffset);
  return "has no command table at byte " + std::to_string(CommandTableOffset) + " (the table's first caption is not there)";
}

// A reader's words about bytes end in the name of the file they came from;
// bytes nobody named are called by their place in the install.
std::string NamedDetail(const TError& Error, const std::string& Name, const char* FileName) {
  return Error.Detail + ": " + (Name.empty() ? std::string(FileName) : Name);
}

// The eleven archives in their fixed order; the first that cannot be read
// ends the opening with NoArchives, its path and the reader's words.
TReadResult<std::vector<TGameArchive>> OpenGameArchives(std::array<TGameFile, GameArchiveCount> Files) {
  std::vector<TGameArchive> archives;
  archives.reserve(GameArchiveCount);
  for (std::size_t i = 0; i < Files.size(); ++i) {
    TGameFile& file = Files[i];
    if (!file) return OpenFailed(TErrorKind::NoArchives, file.Error().Detail, file.Error().Path);
    const std::string path = file->Name();
    TReadResult<TGameArchive> archive = TGameArchive::Open(std::move(*file));
    // The archive's own words end in its name already, unless nobody named it.
    if (!archive)
      return OpenFailed(TErrorKind::NoArchives,
                        path.empty() ? NamedDetail(archive.Error(), path, ArchiveFileNames[i]) : archive.Error().Detail,
                        path);
    archives.push_back(std::move(*archive));
  }
  return archives;
}

}  // namespace

TGameModel::TOpenResult TGameModel::Open(TGameFiles Files, TGameScope Scope) {
  std::unique_ptr<TGameModel> model(new TGameModel);
  model->scope_ = Scope;
  if (Scope == TGameScope::Everything) {
    model->archives_ = TRY(OpenGameArchives(std::move(Files.Archives)));
  }
  const TGameFile& itemFile = Files.ItemFile;
  if (!itemFile) return OpenFailed(TErrorKind::NoItemData, itemFile.Error().Detail, itemFile.Error().Path);
  const TReadStatus items = LoadItemInfo(itemFile->Bytes(), model->items_);
  if (!items) return OpenFailed(TErrorKind::NoItemData, NamedDetail(items.Error(), itemFile->Name(), ItemFileName), itemFile->Name());
  return OpenCatalogue(std::move(model), Files);
}

TGameModel::TOpenResult TGameModel::OpenCatalogue(std::unique_ptr<TGameModel> Model, const TGameFiles& Files) {
  // An executable that cannot be read leaves the defaults, silently. Only
  // its command table is read (CommandTableOf's part): the rest is the
  // game's code, megabytes that the page in a browser would read for nothing.
  std::vector<std::uint8_t> table;
  const std::size_t executableSize = Files.Executable ? Files.Executable->Size() : 0;
  if (Files.Executable)
    Files.Executable->ReadAt(CommandTableOffset, std::size_t{CommandRecordSize} * MiscIconCount, table);
  ReadMiscIconInfo(Model->miscIcons_, table);
  Model->hasCommandTable_ = HasCommandTableSignature(table);
  Model->commandTableProblem_ = ExecutableProblem(Files.Executable, executableSize, table);

  BuildUnitLists(Model->units_, Model->items_);
  // Items sharing a code share their units: one list per code.
  std::map<std::uint16_t, std::size_t> listOfCode;
  Model->listOfItem_.reserve(Model->items_.size());
  for (const TItemInfo& item : Model->items_) {
    auto [at, added] = listOfCode.try_emplace(item.ItemCode, Model->unitLists_.size());
    if (added) Model->unitLists_.push_back(UnitsMountingItem(item));
    Model->listOfItem_.push_back(at->second);
  }

  if (Model->scope_ == TGameScope::Everything) {
    Model->IndexArchiveEntries();
    Model->LoadIconSets();
  }
  if (Files.Names) {
    const TGameFile& names = *Files.Names;
    Model->namesFile_ = names ? names->Name() : names.Error().Path;
    TReadResult<TNameOverlay> overlay = names ? ReadNameOverlay(names->Bytes()) : TReadResult<TNameOverlay>(Failed(names.Error()));
    if (overlay) {
      Model->names_.emplace(InstallNames(Model->items_, Model->Units(), Model->miscIcons_), *overlay);
    } else {
      TError error = overlay.Error();
      error.Path = *Model->namesFile_;
      Model->namesError_ = std::move(error);
    }
  }
  return std::shared_ptr<const TGameModel>(std::move(Model));
}

const std::vector<int>& TGameModel::MountingUnits(std::size_t ItemIndex) const {
  // An ItemIndex past the items throws std::out_of_range. The outer index needs no check, since
  // listOfItem_ holds only positions of lists that were added.
  return unitLists_[listOfItem_.at(ItemIndex)];
}

TItemTable TGameModel::ItemTable(int UnitIndex, int Category) const {
  // Goes through Units() because units_ itself is not filled until that has been called once.
  return MakeItemTable(items_, Units(), miscIcons_, UnitIndex, Category);
}

TComparisonTable TGameModel::Comparison(const std::vector<int>& UnitIndexes, int Category) const {
  return MakeComparisonTable(items_, Units(), miscIcons_, UnitIndexes, Category);
}

namespace {

// Sprites of the icon sets and the button glyphs, and their archives.
constexpr const char* CategoryGlyphSprite = "nsp-btn.xpf";  // in ruk.dat
constexpr const char* ClassGlyphSprite = "ft-but1J.xpf";    // in ruk2.dat
constexpr const char* TargetIconSprite = "aticon.xpf";      // in ruk.dat
constexpr const char* SensorIconSprite = "vwicon.xpf";      // in ruk.dat
constexpr const char* CommandIconSprite = "NSC-Cicn.xpf";   // in ruk2.dat

constexpr int GlyphCells = 4;
// Category glyph blocks start one pixel in from the frame's edge.
constexpr int CategoryBlockOffset = 1;
// The glyph strip's transparent colour, clPurple (0x800080) as a 5-6-5 pixel.
constexpr std::uint16_t GlyphTransparent565 = 0x8010;
constexpr int TargetGround = 1, TargetAir = 2, TargetBoth = 3;
// Unit pictures: archive 9 first, then archive 10.
constexpr std::initializer_list<int> UnitPictureArchives = {ArchiveZarn, ArchiveZarn2};
// Item icons: archive 10 first, then archive 9.
constexpr std::initializer_list<int> ItemIconArchives = {ArchiveZarn2, ArchiveZarn};
// Every archive a look-up asks: the glyphs and icon sets, the pictures and
// the item icons. Only these are indexed; the others' tables are never searched.
constexpr std::initializer_list<int> LookedUpArchives = {ArchiveRuk, ArchiveRuk2, ArchiveZarn, ArchiveZarn2};

// Frames of a button in its sprite: up, disabled, held down (also the pressed look).
struct TButtonFrames {
  std::uint16_t Up, Disabled, Down;
};

TButtonFrames FramesOfButton(int First) {
  return {static_cast<std::uint16_t>(First), static_cast<std::uint16_t>(First + 2),
          static_cast<std::uint16_t>(First + 1)};
}

// An icon: one frame over black, sized to the sprite, even when the frame is
// missing or cut short (what it drew stays).
TDrawn IconOfFrame(const TSprite& Sprite, int Frame, std::string_view Name) {
  return FramesOverBlack(Sprite, Frame, 1, Name);
}

// An icon set's slot, with the first problem met in drawing it.
void PrepareIcon(TSpriteImage& Slot, std::optional<TError>& Problem, const TSprite& Sprite, int Frame,
                 std::string_view Name) {
  TDrawn icon = IconOfFrame(Sprite, Frame, Name);
  Slot = std::move(icon.Image);
  if (!Problem) Problem = std::move(icon.Problem);
}

// An entry's bytes for a picture: as many as its size claims, never past the
// file's end (what the archive hands out), and TooLarge above
// MaxPictureEntryBytes before anything is read.
TReadResult<std::vector<std::uint8_t>> PictureBytes(const TGameArchive& Archive, const TGameArchiveEntry& Entry,
                                                    std::string_view Name) {
  const std::int64_t fileSize = Archive.FileSize();
  const std::int64_t held = Entry.Offset < 0 || Entry.Offset >= fileSize
                                ? 0
                                : std::min<std::int64_t>(Entry.Size, fileSize - Entry.Offset);
  if (held > MaxPictureEntryBytes)
    return ReadFailed(TErrorKind::TooLarge, "an entry of " + std::to_string(held) + " bytes", std::string(Name));
  return Archive.Read(Entry);
}

// A sprite's bytes and header: NoEntry when missing, Malformed when its
// header is unreadable, and TooLarge when its header claims more frames' area
// than its bytes could code, which is how a damaged header shows, before any
// bitmap is made for it. Every icon, glyph and picture of the model is drawn
// from here, so each gets the fallback of an unreadable sprite.
TReadResult<TSprite> SpriteOf(std::optional<std::vector<std::uint8_t>> Bytes, std::string_view Name) {
  if (!Bytes) return ReadFailed(TErrorKind::NoEntry, "missing, or of size 0", std::string(Name));
  TSprite sprite;
  sprite.Bytes = std::move(*Bytes);
  sprite.Header = TRY(WithPath(ReadXPFHeader(sprite.Bytes), Name));
  if (!XPFSpriteAcceptable(sprite.Header, sprite.Bytes.size()))
    return ReadFailed(TErrorKind::TooLarge,
                      std::to_string(sprite.Header.Width) + "x" + std::to_string(sprite.Header.Height) + ", " +
                          FramesText(sprite.Header.FrameCount) + ", in " +
                          std::to_string(sprite.Bytes.size()) + " bytes",
                      std::string(Name));
  return sprite;
}

// Decodes the three looks of one button over the never-cleared frame image
// and cuts the w x h block at (bx, by) of each into a four-cell strip. The
// frame keeps what earlier frames drew wherever a later one draws nothing,
// which shows through in the glyphs.
TSpriteImage GlyphStrip(const TSprite& Sprite, TSpriteImage& Frame, const TButtonFrames& Frames,
                        const TGlyphExtent& Button, int Bx, int By, std::optional<TError>& Problem,
                        std::string_view Name) {
  const int w = Button.Width;
  const int h = Button.Height;
  TSpriteImage strip = TSpriteImage::Filled(GlyphCells * w, h, White565);
  const TPixelRows16 rows = Frame.Rows();
  auto draw = [&](std::uint16_t Look) {
    KeepFirst(Problem, FrameDrawn(Sprite, Look, DecodeXPFFrame(Sprite.Bytes, Sprite.Header, Look, rows), Name));
  };
  draw(Frames.Up);
  strip.CopyRect(0, 0, w, h, Frame, Bx, By);
  draw(Frames.Disabled);
  strip.CopyRect(w, 0, w, h, Frame, Bx, By);
  draw(Frames.Down);
  strip.CopyRect(2 * w, 0, w, h, Frame, Bx, By);
  strip.CopyRect(3 * w, 0, w, h, Frame, Bx, By);
  for (int cell = 0; cell < GlyphCells; ++cell) strip.SetPixel(cell * w, h - 1, GlyphTransparent565);
  return strip;
}

}  // namespace

void TGameModel::IndexArchiveEntries() {
  for (const int archiveNo : LookedUpArchives) {
    const TZarnStreamIndexes& index = Archive(archiveNo).Stream().Index();
    auto& entries = entriesByName_[archiveNo];
    entries.reserve(index.size());
    for (std::size_t k = 0; k < index.size(); ++k) entries.try_emplace(CharUpper932(index[k].NameText()), k);
  }
}

TAssetLookup TGameModel::LookUpAsset(std::initializer_list<int> ArchiveNos, std::string_view Name) const {
  TAssetLookup lookup;
  if (scope_ != TGameScope::Everything) return lookup;
  for (const int archiveNo : ArchiveNos) {
    // The first entry of the name, as FindFile finds it, through the index.
    const auto& entries = entriesByName_.at(archiveNo);
    const auto at = entries.find(CharUpper932(Name));
    if (at == entries.end()) continue;
    const TZarnStreamIndex& record = Archive(archiveNo).Stream().Index()[at->second];
    const TGameArchiveEntry entry{std::string(record.NameText()), record.Offset, record.Size};
    // An entry of size 0 counts as missing here, and the next archive is asked.
    if (entry.Size <= 0) {
      lookup.PassedOver.push_back({archiveNo, entry});
      continue;
    }
    lookup.Found = TAssetEntry{archiveNo, entry};
    break;
  }
  return lookup;
}

std::optional<std::vector<std::uint8_t>> TGameModel::FindAsset(std::initializer_list<int> ArchiveNos,
                                                               std::string_view Name) const {
  const std::optional<TAssetEntry> found = LookUpAsset(ArchiveNos, Name).Found;
  if (!found) return std::nullopt;
  // Bytes too many to hold are no picture.
  TReadResult<std::vector<std::uint8_t>> bytes = PictureBytes(Archive(found->ArchiveNo), found->Entry, Name);
  if (!bytes) return std::nullopt;
  return *std::move(bytes);
}

std::optional<std::vector<std::uint8_t>> TGameModel::UnitPicture(int UnitIndex) const {
  if (UnitIndex < 0 || UnitIndex >= UnitCount) return std::nullopt;
  return FindAsset(UnitPictureArchives, Units()[static_cast<std::size_t>(UnitIndex)].PictureFile);
}

TAssetLookup TGameModel::UnitPictureLookup(int UnitIndex) const {
  if (UnitIndex < 0 || UnitIndex >= UnitCount) return {};
  return LookUpAsset(UnitPictureArchives, Units()[static_cast<std::size_t>(UnitIndex)].PictureFile);
}

std::optional<TSpriteImage> TGameModel::ItemIcon(std::uint16_t IconNo) const { return ReadItemIcon(IconNo).Icon; }

TItemIconRead TGameModel::ReadItemIcon(std::uint16_t IconNo) const {
  const unsigned n = ItemIconNumber(IconNo);
  if (n == 0) return {};
  const std::string name = ItemIconEntryName(n);
  TItemIconRead read;
  read.Lookup = LookUpAsset(ItemIconArchives, name);
  std::optional<std::vector<std::uint8_t>> bytes;
  if (read.Lookup.Found) {
    TReadResult<std::vector<std::uint8_t>> held =
        PictureBytes(Archive(read.Lookup.Found->ArchiveNo), read.Lookup.Found->Entry, name);
    if (!held) {
      read.Problem = held.Error();
      return read;
    }
    bytes = *std::move(held);
  }
  TReadResult<TSprite> sprite = SpriteOf(std::move(bytes), name);
  if (!sprite) {
    read.Problem = sprite.Error();
    return read;
  }
  TDrawn icon = IconOfFrame(*sprite, 0, name);
  read.Icon = std::move(icon.Image);
  read.Problem = std::move(icon.Problem);
  return read;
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
  auto sprite = [this](int ArchiveNo, const char* Name) {
    iconSetSprites_.push_back({Name, ArchiveNo, std::nullopt});
    TReadResult<TSprite> read = SpriteOf(FindAsset({ArchiveNo}, Name), Name);
    if (!read) iconSetSprites_.back().Problem = read.Error();
    return read;
  };
  auto prepare = [this](TSpriteImage& Slot, const TSprite& Read, int Frame) {
    TWindowSprite& report = iconSetSprites_.back();
    PrepareIcon(Slot, report.Problem, Read, Frame, report.Name);
  };
  if (const TReadResult<TSprite> targets = sprite(ArchiveRuk, TargetIconSprite)) {
    for (int i = TargetGround; i <= TargetAir; ++i) prepare(iconSets_.Target[i], *targets, i - 1);
    // Both target kinds side by side: the two halves cover it entirely.
    const TSpriteImage& ground = iconSets_.Target[TargetGround];
    TSpriteImage both = TSpriteImage::Filled(2 * ground.Width, ground.Height, White565);
    both.Draw(0, 0, ground);
    both.Draw(ground.Width, 0, iconSets_.Target[TargetAir]);
    iconSets_.Target[TargetBoth] = std::move(both);
  }
  if (const TReadResult<TSprite> sensors = sprite(ArchiveRuk, SensorIconSprite)) {
    // The sprite holds the second kind first.
    for (int i = 1; i < TIconSets::SensorSlots; ++i) prepare(iconSets_.Sensor[i], *sensors, 2 - i);
  }
  if (const TReadResult<TSprite> commands = sprite(ArchiveRuk2, CommandIconSprite)) {
    // Only 256 slots exist; frames beyond them are not decoded, and slots
    // beyond the sprite's frames stay empty.
    const int frames = std::min<int>(commands->Header.FrameCount, TIconSets::CommandSlots);
    for (int i = 0; i < frames; ++i) prepare(iconSets_.Command[static_cast<std::size_t>(i)], *commands, i);
  }
}

namespace {

// Where a button's glyph block lies in its sprite's frame.
using TGlyphPlace = std::function<std::pair<int, int>(const TSpriteImage& Frame, const TGlyphExtent& Button)>;

// The strips of a row of buttons, button k from frames 3k + firstButton * 3
// on; the frame is white until the first frame is drawn, and never cleared
// between buttons.
TGlyphStrips GlyphStrips(TReadResult<TSprite> Sprite, TWindowSprite Report, std::span<const TGlyphExtent> Buttons,
                         int FirstButton, const TGlyphPlace& Place) {
  TGlyphStrips glyphs{{}, std::move(Report)};
  if (!Sprite) {
    glyphs.Sprite.Problem = Sprite.Error();
    return glyphs;
  }
  TSpriteImage frame = TSpriteImage::Filled(Sprite->Header.Width, Sprite->Header.Height, White565);
  for (std::size_t k = 0; k < Buttons.size(); ++k) {
    // A strip is four cells of the button's size: a button too large for
    // one bitmap gets none, and it and the buttons after it stay plain; they still work.
    if (std::int64_t{GlyphCells} * Buttons[k].Width * Buttons[k].Height > XPFMaxPixels) {
      KeepFirst(glyphs.Sprite.Problem,
                ReadFailed(TErrorKind::TooLarge,
                           "a button of " + std::to_string(Buttons[k].Width) + "x" + std::to_string(Buttons[k].Height),
                           glyphs.Sprite.Name));
      break;
    }
    const auto [bx, by] = Place(frame, Buttons[k]);
    glyphs.Strips.push_back(GlyphStrip(*Sprite, frame, FramesOfButton(3 * (FirstButton + static_cast<int>(k))),
                                       Buttons[k], bx, by, glyphs.Sprite.Problem, glyphs.Sprite.Name));
  }
  return glyphs;
}

}  // namespace

TGlyphStrips TGameModel::CategoryGlyphStrips(std::span<const TGlyphExtent> Buttons) const {
  return GlyphStrips(SpriteOf(FindAsset({ArchiveRuk}, CategoryGlyphSprite), CategoryGlyphSprite),
                     {CategoryGlyphSprite, ArchiveRuk, std::nullopt}, Buttons, CategoryEngine,
                     [](const TSpriteImage&, const TGlyphExtent&) {
                       return std::pair{CategoryBlockOffset, CategoryBlockOffset};
                     });
}

TGlyphStrips TGameModel::ClassGlyphStrips(std::span<const TGlyphExtent> Buttons) const {
  return GlyphStrips(SpriteOf(FindAsset({ArchiveRuk2}, ClassGlyphSprite), ClassGlyphSprite),
                     {ClassGlyphSprite, ArchiveRuk2, std::nullopt}, Buttons, 0,
                     [](const TSpriteImage& Frame, const TGlyphExtent& Button) {
                       // The block is centred in the frame (halves truncated toward zero).
                       return std::pair{(Frame.Width - Button.Width) / 2, (Frame.Height - Button.Height) / 2};
                     });
}

std::vector<TSpriteImage> TGameModel::CategoryGlyphs(std::span<const TGlyphExtent> Buttons) const {
  return CategoryGlyphStrips(Buttons).Strips;
}

std::vector<TSpriteImage> TGameModel::ClassGlyphs(std::span<const TGlyphExtent> Buttons) const {
  return ClassGlyphStrips(Buttons).Strips;
}
