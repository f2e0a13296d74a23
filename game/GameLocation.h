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
  std::string Where;  // UTF-8: the settings file or registry key that named Dir; empty for the option
};

// "option", "settings" or "registry": the words scripts see.
const char* GameFoundByName(TGameFoundBy FoundBy);

// The settings files the locator reads, in order (file system names).
std::vector<std::string> GameSettingsFiles();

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
