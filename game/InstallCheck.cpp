// SPDX-License-Identifier: GPL-3.0-or-later
// The install check. It asks the model every question the window asks (each
// unit's picture, each item's icon, the glyph strips, the icon sets) through
// the model's own look-ups, so that a finding is what the window would meet,
// and it reads the archives' tables and the item records for what the window
// silently takes its own way (a repeated name, an entry past the file's end).
#include "game/InstallCheck.h"

#include <array>
#include <map>
#include <set>
#include <unordered_set>
#include <utility>

#include "catalogue/ItemTableModel.h"
#include "platform/jpeg/JPEGDecoder.h"
#include "platform/win/CodePage932.h"

namespace {

using enum TFindingCode;
constexpr TFindingSeverity Error = TFindingSeverity::Error;
constexpr TFindingSeverity Warning = TFindingSeverity::Warning;

constexpr std::array<TFindingKind, 13> Kinds = {{
    {EntryOutside, "entry-outside", Error,
     "an archive entry whose bytes run past the end of its file, or whose size is negative"},
    {EntryRepeated, "entry-repeated", Warning, "a name that stands twice in one archive (the second is never found)"},
    {EntryEmpty, "entry-empty", Warning,
     "a picture or icon entry of size 0 that the window passes over for another archive's copy"},
    {PictureMissing, "picture-missing", Warning,
     "a unit's picture entry in neither picture archive (the window keeps the previous picture)"},
    {PictureUnreadable, "picture-unreadable", Error, "a unit's picture entry that the JPEG decoder cannot read"},
    {IconMissing, "icon-missing", Warning,
     "an item's icon sprite absent, or of size 0, in both icon archives (the window draws no icon)"},
    {IconUnreadable, "icon-unreadable", Error, "an item's icon sprite whose header or first frame cannot be decoded"},
    {ItemUnmounted, "item-unmounted", Warning, "an item whose code no unit mounts (no view ever shows it)"},
    {NameRepeated, "name-repeated", Warning,
     "two items of one category with the same name (players cannot tell them apart)"},
    {CommandEmpty, "command-empty", Warning, "a misc item whose command number names an empty slot of the command table"},
    {CommandIconMissing, "command-icon-missing", Warning,
     "a misc item whose command's icon is beyond the frames of the command icons' sprite (the window shows the command "
     "without it)"},
    {SpriteMissing, "sprite-missing", Warning,
     "a button glyph strip or an icon-set sprite that is absent, or of size 0 (the window goes without it)"},
    {SpriteUnreadable, "sprite-unreadable", Error, "a button glyph strip or an icon-set sprite that cannot be decoded"},
}};

// FindingKindOf looks a kind up by its code's place.
constexpr bool KindsInCodeOrder() {
  for (std::size_t i = 0; i < Kinds.size(); ++i)
    if (static_cast<std::size_t>(Kinds[i].Code) != i) return false;
  return true;
}
static_assert(KindsInCodeOrder());

std::string ArchiveName(int archiveNo) { return ArchiveFileNames[static_cast<std::size_t>(archiveNo)]; }

// Names are compared as the archive's look-up compares them.
std::string NameKey(std::string_view name) { return CharUpper932(name); }

// "ITEM-008.XPF in zarn2.dat", the entry's name as UTF-8.
std::string EntryIn(const std::string& entry, int archiveNo) {
  return Cp932ToUtf8(entry) + " in " + ArchiveName(archiveNo);
}

// The archives a look-up asks, as a person reads them: "zarn.dat nor zarn2.dat".
std::string NeitherNor(int first, int second) { return ArchiveName(first) + " nor " + ArchiveName(second); }

// What the window does with each of its own sprites when it cannot have it.
struct TWindowSpriteUse {
  const char* What;
  const char* Without;
};
constexpr TWindowSpriteUse CategoryGlyphUse = {"the category buttons' glyphs",
                                               "the window shows the category buttons without their faces"};
constexpr TWindowSpriteUse ClassGlyphUse = {"the unit class buttons' glyphs",
                                            "the window shows the class buttons without their faces"};
// In the order of the model's IconSetSprites: target, sensor, command.
constexpr std::size_t CommandIconSet = 2;
constexpr std::array<TWindowSpriteUse, 3> IconSetUses = {{
    {"the target kinds' icons", "the window's weapon tables show no target icon"},
    {"the sensor kinds' icons", "the window's sensor tables show no sensor icon"},
    {"the special commands' icons", "the window's misc tables show their commands without icons"},
}};

// How an entry's bytes lie outside its file, and what the window reads of
// it then; none when they lie inside. An empty entry reads nothing wherever
// it stands.
std::optional<std::string> OutsideOfFile(const TGameArchiveEntry& entry, std::int64_t fileSize) {
  const std::int64_t end = std::int64_t{entry.Offset} + entry.Size;
  if (entry.Size < 0) return " has a negative size, " + std::to_string(entry.Size) + ": the window takes it as missing";
  if (entry.Size == 0) return std::nullopt;
  if (entry.Offset < 0 || entry.Offset >= fileSize)
    return " starts at byte " + std::to_string(entry.Offset) + ", outside the file of " + std::to_string(fileSize) +
           " bytes: the window reads nothing of it";
  if (end > fileSize)
    return " claims bytes " + std::to_string(entry.Offset) + " to " + std::to_string(end) + " of a file of " +
           std::to_string(fileSize) + " bytes: the window reads only the " + std::to_string(fileSize - entry.Offset) +
           " bytes the file holds";
  return std::nullopt;
}

// A sprite whose header reads but whose frame is missing or cut short is
// still drawn, as far as its frames go.
bool PartlyDrawn(const TError& problem) {
  return problem.Kind == TErrorKind::NoFrame || problem.Kind == TErrorKind::CutShort;
}

class TInstallCheck {
 public:
  explicit TInstallCheck(const TGameModel& game) : game_(game) {}

