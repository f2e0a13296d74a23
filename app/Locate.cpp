// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Locate.h"

#include <filesystem>
#include <iostream>
#include <system_error>
#include <string>

#include "app/Output.h"
#include "game/GameLocation.h"
#include "platform/win/FileSystemName.h"

namespace {

constexpr int ExitFound = 0;
constexpr int ExitNotFound = 1;

}  // namespace

int PrintGameLocation(const std::string& GameDirOption) {
  const TResult<TGameLocation, TError> found = FindGame(GameDirOption);
  if (!found) {
    WriteErrorLine(found.Error().Detail);
    return ExitNotFound;
  }
  const TGameLocation& location = *found;
  // Nothing is opened here, but a folder that is not there at all is worth a
  // word: the settings file or registry key that names it is what to mend.
  std::error_code error;
  if (!std::filesystem::is_directory(std::filesystem::path(location.Dir), error)) {
    std::string warning = "warning: the game folder " + FileSystemNameToUtf8(location.Dir) + " does not exist";
    if (!location.Where.empty()) warning += " (named by " + location.Where + ")";
    WriteErrorLine(warning + "; mend that, pass --game-dir DIR, or try --demo");
  }
  std::cout << "game_dir: " << FileSystemNameToUtf8(location.Dir) << "\n"
            << "found_by: " << GameFoundByName(location.FoundBy)
            << (location.Where.empty() ? "" : " ") << location.Where << "\n";
  std::cout.flush();
  return std::cout ? ExitFound : ExitNotFound;
}
