// SPDX-License-Identifier: GPL-3.0-or-later
// The game as zarntool sees it: found exactly as the viewer finds it, and
// read through the same game model as the viewer's. The demo install's
// folder: zarntool/DemoGame.h.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/GameLocation.h"
#include "game/GameModel.h"

// What a user can try when a game folder cannot be read: the sentence every
// such error ends in, worded here alone. For the folder of the game options,
// --game-dir DIR or --demo; for one that a command's own argument named
// (argument: "OTHER_DIR", "--against OLD_DIR"), that argument; for the demo
// cache's folder, whoever named it, deleting it so that --demo writes it anew.
std::string GameHint(const std::string& GameDir, std::string_view Argument = {});

// The viewer's locator (LocateGameDir), --game-dir first. Throws EToolFailure
// with the viewer's message, where it looked and what to try when no game is
// found; with the viewer's message for missing data files when the folder
// found does not exist (naming it and where its name came from); or with the
// registry's error when a registry value cannot be read.
// argument: as for GameHint, when a command's own argument named the folder.
TGameLocation LocateGame(const std::optional<std::string>& GameDirOption, std::string_view Argument = {});

// The game model of a game folder: everything, or the catalogue alone for the
// commands that show no picture. Throws EToolFailure with the viewer's
// start-up message, then " — ", what could not be read, by its path, and what to try.
// With NamesFile, the name overlay laid over it; throws EToolFailure, naming
// the file and the line, when the overlay cannot be read or is malformed.
std::shared_ptr<const TGameModel> OpenGame(const std::string& GameDir, TGameScope Scope,
                                           const std::optional<std::string>& NamesFile = std::nullopt,
                                           std::string_view Argument = {});

// An archive file named on the command line: one of the eleven by name (looked
// up in the game directory) or a path. Throws EToolFailure when it cannot be
// opened: a file that is not there (with the archive's name it may have
// meant), or one that is there but is no archive, says which.
TGameArchive OpenArchiveArgument(const std::string& Argument, const std::optional<std::string>& GameDirOption);
