// SPDX-License-Identifier: GPL-3.0-or-later
// What a modder must mend before a release: everything in an install that the
// window would show wrongly or silently leave out, each a finding that names
// its thing and says what is wrong and what the window does with it. Computed
// here, once, on the game model, for every face that reports it.
#pragma once

#include <optional>
#include <string_view>
#include <span>
#include <string>
#include <vector>

#include "game/GameModel.h"

enum class TFindingSeverity { Error, Warning };

enum class TFindingCode {
  EntryOutside,
  EntryRepeated,
  EntryEmpty,
  PictureMissing,
  PictureUnreadable,
  IconMissing,
  IconUnreadable,
  ItemUnmounted,
  NameRepeated,
  CommandEmpty,
  CommandIconMissing,
  ExeUnreadable,
  SpriteMissing,
  SpriteUnreadable,
};

// A kind of finding: its code as every output writes it, its severity, and
// one line on what it finds (for the help and the manual page).
struct TFindingKind {
  TFindingCode Code;
  const char* Name;
  TFindingSeverity Severity;
  const char* What;
};

// Every kind, in the order of TFindingCode.
std::span<const TFindingKind> FindingKinds();
const TFindingKind& FindingKindOf(TFindingCode Code);
const char* SeverityName(TFindingSeverity Severity);

// One finding. It names its thing in the fields that apply, the others none:
// an archive's entry (archive and entry), a unit's picture (unit and the
// picture's entry, with the archive it was found in), an item (item, and for
// its icon the sprite's entry with the archive it was found in), one of the
// window's own sprites (archive and entry), a game file that is no archive
// (file: the executable).
struct TFinding {
  TFindingCode Code;
  std::string Message;  // English, UTF-8: the thing, what is wrong, what the window does
  std::optional<int> Item;
  std::optional<int> Unit;
  std::optional<int> ArchiveNo;       // 0..10, named by ArchiveFileNames
  std::optional<std::string> Entry;   // the entry's name bytes as stored (code page 932)
  std::optional<std::string> File;    // a file of the install by its name (GameExeName)

  TFindingSeverity Severity() const { return FindingKindOf(Code).Severity; }
};

// Every finding of an install opened with TGameScope::Everything, in a fixed
// order: the executable, the archives' entries (archive by archive, in table order), the
// units' pictures (roster order), the items (file order; for each item its
// icon, then what its record says), then the glyph strips and icon sets.
// Every picture and icon that the window could ask for is decoded, each once.
std::vector<TFinding> CheckInstall(const TGameModel& Game);

bool AnyError(std::span<const TFinding> Findings);

// The kind of the code that every output writes ("icon-missing"); none for another text.
std::optional<TFindingCode> FindingCodeNamed(std::string_view Name);
// The file a finding is in, by name: its archive, or a file that is no
// archive (the executable); none for a finding of neither.
std::optional<std::string> FindingFileName(const TFinding& Finding);

// One line of a project's ignore file (zarntool check --ignore): the findings
// of a code that it keeps on purpose, all of them or only those that name
// each thing it gives.
struct TFindingIgnore {
  TFindingCode Code;
  std::optional<int> Item, Unit;
  std::optional<std::string> Archive, Entry;  // UTF-8, matched with ASCII letter case aside
  int Line = 0;                               // from 1
};

// An ignore file's text: a line per finding kept, `CODE [FIELD=VALUE]...`
// with FIELD one of item, unit (numbers), archive, entry (names, UTF-8);
// `#` starts a comment, blank lines are nothing. An unknown code or field, a
// bad number or a line without its code is Malformed, with the line's number.
TReadResult<std::vector<TFindingIgnore>> ReadFindingIgnores(std::string_view Text);
TReadResult<std::vector<TFindingIgnore>> LoadFindingIgnores(const std::string& FileName);
bool IsIgnored(const TFinding& Finding, std::span<const TFindingIgnore> Ignores);
