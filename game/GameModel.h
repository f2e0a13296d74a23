// SPDX-License-Identifier: GPL-3.0-or-later
// The one way into an install. A model is opened from the install's files as
// bytes (each file mapped, or buffers of the caller's) and never changes
// after that, so any number of readers may share it, threads included; to
// read the install again, open a new model and let the old one go.
//
// It holds the eleven archives, the item array, the roster with its sorted
// lists, the special-command table and the icon sets, and it answers every
// question about the game's pictures with the look-up rules in one place:
// which archive is asked first, which frame is which, what lies under a frame.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "catalogue/ItemComparison.h"
#include "catalogue/ItemInfoManage.h"
#include "catalogue/ItemTableModel.h"
#include "catalogue/TranslatedNames.h"
#include "catalogue/UnitClasses.h"
#include "data/FileBytes.h"
#include "data/GameFiles.h"
#include "data/Result.h"
#include "game/GameArchive.h"
#include "sprites/SpriteImage.h"

// The start-up message of an install's failure to open (NoInstallDir,
// NoArchives, NoItemData), in UTF-8, exactly as the viewer shows it; for
// RegistryValue the viewer shows the error's own detail instead. An opening
// fails with NoArchives or NoItemData, the file's path and the reader's words.
const char* StartUpMessage(TErrorKind Kind);

// One file of an install as an opening is handed it: its bytes, or why there
// are none (the reader's CannotOpen, its path and the system's words).
using TGameFile = TReadResult<TFileBytes>;
// A file that nobody gave.
TGameFile GameFileNotGiven(const std::string& What);

// An install's files, each as bytes or the reason why not; what is not given
// is missing. An opening reads them in the order start-up always has.
struct TGameFiles {
  std::array<TGameFile, GameArchiveCount> Archives = NoArchivesGiven();
  TGameFile ItemFile = GameFileNotGiven(std::string("item file ") + ItemFileName);
  // The executable; without it the built-in special commands stand.
  TGameFile Executable = GameFileNotGiven(GameExeName);
  // A name overlay to lay over the install's names (NameOverlay.h); none
  // when none is asked for.
  std::optional<TGameFile> Names;

  static std::array<TGameFile, GameArchiveCount> NoArchivesGiven();
};

// How much of an install a model reads. The catalogue alone (items, roster,
// special commands) is all that a listing of the catalogue needs; it opens
// without the archives and answers every picture question with nothing.
enum class TGameScope { Everything, CatalogueOnly };

// The target, sensor and command icons, cut once from their sprites. A slot
// whose sprite is missing or unusable holds a 0 x 0 image.
struct TIconSets {
  static constexpr int TargetSlots = 4;    // 1: ground, 2: air, 3: both side by side
  static constexpr int SensorSlots = 3;    // 1, 2
  static constexpr int CommandSlots = 256; // 0..255
  std::array<TSpriteImage, TargetSlots> Target;
  std::array<TSpriteImage, SensorSlots> Sensor;
  std::array<TSpriteImage, CommandSlots> Command;
};

// The size of one glyph cell: the button the strip is made for.
struct TGlyphExtent {
  int Width = 0;
  int Height = 0;
};

// The buttons the game's glyph strips are cut for, as the window lays them
// out: the seven category buttons (engine to misc), then the four class
// buttons (INF, MOB, AVI, SPE). Every face that shows the strips uses these.
inline constexpr std::array<TGlyphExtent, CategoryCount> CategoryButtonExtents = {
    {{82, 31}, {84, 31}, {113, 31}, {106, 31}, {83, 31}, {98, 31}, {67, 31}}};
inline constexpr std::array<TGlyphExtent, UnitClassCount> ClassButtonExtents = {{{69, 25}, {69, 25}, {69, 25}, {69, 25}}};

// Where a look-up found an asset: the archive (0..10) and its entry there.
struct TAssetEntry {
  int ArchiveNo = 0;
  TGameArchiveEntry Entry;
};

