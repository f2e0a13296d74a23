// Finding the game's installation directory: the settings file next to the
// program, then the game's registry key, then the executable's App Paths entry.
#pragma once

#include <string>

#include "platform/win/PathDelimiter.h"

struct TSettingInfo {
  std::string InstallDir;
};

void ClearSettingInfo(TSettingInfo& Info);
// Reads "ZarnV2.ini" next to the program's executable.
void LoadSettingInfo(TSettingInfo& Info);
// The same from a given settings file (the locator's tests use it).
void LoadSettingInfo(TSettingInfo& Info, const std::string& IniFileName);

// The game directory with a trailing delimiter, or "". Lets the registry's
// invalid-data-type error (ERegistryException) pass to the caller.
std::string GetGameDir();
// The same with the settings file given (tests).
std::string GetGameDir(const std::string& IniFileName);
