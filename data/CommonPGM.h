// SPDX-License-Identifier: GPL-3.0-or-later
// Finding the game's installation directory: the settings file next to the
// program, then the one in the user's configuration folder, then the game's
// registry key, then the executable's App Paths entry. A folder given on the
// command line comes before all of them.
//
// Whatever the source's encoding, the directory comes back as the file
// system's own name (see platform/win/FileSystemName.h for the rule).
#pragma once

#include <string>
#include <vector>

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
// Reads "ZarnV2.ini" next to the program's executable.
void LoadSettingInfo(TSettingInfo& Info);
// The same from a given settings file.
void LoadSettingInfo(TSettingInfo& Info, const std::string& IniFileName);

// The settings files the locator reads, in order: next to the executable
// (installed programs usually cannot have one there), then
// ZarnV2Item/ZarnV2.ini in the user's configuration folder.
std::vector<std::string> SettingsFileNames();

// The one locator of the viewer and of zarntool. A non-empty gameDirOption (a
// file system name, from the command line) wins; otherwise the settings files
// and then the registry are asked. Lets the registry's invalid-data-type error
// (ERegistryException) pass to the caller.
TGameDirLocation LocateGameDir(const std::string& gameDirOption = {});
// The same with the settings files given (tests).
TGameDirLocation LocateGameDir(const std::string& gameDirOption, const std::vector<std::string>& settingsFiles);

// "option", "settings", "registry" or "" (none): the words scripts see.
const char* GameDirSourceName(TGameDirSource source);

// The game directory with a trailing delimiter, or "".
std::string GetGameDir();
// The same with one settings file given (tests).
std::string GetGameDir(const std::string& IniFileName);
