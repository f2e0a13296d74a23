// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Locate.h"

#include <iostream>
#include <string>

#include "app/Output.h"
#include "data/CommonPGM.h"
#include "platform/win/Registry.h"

namespace {

constexpr int ExitFound = 0;
constexpr int ExitNotFound = 1;

}  // namespace

int PrintGameLocation(const std::string& gameDirOption) {
  TGameDirLocation location;
  try {
    location = LocateGameDir(gameDirOption);
  } catch (const ERegistryException& error) {
    WriteErrorLine(error.what());
    return ExitNotFound;
  }
  if (location.FoundBy == TGameDirSource::None) {
    std::string looked = "no game directory in";
    for (const std::string& file : SettingsFileNames()) looked += " " + FileSystemNameToUtf8(file) + ",";
    looked += " nor in the registry of the Wine prefix " + FileSystemNameToUtf8(WinePrefix());
    WriteErrorLine(looked);
    return ExitNotFound;
  }
  std::cout << "game_dir: " << FileSystemNameToUtf8(location.Dir) << "\n"
            << "found_by: " << GameDirSourceName(location.FoundBy)
            << (location.Where.empty() ? "" : " ") << location.Where << "\n";
  std::cout.flush();
  return std::cout ? ExitFound : ExitNotFound;
}
