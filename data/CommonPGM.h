// SPDX-License-Identifier: GPL-3.0-or-later
// Finding the game's installation directory: the settings file next to the
// program, then the one in the user's configuration folder, then the game's
// registry key, then the executable's App Paths entry. A folder given on the
// command line comes before all of them.
//
// Whatever the source's encoding, the directory comes back as the file
// system's own name (see platform/win/FileSystemName.h for the rule).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/Result.h"
#include "platform/win/FileSystemName.h"

struct TSettingInfo {
  std::string InstallDir;  // as the settings file writes it: bytes in UTF-8 or code page 932
};

// How the game directory was found.
enum class TGameDirSource { None, Option, SettingsFile, Registry };

struct TGameDirLocation {
  std::string Dir;  // the file system's name, with a trailing delimiter; "" when nothing was found
  TGameDirSource FoundBy = TGameDirSource::None;
  std::string Where;  // UTF-8: the settings file, or the registry key, that gave Dir
};

void ClearSettingInfo(TSettingInfo& Info);
// Reads the settings file: a non-empty value becomes InstallDir, otherwise
// InstallDir stays as it was.
void LoadSettingInfo(TSettingInfo& Info, const std::string& IniFileName);

// The name overlay a settings file names: section [Path], key "names", beside
// the game folder's key, as the file system's name (a leading "~/" is the
// home folder, as for the game folder); none when the file, the key or its
// value is missing.
std::optional<std::string> LoadNamesSetting(const std::string& IniFileName);

// The settings files the locator reads, in order: next to the executable
// (installed programs usually cannot have one there), then
// ZarnV2Item/ZarnV2.ini in the user's configuration folder.
std::vector<std::string> SettingsFileNames();

// The one locator of the viewer and of zarntool. A non-empty gameDirOption (a
// file system name, from the command line) wins; otherwise the settings files
// (the program's are SettingsFileNames()) and then the registry are asked.
// Nothing found: FoundBy None and an empty Dir. RegistryValue, with the
// registry's invalid-data-type words, when the registry holds the path as
// something other than a string; the next source is not tried then.
TReadResult<TGameDirLocation> GetGameDir(const std::string& GameDirOption, const std::vector<std::string>& SettingsFiles);

// "option", "settings", "registry" or "" (none): the words scripts see.
const char* GameDirSourceName(TGameDirSource Source);
