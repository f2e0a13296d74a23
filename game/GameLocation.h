// SPDX-License-Identifier: GPL-3.0-or-later
// Finding the install: a folder given on the command line, else the one the
// settings files name, else the one in the registry (of the Wine prefix on
// Linux). Every face asks here and is told how the folder was found.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/Result.h"
#include "game/GameModel.h"

enum class TGameFoundBy { Option, SettingsFile, Registry };

struct TGameLocation {
  std::string Dir;  // the file system's name of the folder, with a trailing delimiter
  TGameFoundBy FoundBy = TGameFoundBy::Option;
  std::string Where = {};  // UTF-8: the settings file or registry key that named Dir; empty for the option
};

// "option", "settings" or "registry": the words scripts see.
const char* GameFoundByName(TGameFoundBy FoundBy);

// The settings files the locator reads, in order (file system names).
std::vector<std::string> GameSettingsFiles();

// The user's own settings file (the locator's last one, in the user's
// configuration folder), where the window keeps its place and the user names
// an overlay; "" when the user has none.
std::string UserSettingsFile();

// The name overlay the user's settings file names (LoadNamesSetting), which
// the window and zarntool use when their command line names none.
std::optional<std::string> NamesSetting();

// The install's folder. NoInstallDir when nothing names one (the detail says
// where the locator looked), RegistryValue when the registry holds the path
// as something other than a string (the detail is the registry's words,
// which the window shows as they are).
TResult<TGameLocation, TError> FindGame(const std::string& Option = {});

// What is wrong with the folder itself, in words that follow its name ("does
// not exist", "is not a folder"), or none when it is a folder. A folder that
// is not there is said to be missing as a whole, rather than by the first of
// its files that an opening would miss.
std::optional<std::string> GameFolderMissing(const std::string& Dir);

// The same as an opening's failure: NoArchives, the folder as its path, and
// the words "the game folder <folder> (<where its name came from>) <what is
// wrong>". None when the folder is there.
std::optional<TError> GameFolderProblem(const TGameLocation& Location);

// The files of the install in Dir (a file system name with or without its
// delimiter at the end) that an opening reads: the eleven archives, the item
// file and the executable; what the window watches for changes.
std::vector<std::string> GameFilePaths(const std::string& Dir);

// The install's files, each opened read-only as the model takes them: the
// archives only for TGameScope::Everything, the item file, the executable,
// and the name overlay when one is asked for. A file that cannot be opened is
// handed on as its CannotOpen; a folder that is not there fails as a whole
// (GameFolderProblem).
TReadResult<TGameFiles> MapGameFiles(const TGameLocation& Location, TGameScope Scope,
                                     const std::optional<std::string>& NamesFile = std::nullopt);

// The install the location names, opened the one way: its files mapped
// (MapGameFiles) and handed to TGameModel::Open.
TGameModel::TOpenResult OpenInstall(const TGameLocation& Location, TGameScope Scope = TGameScope::Everything,
                                    const std::optional<std::string>& NamesFile = std::nullopt);

// An opening's failure in words for a person, in UTF-8, the same for every
// face: the viewer's start-up message (StartUpMessage), " — ", and what
// failed (where the locator looked; the folder that is missing; the file,
// in the reader's words, and the game folder it is in). The registry's
// invalid-data-type error has no start-up message: its words say that the
// registry holds no path. Each face adds what its user can try.
std::string OpeningFailureLine(const TError& Error, const std::string& GameDir = {});