  std::vector<TFinding> Run() {
    for (int a = 0; a < GameArchiveCount; ++a) CheckArchive(a);
    for (int u = 0; u < UnitCount; ++u) CheckPicture(u);
    for (std::size_t i = 0; i < game_.Items().size(); ++i) CheckItem(i);
    CheckWindowSprite(game_.CategoryGlyphStrips(CategoryButtonExtents).Sprite, CategoryGlyphUse);
    CheckWindowSprite(game_.ClassGlyphStrips(ClassButtonExtents).Sprite, ClassGlyphUse);
    const std::vector<TWindowSprite>& iconSets = game_.IconSetSprites();
    for (std::size_t k = 0; k < iconSets.size() && k < IconSetUses.size(); ++k)
      CheckWindowSprite(iconSets[k], IconSetUses[k]);
    return std::move(findings_);
  }

 private:
  void Add(TFindingCode code, std::string message, std::optional<int> item, std::optional<int> unit,
           std::optional<int> archiveNo, std::optional<std::string> entry) {
    findings_.push_back({code, std::move(message), item, unit, archiveNo, std::move(entry)});
  }

  // ---- the archives' tables

  void CheckArchive(int archiveNo) {
    const TGameArchive& archive = game_.Archive(archiveNo);
    const std::vector<TGameArchiveEntry> entries = archive.Entries();
    std::unordered_map<std::string, std::size_t> firstOfName;
    firstOfName.reserve(entries.size());
    for (std::size_t k = 0; k < entries.size(); ++k) {
      const TGameArchiveEntry& entry = entries[k];
      auto at = [&] { return EntryIn(entry.Name, archiveNo) + " (entry " + std::to_string(k) + ")"; };
      if (const std::optional<std::string> outside = OutsideOfFile(entry, archive.FileSize()))
        Add(EntryOutside, at() + *outside, {}, {}, archiveNo, entry.Name);
      const auto [first, added] = firstOfName.try_emplace(NameKey(entry.Name), k);
      if (!added)
        Add(EntryRepeated, at() + " has the name of entry " + std::to_string(first->second) +
                               " (letter case aside): the window only ever finds the first",
            {}, {}, archiveNo, entry.Name);
    }
  }