// A look-up of a picture or icon through its archives in order: the entry it
// takes (none when no archive has one with a size above 0), and the entries
// of the name it passed over for their size of 0 or less, in the order asked.
struct TAssetLookup {
  std::optional<TAssetEntry> Found;
  std::vector<TAssetEntry> PassedOver;
};

// One of the window's own sprites (a glyph strip or an icon set): its entry,
// the archive it is looked up in, and what went wrong when it was decoded,
// none when nothing did. A sprite that is missing, or of size 0, fails with
// NoEntry; one too short for a frame the window draws, with NoFrame.
struct TWindowSprite {
  std::string Name;
  int ArchiveNo = 0;
  std::optional<TError> Problem;
};

// The glyph strips of one row of buttons, and how their sprite read.
struct TGlyphStrips {
  std::vector<TSpriteImage> Strips;
  TWindowSprite Sprite;
};

// The most bytes of one entry the model reads as a picture or sprite, as far
// as the file holds them. A unit picture is tens of kilobytes and the game's
// largest sprite a few hundred; an entry beyond this is a damaged table, and
// its bytes would only cost the memory: it is no picture (TooLarge).
constexpr std::int64_t MaxPictureEntryBytes = std::int64_t{1} << 28;

// An item's icon as the window looks it up: where its sprite was found (none
// when in neither archive with a size above 0), the icon as the window draws
// it, and what is wrong with it: why there is none (NoEntry, Malformed,
// TooLarge), or that its frame is missing or cut short (NoFrame, CutShort:
// the icon shows what the frame drew, over black). All empty for an item
// without an icon.
struct TItemIconRead {
  TAssetLookup Lookup;
  std::optional<TSpriteImage> Icon;
  std::optional<TError> Problem;
};

class TGameModel {
 public:
  using TOpenResult = TResult<std::shared_ptr<const TGameModel>, TError>;

  // The install in Files. The archives first (with TGameScope::Everything),
  // then the item file; the first that cannot be read ends the opening, with
  // NoArchives or NoItemData, the file's path and the reader's words. The
  // model keeps the bytes it uses.
  // The name overlay never stops an opening: a file that cannot be read or is
  // malformed leaves every name as the game has it, and NamesError says why.
  static TOpenResult Open(TGameFiles Files, TGameScope Scope = TGameScope::Everything);

  TGameModel(const TGameModel&) = delete;
  TGameModel& operator=(const TGameModel&) = delete;
  ~TGameModel();

  TGameScope Scope() const { return scope_; }
  // Archive 0..10 (ArchiveFileNames); only with TGameScope::Everything.
  const TGameArchive& Archive(int ArchiveNo) const { return archives_.at(static_cast<std::size_t>(ArchiveNo)); }

  const TArrayItemInfo& Items() const { return items_; }
  // The roster, every list filled and sorted by tech level.
  const TArrayUnitInfo& Units() const { return units_; }
  const TArrayMiscIconInfo& MiscIcons() const { return miscIcons_; }
  // Whether the special commands came from the executable, not the defaults alone.
  bool HasCommandTable() const { return hasCommandTable_; }
  // Why the special commands are the built-in ones, said of the executable
  // after its name ("is empty (0 bytes)"); none when its table was read.
  const std::optional<std::string>& CommandTableProblem() const { return commandTableProblem_; }
  // The roster indexes that mount an item, ascending: the assignment of its code.
  const std::vector<int>& MountingUnits(std::size_t ItemIndex) const;
  // One unit's items of one category as the item table shows them.
  TItemTable ItemTable(int UnitIndex, int Category) const;
  // Units side by side in one category (MakeComparisonTable).
  TComparisonTable Comparison(const std::vector<int>& UnitIndexes, int Category) const;

  // The translated names of the overlay the model was opened with; nullptr
  // without one, or when it could not be used.
  const TTranslatedNames* Names() const { return names_ ? &*names_ : nullptr; }
  // Why the overlay asked for is not used: its file, and the line for a
  // malformed one. None when it is used or none was asked for.
  const std::optional<TError>& NamesError() const { return namesError_; }
  // The overlay's file as given; none when none was asked for.
  const std::optional<std::string>& NamesFile() const { return namesFile_; }

