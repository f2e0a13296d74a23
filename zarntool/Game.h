// The game as zarntool sees it: found exactly as the viewer finds it, and its
// catalogue built by the same calls the viewer's start-up makes.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "catalogue/ItemInfoManage.h"
#include "data/CommonPGM.h"
#include "data/ZarnStream.h"

// The viewer's locator (LocateGameDir), --game-dir first. Throws EToolFailure
// with the viewer's message when no game is found, or with the registry's
// error when a registry value cannot be read.
TGameDirLocation LocateGame(const std::optional<std::string>& gameDirOption);

struct TCatalogue {
  TArrayItemInfo Items;
  TArrayUnitInfo Units;  // empty lists unless asked for
  TArrayMiscIconInfo MiscIcons;
  // Roster indexes that mount each item, ascending: the assignment that fills the unit lists.
  std::vector<std::vector<int>> MountingUnits;
};

// What of a catalogue a command needs beyond the items. The unit lists cost
// their tech-level sort, quadratic in a list's length, so only those who show
// the lists build them.
enum TCataloguePart : unsigned { ItemsOnly = 0, WithUnitLists = 1, WithCommands = 2 };

// The item file of a game directory and the parts asked for. Throws
// EToolFailure when the item file cannot be read.
std::unique_ptr<TCatalogue> LoadCatalogue(const std::string& gameDir, unsigned parts);

// An archive file named on the command line: one of the eleven by name (looked
// up in the game directory) or a path. Throws EToolFailure when it cannot be opened.
std::unique_ptr<TZarnStream> OpenArchiveArgument(const std::string& argument,
                                                 const std::optional<std::string>& gameDirOption);
// Opens one archive file; throws EToolFailure naming the file and the reason.
std::unique_ptr<TZarnStream> OpenArchiveFile(const std::string& path);
