// SPDX-License-Identifier: GPL-3.0-or-later
#include "zarntool/Game.h"

#include "catalogue/GameCatalogue.h"
#include "platform/win/AsciiCase.h"
#include "platform/win/FileSystemName.h"
#include "platform/win/Registry.h"
#include "zarntool/ToolError.h"

namespace {

// The viewer's own words for a start-up failure, and then, for whoever reads
// a terminal, which file it was.
std::string FailureLine(TGameOpenFailure reason, const std::string& detail) {
  return std::string(StartUpMessage(reason)) + " \u2014 " + FileSystemNameToUtf8(detail);
}

}  // namespace

TGameDirLocation LocateGame(const std::optional<std::string>& gameDirOption) {
  TGameDirLocation location;
  try {
    location = LocateGameDir(gameDirOption.value_or(std::string()));
  } catch (const ERegistryException& error) {
    throw EToolFailure(error.what());
  }
  if (location.Dir.empty()) throw EToolFailure(StartUpMessage(TGameOpenFailure::NoInstallDir));
  return location;
}

std::shared_ptr<const TGameModel> OpenGame(const std::string& gameDir, TGameScope scope) {
  TGameModel::TOpenResult opened = TGameModel::Open(gameDir, scope);
  if (!opened) throw EToolFailure(FailureLine(opened.Error().Reason, opened.Error().Detail));
  return *opened;
}

std::shared_ptr<const TZarnStream> OpenArchiveArgument(const std::string& argument,
                                                       const std::optional<std::string>& gameDirOption) {
  std::string path = argument;
  if (argument.find(PathDelimiter) == std::string::npos) {
    for (const char* name : ArchiveFileNames)
      if (EqualsIgnoreAsciiCase(argument, name)) path = LocateGame(gameDirOption).Dir + name;
  }
  TReadResult<std::shared_ptr<const TZarnStream>> archive = OpenArchiveFile(path);
  if (!archive) throw EToolFailure(FailureLine(TGameOpenFailure::NoArchives, archive.Error().Detail));
  return *archive;
}