  // A unit picture's stored JPEG bytes: archive 9 first, then archive 10.
  std::optional<std::vector<std::uint8_t>> UnitPicture(int UnitIndex) const;
  // How UnitPicture looks them up.
  TAssetLookup UnitPictureLookup(int UnitIndex) const;
  // An item's icon for its IconNo: frame 0 of its sprite over black, from
  // archive 10 first, then archive 9. None when the item has no icon, the
  // sprite is missing or its header unreadable or too large.
  std::optional<TSpriteImage> ItemIcon(std::uint16_t IconNo) const;
  // The stored bytes of the sprite ItemIcon decodes, found the same way; none
  // when the item has no icon or the sprite is missing. Equal bytes draw equal icons.
  std::optional<std::vector<std::uint8_t>> ItemIconSprite(std::uint16_t IconNo) const;
  // True when every icon number draws the same icon here and in Other: the
  // archives item icons come from hold the same bytes in both.
  bool SameItemIcons(const TGameModel& Other) const;
  // The same look-up, with where it found the sprite and why there is no icon.
  TItemIconRead ReadItemIcon(std::uint16_t IconNo) const;
  // The bitmap a table cell shows beside its text: the item's icon, or a copy
  // of a kind icon, or a command's icon with the pair's second beside it.
  // None for a cell without icon, or an item without one.
  std::optional<TSpriteImage> CellIcon(const TCellIcon& Icon) const;
  const TIconSets& IconSets() const { return iconSets_; }
  // The sprites of the target, sensor and command icons, in that order, as
  // they read when the model was opened.
  const std::vector<TWindowSprite>& IconSetSprites() const { return iconSetSprites_; }
  // The four-cell glyph strips of the seven category buttons and of the four
  // class buttons, for buttons of the given sizes; none at all when the sprite
  // is missing or unusable. Each cell's bottom-left pixel is the strip's
  // transparent colour (purple).
  std::vector<TSpriteImage> CategoryGlyphs(std::span<const TGlyphExtent> Buttons) const;
  std::vector<TSpriteImage> ClassGlyphs(std::span<const TGlyphExtent> Buttons) const;
  // The same strips, with how their sprite read.
  TGlyphStrips CategoryGlyphStrips(std::span<const TGlyphExtent> Buttons) const;
  TGlyphStrips ClassGlyphStrips(std::span<const TGlyphExtent> Buttons) const;

 private:
  TGameModel() = default;
  // The rest of an opening once the archives and items are read.
  static TOpenResult OpenCatalogue(std::unique_ptr<TGameModel> Model, const TGameFiles& Files);
  // The entry of that name in the first of the archives that has it with a
  // size above 0.
  TAssetLookup LookUpAsset(std::initializer_list<int> ArchiveNos, std::string_view Name) const;
  // Its bytes; none when there is no such entry or its bytes cannot be held.
  std::optional<std::vector<std::uint8_t>> FindAsset(std::initializer_list<int> ArchiveNos,
                                                     std::string_view Name) const;
  void LoadIconSets();

  TGameScope scope_ = TGameScope::Everything;
  std::vector<TGameArchive> archives_;
  // Per archive that look-ups ask (by its number): each entry name
  // upper-cased as the game compares names, to the position of its first
  // entry in table order, so that a look-up costs no pass over the table
  // (FindAsset).
  void IndexArchiveEntries();
  std::map<int, std::unordered_map<std::string, std::size_t>> entriesByName_;
  TArrayItemInfo items_;
  TArrayMiscIconInfo miscIcons_;
  bool hasCommandTable_ = false;
  std::optional<std::string> commandTableProblem_;
  std::vector<std::vector<int>> unitLists_;  // the mounting units of each item code
  std::vector<std::size_t> listOfItem_;      // per item: its code's list
  TIconSets iconSets_;
  std::vector<TWindowSprite> iconSetSprites_;
  std::optional<std::string> namesFile_;
  std::optional<TTranslatedNames> names_;
  std::optional<TError> namesError_;
  TArrayUnitInfo units_;
};
