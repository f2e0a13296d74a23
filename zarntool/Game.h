// SPDX-License-Identifier: GPL-3.0-or-later
// The game as zarntool sees it: found exactly as the viewer finds it, and
// read through the same game model as the viewer's.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "data/CommonPGM.h"
#include "game/GameModel.h"

// The viewer's locator (LocateGameDir), --game-dir first. Throws EToolFailure
// with the viewer's message when no game is found, or with the registry's
// error when a registry value cannot be read.
TGameDirLocation LocateGame(const std::optional<std::string>& gameDirOption);

// The game model of a game folder: everything, or the catalogue alone for the
// commands that show no picture. Throws EToolFailure with the viewer's
// start-up message, then " — " and what could not be read, by its path.
std::shared_ptr<const TGameModel> OpenGame(const std::string& gameDir, TGameScope scope);

// An archive file named on the command line: one of the eleven by name (looked
// up in the game directory) or a path. Throws EToolFailure when it cannot be opened.
std::shared_ptr<const TZarnStream> OpenArchiveArgument(const std::string& argument,
                                                       const std::optional<std::string>& gameDirOption);
