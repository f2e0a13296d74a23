// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Locate.h"

#include <filesystem>
#include <iostream>
#include <system_error>
#include <string>

#include "app/Output.h"
#include "data/CommonPGM.h"
#include "platform/win/Registry.h"

namespace {

constexpr int ExitFound = 0;
constexpr int ExitNotFound = 1;

}  // namespace

std::string NoGameDirText() {
  std::string looked = "no game directory in";
  for (const std::string& file : SettingsFileNames()) looked += " " + FileSystemNameToUtf8(file) + ",";
  return looked + " nor in the registry of the Wine prefix " + FileSystemNameToUtf8(WinePrefix());
}

int PrintGameLocation(const std::string& gameDirOption) {
  TGameDirLocation location;
  try {
    location = LocateGameDir(gameDirOption);
  } catch (const ERegistryException& error) {
    WriteErrorLine(error.what());
    return ExitNotFound;
  }
  if (location.FoundBy == TGameDirSource::None) {
    WriteErrorLine(NoGameDirText());
    return ExitNotFound;
  }
  // Nothing is opened here, but a folder that is not there at all is worth a
  // word: the settings file or registry key that names it is what to mend.
  std::error_code error;
  if (!std::filesystem::is_directory(std::filesystem::path(location.Dir), error)) {
    std::string warning = "warning: the game folder " + FileSystemNameToUtf8(location.Dir) + " does not exist";
    if (!location.Where.empty()) warning += " (named by " + location.Where + ")";
    WriteErrorLine(warning + "; mend that, pass --game-dir DIR, or try --demo");
  }
  std::cout << "game_dir: " << FileSystemNameToUtf8(location.Dir) << "\n"
            << "found_by: " << GameDirSourceName(location.FoundBy)
            << (location.Where.empty() ? "" : " ") << location.Where << "\n";
  std::cout.flush();
  return std::cout ? ExitFound : ExitNotFound;
}