  // An empty entry that a look-up passed over for another archive's copy,
  // once for each entry. When no archive has a copy, the picture or icon is
  // missing, and that is the finding.
  void PassedOver(const TAssetLookup& lookup) {
    if (!lookup.Found) return;
    for (const TAssetEntry& empty : lookup.PassedOver) {
      if (!reportedEmpty_.insert({empty.ArchiveNo, NameKey(empty.Entry.Name)}).second) continue;
      Add(EntryEmpty, EntryIn(empty.Entry.Name, empty.ArchiveNo) + " has size " + std::to_string(empty.Entry.Size) +
                          ": the window passes over it and takes the one in " +
                          ArchiveName(lookup.Found->ArchiveNo),
          {}, {}, empty.ArchiveNo, empty.Entry.Name);
    }
  }

  // ---- the units' pictures

  void CheckPicture(int u) {
    const TUnitInfo& unit = game_.Units()[static_cast<std::size_t>(u)];
    const std::string who = "unit " + std::to_string(u) + " " + Cp932ToUtf8(unit.Name) + ": its picture ";
    const TAssetLookup lookup = game_.UnitPictureLookup(u);
    PassedOver(lookup);
    if (!lookup.Found) {
      Add(PictureMissing, who + Cp932ToUtf8(unit.PictureFile) + " is in neither " +
                              NeitherNor(ArchiveZarn, ArchiveZarn2) +
                              " (or only with size 0): the window keeps the previous unit's picture",
          {}, u, {}, unit.PictureFile);
      return;
    }
    const TAssetEntry& found = *lookup.Found;
    const TReadStatus& decoded = DecodePicture(found);
    if (!decoded)
      Add(PictureUnreadable, who + EntryIn(found.Entry.Name, found.ArchiveNo) + " cannot be decoded as JPEG (" +
                                 decoded.Error().Detail + "): the window keeps the previous unit's picture",
          {}, u, found.ArchiveNo, found.Entry.Name);
  }

  // Whether the decoder reads a picture, and why not; each entry decoded once.
  const TReadStatus& DecodePicture(const TAssetEntry& found) {
    const auto key = std::pair{found.ArchiveNo, NameKey(found.Entry.Name)};
    if (const auto known = pictures_.find(key); known != pictures_.end()) return known->second;
    const std::vector<std::uint8_t> bytes = game_.Archive(found.ArchiveNo).Read(found.Entry);
    // Every row is decoded into the same one: only whether they decode matters here.
    TReadStatus decoded = bytes.empty() ? TReadStatus(ReadFailed(TErrorKind::CutShort, "none of its bytes lie in the file",
                                                                 found.Entry.Name))
                                        : DecodeJPEG(bytes, [this](int width, int) {
                                            row_.resize(static_cast<std::size_t>(width) * 3);
                                            return TRgbRows{row_.data(), 0};
                                          });
    return pictures_.emplace(key, std::move(decoded)).first->second;
  }

  // ---- the items

  void CheckItem(std::size_t i) {
    const TItemInfo& item = game_.Items()[i];
    const int index = static_cast<int>(i);
    const std::string who = "item " + std::to_string(i) + " " + Cp932ToUtf8(item.Name);
    CheckIcon(index, who, item.IconNo);
    if (game_.MountingUnits(i).empty()) {
      Add(ItemUnmounted, who + ": no unit mounts its code " + std::to_string(item.ItemCode) +
                             ", so no view of the window ever shows it",
          index, {}, {}, {});
      return;
    }
    const TItemAssignment* assignment = FindItemAssignment(item.ItemCode);
    if (assignment == nullptr) return;
    const auto [first, added] = namesInCategory_.try_emplace({assignment->Category, std::string_view(item.Name)}, index);
    if (!added)
      Add(NameRepeated, who + ": item " + std::to_string(first->second) +
                            " of the same category has the same name: the window shows both under it, and players cannot tell "
                            "the two apart",
          index, {}, {}, {});
    if (assignment->Category != CategoryMisc) return;
    const TMiscIconInfo& command = game_.MiscIcons()[item.CommandNo];
    if (command.Caption.empty())
      Add(CommandEmpty, who + ": its command number " + std::to_string(item.CommandNo) +
                            " names an empty slot of the command table, so the window leaves its command cell empty",
          index, {}, {}, {});
    else
      CheckCommandIcons(index, who, item.CommandNo, command);
  }

