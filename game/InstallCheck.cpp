// SPDX-License-Identifier: GPL-3.0-or-later
// The install check. It asks the model every question the window asks (each
// unit's picture, each item's icon, the glyph strips, the icon sets) through
// the model's own look-ups, so that a finding is what the window would meet,
// and it reads the archives' tables and the item records for what the window
// silently takes its own way (a repeated name, an entry past the file's end).
#include "game/InstallCheck.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <exception>
#include <map>
#include <set>
#include <system_error>
#include <thread>
#include <unordered_set>
#include <utility>

#include "catalogue/ItemTableModel.h"
#include "data/FileBytes.h"
#include "data/GameFiles.h"
#include "platform/jpeg/JPEGDecoder.h"
#include "platform/win/CharUpper932.h"
#include "platform/win/CodePage932.h"

namespace {

using enum TFindingCode;
constexpr TFindingSeverity Error = TFindingSeverity::Error;
constexpr TFindingSeverity Warning = TFindingSeverity::Warning;

constexpr std::array<TFindingKind, 14> Kinds = {{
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
     "two items of one category with the same name in one unit's list (players cannot tell them apart there)"},
    {CommandEmpty, "command-empty", Warning, "a misc item whose command number names an empty slot of the command table"},
    {CommandIconMissing, "command-icon-missing", Warning,
     "a misc item whose command's icon is beyond the frames of the command icons' sprite (the window shows the command "
     "without it)"},
    {ExeUnreadable, "exe-unreadable", Warning,
     "ZarnJP.exe missing, empty or without its command table: the built-in commands are used"},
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

std::string ArchiveName(int ArchiveNo) { return ArchiveFileNames[static_cast<std::size_t>(ArchiveNo)]; }

// Names are compared as the archive's look-up compares them.
std::string NameKey(std::string_view Name) { return CharUpper932(Name); }

// "ITEM-008.XPF in zarn2.dat", the entry's name as UTF-8.
std::string EntryIn(const std::string& Entry, int ArchiveNo) {
  return Cp932ToUtf8(Entry) + " in " + ArchiveName(ArchiveNo);
}

// The archives a look-up asks, as a person reads them: "zarn.dat nor zarn2.dat".
std::string NeitherNor(int First, int Second) { return ArchiveName(First) + " nor " + ArchiveName(Second); }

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
std::optional<std::string> OutsideOfFile(const TGameArchiveEntry& Entry, std::int64_t FileSize) {
  const std::int64_t end = std::int64_t{Entry.Offset} + Entry.Size;
  if (Entry.Size < 0) return " has a negative size, " + std::to_string(Entry.Size) + ": the window takes it as missing";
  if (Entry.Size == 0) return std::nullopt;
  if (Entry.Offset < 0 || Entry.Offset >= FileSize)
    return " starts at byte " + std::to_string(Entry.Offset) + ", outside the file of " + std::to_string(FileSize) +
           " bytes: the window reads nothing of it";
  if (end > FileSize)
    return " claims bytes " + std::to_string(Entry.Offset) + " to " + std::to_string(end) + " of a file of " +
           std::to_string(FileSize) + " bytes: the window reads only the " + std::to_string(FileSize - Entry.Offset) +
           " bytes the file holds";
  return std::nullopt;
}

// A sprite whose header reads but whose frame is missing or cut short is
// still drawn, as far as its frames go.
bool PartlyDrawn(const TError& Problem) {
  return Problem.Kind == TErrorKind::NoFrame || Problem.Kind == TErrorKind::CutShort;
}

class TInstallCheck {
 public:
  explicit TInstallCheck(const TGameModel& Game) : game_(Game) {}

  std::vector<TFinding> Run() {
    CheckExecutable();
    FindNamesRepeatedInLists();
    for (int a = 0; a < GameArchiveCount; ++a) CheckArchive(a);
    ReadPicturesSideBySide();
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
  void Add(TFindingCode Code, std::string Message, std::optional<int> Item, std::optional<int> Unit,
           std::optional<int> ArchiveNo, std::optional<std::string> Entry, std::optional<std::string> File = {}) {
    findings_.push_back({Code, std::move(Message), Item, Unit, ArchiveNo, std::move(Entry), std::move(File)});
  }

  // ---- the executable

  void CheckExecutable() {
    if (const std::optional<std::string>& problem = game_.CommandTableProblem())
      Add(ExeUnreadable, std::string(GameExeName) + " " + *problem +
                             ": the window uses the built-in special commands, which may not be the game's",
          {}, {}, {}, {}, GameExeName);
  }

  // ---- the archives' tables

  void CheckArchive(int ArchiveNo) {
    const TGameArchive& archive = game_.Archive(ArchiveNo);
    const std::vector<TGameArchiveEntry> entries = archive.Entries();
    std::unordered_map<std::string, std::size_t> firstOfName;
    firstOfName.reserve(entries.size());
    for (std::size_t k = 0; k < entries.size(); ++k) {
      const TGameArchiveEntry& entry = entries[k];
      auto at = [&] { return EntryIn(entry.Name, ArchiveNo) + " (entry " + std::to_string(k) + ")"; };
      if (const std::optional<std::string> outside = OutsideOfFile(entry, archive.FileSize()))
        Add(EntryOutside, at() + *outside, {}, {}, ArchiveNo, entry.Name);
      const auto [first, added] = firstOfName.try_emplace(NameKey(entry.Name), k);
      if (!added)
        Add(EntryRepeated, at() + " has the name of entry " + std::to_string(first->second) +
                               " (letter case aside): the window only ever finds the first",
            {}, {}, ArchiveNo, entry.Name);
    }
  }

  // An empty entry that a look-up passed over for another archive's copy,
  // once for each entry. When no archive has a copy, the picture or icon is
  // missing, and that is the finding.
  void PassedOver(const TAssetLookup& Lookup) {
    if (!Lookup.Found) return;
    for (const TAssetEntry& empty : Lookup.PassedOver) {
      if (!reportedEmpty_.insert({empty.ArchiveNo, NameKey(empty.Entry.Name)}).second) continue;
      Add(EntryEmpty, EntryIn(empty.Entry.Name, empty.ArchiveNo) + " has size " + std::to_string(empty.Entry.Size) +
                          ": the window passes over it and takes the one in " +
                          ArchiveName(Lookup.Found->ArchiveNo),
          {}, {}, empty.ArchiveNo, empty.Entry.Name);
    }
  }

  // ---- the units' pictures

  void CheckPicture(int U) {
    const TUnitInfo& unit = game_.Units()[static_cast<std::size_t>(U)];
    const std::string who = "unit " + std::to_string(U) + " " + Cp932ToUtf8(unit.Name) + ": its picture ";
    const TAssetLookup lookup = game_.UnitPictureLookup(U);
    PassedOver(lookup);
    if (!lookup.Found) {
      Add(PictureMissing, who + Cp932ToUtf8(unit.PictureFile) + " is in neither " +
                              NeitherNor(ArchiveZarn, ArchiveZarn2) +
                              " (or only with size 0): the window keeps the previous unit's picture",
          {}, U, {}, unit.PictureFile);
      return;
    }
    const TAssetEntry& found = *lookup.Found;
    const TReadStatus& decoded = DecodePicture(found);
    if (!decoded)
      Add(PictureUnreadable, who + EntryIn(found.Entry.Name, found.ArchiveNo) + " cannot be decoded as JPEG (" +
                                 decoded.Error().Detail + "): the window keeps the previous unit's picture",
          {}, U, found.ArchiveNo, found.Entry.Name);
  }

  using TPictureKey = std::pair<int, std::string>;
  static TPictureKey PictureKey(const TAssetEntry& Found) { return {Found.ArchiveNo, NameKey(Found.Entry.Name)}; }

  TReadStatus ReadPicture(const TAssetEntry& Found, const std::vector<std::uint8_t>& Bytes) const {
    return Bytes.empty() ? TReadStatus(ReadFailed(TErrorKind::CutShort, "none of its bytes lie in the file",
                                                  Found.Entry.Name))
                         : CheckJPEG(Bytes);
  }

  // Whether the decoder reads a picture, and why not; each entry decoded once.
  const TReadStatus& DecodePicture(const TAssetEntry& Found) {
    const TPictureKey key = PictureKey(Found);
    if (const auto known = pictures_.find(key); known != pictures_.end()) return known->second;
    return pictures_.emplace(key, ReadPicture(Found, game_.Archive(Found.ArchiveNo).Read(Found.Entry))).first->second;
  }

  // Reading the pictures is most of the check's time, and each is read on
  // its own: their bytes are taken from the archives one after another, then
  // read on a few threads side by side. The findings are then told in unit
  // order from what was found, as if each had been read in turn.
  void ReadPicturesSideBySide() {
    struct TPending {
      TPictureKey Key;
      TAssetEntry Found;
      std::vector<std::uint8_t> Bytes;
      std::optional<TReadStatus> Verdict;
      std::exception_ptr Failure;  // what the reading threw, thrown again here
    };
    std::vector<TPending> pending;
    std::set<TPictureKey> queued;
    for (int u = 0; u < UnitCount; ++u) {
      const TAssetLookup lookup = game_.UnitPictureLookup(u);
      if (!lookup.Found) continue;
      TPictureKey key = PictureKey(*lookup.Found);
      if (!queued.insert(key).second) continue;
      pending.push_back({std::move(key), *lookup.Found, game_.Archive(lookup.Found->ArchiveNo).Read(lookup.Found->Entry),
                         {}, {}});
    }
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
      for (std::size_t i = next++; i < pending.size(); i = next++) {
        try {
          pending[i].Verdict = ReadPicture(pending[i].Found, pending[i].Bytes);
        } catch (...) {
          pending[i].Failure = std::current_exception();
        }
      }
    };
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    constexpr std::size_t MostThreads = 1;  // a browser's build without threads
#else
    constexpr std::size_t MostThreads = 4;
#endif
    constexpr std::size_t PicturesPerThread = 4;  // fewer are not worth a thread's start
    const std::size_t threads = std::min({MostThreads, std::size_t{std::max(1u, std::thread::hardware_concurrency())},
                                          (pending.size() + PicturesPerThread - 1) / PicturesPerThread});
    std::vector<std::thread> helpers;
    // Where no thread can be started, this one reads them all.
    try {
      for (std::size_t t = 1; t < threads; ++t) helpers.emplace_back(work);
    } catch (const std::system_error&) {
    }
    work();
    for (std::thread& helper : helpers) helper.join();
    for (TPending& picture : pending) {
      if (picture.Failure) std::rethrow_exception(picture.Failure);
      pictures_.emplace(std::move(picture.Key), std::move(*picture.Verdict));
    }
  }

  // ---- the items

  // Two items of one name trouble a player only where one list shows both:
  // each later one (in file order) to the first of its name in the first
  // unit's list (roster order) that holds both.
  void FindNamesRepeatedInLists() {
    for (int u = 0; u < UnitCount; ++u) {
      for (const std::vector<std::int32_t>& list : game_.Units()[static_cast<std::size_t>(u)].ItemLists) {
        std::map<std::string_view, int> firstOfName;
        for (const std::int32_t i : list) {
          const auto [at, added] = firstOfName.try_emplace(game_.Items()[static_cast<std::size_t>(i)].Name, i);
          if (!added) at->second = std::min(at->second, i);
        }
        for (const std::int32_t i : list) {
          const int first = firstOfName.at(game_.Items()[static_cast<std::size_t>(i)].Name);
          if (first != i) sameNameInList_.try_emplace(i, first, u);
        }
      }
    }
  }

  void CheckItem(std::size_t I) {
    const TItemInfo& item = game_.Items()[I];
    const int index = static_cast<int>(I);
    const std::string who = "item " + std::to_string(I) + " " + Cp932ToUtf8(item.Name);
    CheckIcon(index, who, item.IconNo);
    if (game_.MountingUnits(I).empty()) {
      Add(ItemUnmounted, who + ": no unit mounts its code " + std::to_string(item.ItemCode) +
                             ", so no view of the window ever shows it",
          index, {}, {}, {});
      return;
    }
    const TItemAssignment* assignment = FindItemAssignment(item.ItemCode);
    if (assignment == nullptr) return;
    if (const auto twin = sameNameInList_.find(index); twin != sameNameInList_.end()) {
      const auto [first, u] = twin->second;
      Add(NameRepeated, who + ": item " + std::to_string(first) + " has the same name, and unit " + std::to_string(u) +
                            " " + Cp932ToUtf8(game_.Units()[static_cast<std::size_t>(u)].Name) +
                            " lists both: the window shows the two under one name there, and players cannot tell "
                            "them apart",
          index, {}, {}, {});
    }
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
  void CheckCommandIcons(int Index, const std::string& Who, int CommandNo, const TMiscIconInfo& Command) {
    const std::vector<TWindowSprite>& iconSets = game_.IconSetSprites();
    if (iconSets.size() <= CommandIconSet || iconSets[CommandIconSet].Problem) return;
    const auto& icons = game_.IconSets().Command;
    std::vector<std::uint8_t> drawn = {Command.FirstIcon};
    if (Command.SecondIcon != NoSecondCommandIcon) drawn.push_back(Command.SecondIcon);
    for (const std::uint8_t icon : drawn) {
      if (icons[icon].Width > 0) continue;
      Add(CommandIconMissing, Who + ": its command number " + std::to_string(CommandNo) + " asks for icon " +
                                  std::to_string(icon) + ", which " + Cp932ToUtf8(iconSets[CommandIconSet].Name) +
                                  " has no frame for: the window shows the command without it",
          Index, {}, {}, {});
      return;
    }
  }

  void CheckIcon(int Index, const std::string& Who, std::uint16_t IconNo) {
    const unsigned number = ItemIconNumber(IconNo);
    if (number == 0) return;  // an item without an icon, as the record says
    auto known = icons_.find(number);
    if (known == icons_.end()) {
      TItemIconRead read = game_.ReadItemIcon(IconNo);
      read.Icon.reset();  // only what went wrong is kept
      PassedOver(read.Lookup);
      known = icons_.emplace(number, std::move(read)).first;
    }
    const TItemIconRead& read = known->second;
    const std::string name = ItemIconEntryName(number);
    if (!read.Lookup.Found) {
      Add(IconMissing, Who + ": its icon " + name + " is in neither " + NeitherNor(ArchiveZarn2, ArchiveZarn) +
                           " (or only with size 0): the window draws no icon",
          Index, {}, {}, name);
      return;
    }
    if (!read.Problem) return;
    const TAssetEntry& found = *read.Lookup.Found;
    Add(IconUnreadable, Who + ": its icon " + EntryIn(found.Entry.Name, found.ArchiveNo) + " cannot be decoded (" +
                            read.Problem->Detail + "): " +
                            (PartlyDrawn(*read.Problem) ? "the window draws what of it can be read, over black"
                                                         : "the window draws no icon"),
        Index, {}, found.ArchiveNo, found.Entry.Name);
  }

  // ---- the window's own sprites

  void CheckWindowSprite(const TWindowSprite& Sprite, const TWindowSpriteUse& Use) {
    if (!Sprite.Problem) return;
    const std::string what = Cp932ToUtf8(Sprite.Name) + " (" + Use.What + ")";
    if (Sprite.Problem->Kind == TErrorKind::NoEntry)
      Add(SpriteMissing, what + " is not in " + ArchiveName(Sprite.ArchiveNo) + " (or only with size 0): " + Use.Without,
          {}, {}, Sprite.ArchiveNo, Sprite.Name);
    else
      Add(SpriteUnreadable, what + " in " + ArchiveName(Sprite.ArchiveNo) + " cannot be decoded (" +
                                Sprite.Problem->Detail + "): " +
                                (PartlyDrawn(*Sprite.Problem) ? "the window draws what of it can be read" : Use.Without),
          {}, {}, Sprite.ArchiveNo, Sprite.Name);
  }

  const TGameModel& game_;
  std::vector<TFinding> findings_;
  std::set<std::pair<int, std::string>> reportedEmpty_;
  std::map<std::pair<int, std::string>, TReadStatus> pictures_;
  std::map<unsigned, TItemIconRead> icons_;
  std::map<int, std::pair<int, int>> sameNameInList_;  // an item -> the first of its name, the unit listing both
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

std::optional<TFindingCode> FindingCodeNamed(std::string_view Name) {
  for (const TFindingKind& kind : Kinds)
    if (Name == kind.Name) return kind.Code;
  return std::nullopt;
}

std::optional<std::string> FindingFileName(const TFinding& Finding) {
  if (Finding.ArchiveNo) return ArchiveName(*Finding.ArchiveNo);
  return Finding.File;
}

namespace {

// A text of the file in a message, in double quotes, control characters
// escaped so that a stray CR cannot overwrite the line on a terminal.
std::string QuotedText(std::string_view Text) {
  static constexpr char Hex[] = "0123456789abcdef";
  std::string quoted = "\"";
  for (const char c : Text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') quoted += '\\';
    if (byte < 0x20 || byte == 0x7F) quoted += std::string("\\x") + Hex[byte >> 4] + Hex[byte & 15];
    else quoted += c;
  }
  return quoted + "\"";
}

bool SameLetterCaseAside(std::string_view A, std::string_view B) {
  return std::equal(A.begin(), A.end(), B.begin(), B.end(), [](char X, char Y) {
    auto lower = [](char C) { return C >= 'A' && C <= 'Z' ? static_cast<char>(C - 'A' + 'a') : C; };
    return lower(X) == lower(Y);
  });
}

std::optional<int> IndexText(std::string_view Text) {
  if (Text.empty() || Text.size() > 9 || !std::all_of(Text.begin(), Text.end(), [](char C) { return C >= '0' && C <= '9'; }))
    return std::nullopt;
  return std::stoi(std::string(Text));
}

// The line's words between spaces and tabs.
std::vector<std::string_view> Words(std::string_view Line) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (true) {
    at = Line.find_first_not_of(" \t", at);
    if (at == std::string_view::npos) break;
    const std::size_t end = std::min(Line.find_first_of(" \t", at), Line.size());
    words.push_back(Line.substr(at, end - at));
    at = end;
  }
  return words;
}

}  // namespace

TReadResult<std::vector<TFindingIgnore>> ReadFindingIgnores(std::string_view Text) {
  std::vector<TFindingIgnore> ignores;
  int lineNo = 0;
  for (std::size_t start = 0; start < Text.size();) {
    const std::size_t end = std::min(Text.find('\n', start), Text.size());
    std::string_view line = Text.substr(start, end - start);
    start = end + 1;
    ++lineNo;
    line = line.substr(0, std::min(line.find('#'), line.size()));
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::vector<std::string_view> words = Words(line);
    if (words.empty()) continue;
    auto malformed = [&](const std::string& What) {
      return ReadFailed(TErrorKind::Malformed, "line " + std::to_string(lineNo) + ": " + What);
    };
    const std::optional<TFindingCode> code = FindingCodeNamed(words[0]);
    if (!code) return malformed("unknown code " + QuotedText(words[0]) + " (check --help lists the codes)");
    TFindingIgnore ignore{*code, {}, {}, {}, {}, lineNo};
    for (std::size_t w = 1; w < words.size(); ++w) {
      const std::size_t equals = words[w].find('=');
      const std::string_view field = words[w].substr(0, equals);
      const std::string_view value = equals == std::string_view::npos ? std::string_view() : words[w].substr(equals + 1);
      if (equals == std::string_view::npos || value.empty())
        return malformed(QuotedText(words[w]) + " is no FIELD=VALUE (item=12, unit=3, archive=zarn2.dat, entry=ITEM-008.XPF)");
      if (field == "item" || field == "unit") {
        const std::optional<int> number = IndexText(value);
        if (!number) return malformed(std::string(field) + " takes a record or roster index, not " + QuotedText(value));
        (field == "item" ? ignore.Item : ignore.Unit) = number;
      } else if (field == "archive" || field == "entry") {
        (field == "archive" ? ignore.Archive : ignore.Entry) = std::string(value);
      } else {
        return malformed("unknown field " + QuotedText(field) + " (item, unit, archive or entry)");
      }
    }
    ignores.push_back(std::move(ignore));
  }
  return ignores;
}

TReadResult<std::vector<TFindingIgnore>> LoadFindingIgnores(const std::string& FileName) {
  const TFileBytes file = TRY(MapFile(FileName));
  const std::span<const std::uint8_t> bytes = file.Bytes();
  TReadResult<std::vector<TFindingIgnore>> ignores =
      ReadFindingIgnores(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  if (!ignores) return ReadFailed(TErrorKind::Malformed, FileName + ", " + ignores.Error().Detail, FileName);
  return ignores;
}

bool IsIgnored(const TFinding& Finding, std::span<const TFindingIgnore> Ignores) {
  const std::optional<std::string> file = FindingFileName(Finding);
  return std::any_of(Ignores.begin(), Ignores.end(), [&](const TFindingIgnore& Ignore) {
    if (Ignore.Code != Finding.Code) return false;
    if (Ignore.Item && Ignore.Item != Finding.Item) return false;
    if (Ignore.Unit && Ignore.Unit != Finding.Unit) return false;
    if (Ignore.Archive && !(file && SameLetterCaseAside(*Ignore.Archive, *file))) return false;
    if (Ignore.Entry && !(Finding.Entry && SameLetterCaseAside(*Ignore.Entry, Cp932ToUtf8(*Finding.Entry)))) return false;
    return true;
  });
}