  // The icons a command cell draws: the first always, the second of a pair.
  // A sprite that is missing or unreadable is a finding of its own.
  void CheckCommandIcons(int index, const std::string& who, int commandNo, const TMiscIconInfo& command) {
    const std::vector<TWindowSprite>& iconSets = game_.IconSetSprites();
    if (iconSets.size() <= CommandIconSet || iconSets[CommandIconSet].Problem) return;
    const auto& icons = game_.IconSets().Command;
    std::vector<std::uint8_t> drawn = {command.FirstIcon};
    if (command.SecondIcon != NoSecondCommandIcon) drawn.push_back(command.SecondIcon);
    for (const std::uint8_t icon : drawn) {
      if (icons[icon].Width > 0) continue;
      Add(CommandIconMissing, who + ": its command number " + std::to_string(commandNo) + " asks for icon " +
                                  std::to_string(icon) + ", which " + Cp932ToUtf8(iconSets[CommandIconSet].Name) +
                                  " has no frame for: the window shows the command without it",
          index, {}, {}, {});
      return;
    }
  }

  void CheckIcon(int index, const std::string& who, std::uint16_t iconNo) {
    const unsigned number = ItemIconNumber(iconNo);
    if (number == 0) return;  // an item without an icon, as the record says
    auto known = icons_.find(number);
    if (known == icons_.end()) {
      TItemIconRead read = game_.ReadItemIcon(iconNo);
      read.Icon.reset();  // only what went wrong is kept
      PassedOver(read.Lookup);
      known = icons_.emplace(number, std::move(read)).first;
    }
    const TItemIconRead& read = known->second;
    const std::string name = ItemIconEntryName(number);
    if (!read.Lookup.Found) {
      Add(IconMissing, who + ": its icon " + name + " is in neither " + NeitherNor(ArchiveZarn2, ArchiveZarn) +
                           " (or only with size 0): the window draws no icon",
          index, {}, {}, name);
      return;
    }
    if (!read.Problem) return;
    const TAssetEntry& found = *read.Lookup.Found;
    Add(IconUnreadable, who + ": its icon " + EntryIn(found.Entry.Name, found.ArchiveNo) + " cannot be decoded (" +
                            read.Problem->Detail + "): " +
                            (PartlyDrawn(*read.Problem) ? "the window draws what of it can be read, over black"
                                                         : "the window draws no icon"),
        index, {}, found.ArchiveNo, found.Entry.Name);
  }

  // ---- the window's own sprites

  void CheckWindowSprite(const TWindowSprite& sprite, const TWindowSpriteUse& use) {
    if (!sprite.Problem) return;
    const std::string what = Cp932ToUtf8(sprite.Name) + " (" + use.What + ")";
    if (sprite.Problem->Kind == TErrorKind::NoEntry)
      Add(SpriteMissing, what + " is not in " + ArchiveName(sprite.ArchiveNo) + " (or only with size 0): " + use.Without,
          {}, {}, sprite.ArchiveNo, sprite.Name);
    else
      Add(SpriteUnreadable, what + " in " + ArchiveName(sprite.ArchiveNo) + " cannot be decoded (" +
                                sprite.Problem->Detail + "): " +
                                (PartlyDrawn(*sprite.Problem) ? "the window draws what of it can be read" : use.Without),
          {}, {}, sprite.ArchiveNo, sprite.Name);
  }

  const TGameModel& game_;
  std::vector<TFinding> findings_;
  std::set<std::pair<int, std::string>> reportedEmpty_;
  std::map<std::pair<int, std::string>, TReadStatus> pictures_;
  std::map<unsigned, TItemIconRead> icons_;
  std::map<std::pair<int, std::string_view>, int> namesInCategory_;  // the names live as long as the model
  std::vector<std::uint8_t> row_;  // a decoded picture's row, reused
};

}  // namespace

std::span<const TFindingKind> FindingKinds() { return Kinds; }

const TFindingKind& FindingKindOf(TFindingCode Code) { return Kinds.at(static_cast<std::size_t>(Code)); }

const char* SeverityName(TFindingSeverity Severity) { return Severity == Error ? "error" : "warning"; }

std::vector<TFinding> CheckInstall(const TGameModel& Game) { return TInstallCheck(Game).Run(); }

bool AnyError(std::span<const TFinding> Findings) {
  for (const TFinding& finding : Findings)
    if (finding.Severity() == Error) return true;
  return false;
}
