// SPDX-License-Identifier: GPL-3.0-or-later
#include "zarntool/Game.h"

#include <filesystem>
#include <system_error>

#include "catalogue/GameCatalogue.h"
#include "platform/win/AsciiCase.h"
#include "platform/win/FileSystemName.h"
#include "zarntool/ToolError.h"

std::string GameHint(const std::string& gameDir, std::string_view argument) {
  if (IsDemoGameDir(gameDir))
    return "the demo install in the cache folder " + FileSystemNameToUtf8(ExcludeTrailingPathDelimiter(gameDir)) +
           " is damaged: delete that folder, and --demo writes it anew";
  if (!argument.empty()) return "check " + std::string(argument) + ": it should name the other install's game folder";
  return "pass the game's folder with --game-dir DIR, or try the demo install with --demo";
}

namespace {

namespace fs = std::filesystem;

constexpr std::string_view ArchiveSuffix = ".dat";

// The words every face gives an opening's failure, and then, for whoever
// reads a terminal, what to try.
std::string FailureLine(const TError& error, const std::string& gameDir, std::string_view argument) {
  return OpeningFailureLine(error, gameDir) + "; " + GameHint(gameDir.empty() ? error.Path : gameDir, argument);
}

// One of the eleven archives' names that a bare word may have meant: "ruk" for ruk.dat.
std::optional<std::string> MeantArchive(const std::string& argument) {
  for (const char* name : ArchiveFileNames)
    if (EqualsIgnoreAsciiCase(argument + std::string(ArchiveSuffix), name)) return name;
  return std::nullopt;
}

std::string ArchiveNames() {
  std::string names;
  for (const char* name : ArchiveFileNames) names += std::string(names.empty() ? "" : " ") + name;
  return names;
}

}  // namespace

TGameLocation LocateGame(const std::optional<std::string>& gameDirOption, std::string_view argument) {
  const TResult<TGameLocation, TError> found = FindGame(gameDirOption.value_or(std::string()));
  if (!found) throw EToolFailure(FailureLine(found.Error(), {}, argument));
  if (const std::optional<TError> problem = GameFolderProblem(*found))
    throw EToolFailure(FailureLine(*problem, {}, argument));
  return *found;
}

std::shared_ptr<const TGameModel> OpenGame(const std::string& gameDir, TGameScope scope,
                                           const std::optional<std::string>& namesFile, std::string_view argument) {
  TGameModel::TOpenResult opened = OpenInstall({gameDir, TGameFoundBy::Option, {}}, scope, namesFile);
  if (!opened) throw EToolFailure(FailureLine(opened.Error(), gameDir, argument));
  // A translation asked for and not used would pass unnoticed in a listing.
  if (const std::optional<TError>& names = (*opened)->NamesError())
    throw EToolFailure("name overlay " + FileSystemNameToUtf8(names->Path) + ": " + names->Detail);
  return *opened;
}

TGameArchive OpenArchiveArgument(const std::string& argument, const std::optional<std::string>& gameDirOption) {
  std::string path = argument;
  bool ofTheGame = false;
  std::string gameDir;
  if (const std::optional<int> named = GameArchiveNamed(argument)) {
    gameDir = LocateGame(gameDirOption).Dir;
    path = gameDir + ArchiveFileNames[static_cast<std::size_t>(*named)];
    ofTheGame = true;
  }
  const std::string shown = FileSystemNameToUtf8(path);
  std::error_code error;
  if (!fs::exists(fs::path(path), error)) {
    if (ofTheGame)
      throw EToolFailure(
          FailureLine({TErrorKind::NoArchives, "no archive " + shown + " in the game folder", gameDir}, {}, {}));
    std::string line = "no archive file " + shown;
    if (const std::optional<std::string> meant = MeantArchive(argument))
      line += " (did you mean " + *meant + ", the game's own?)";
    else
      line += " (a path, or one of the game's archives: " + ArchiveNames() + ")";
    throw EToolFailure(line);
  }
  TReadResult<TGameArchive> archive = TGameArchive::OpenFile(path);
  if (archive) return *archive;
  // The file is there; what is wrong is its contents (or its permissions), in the reader's words.
  if (archive.Error().Kind == TErrorKind::CannotOpen)
    throw EToolFailure("cannot open " + shown + ": " + FileSystemNameToUtf8(archive.Error().Detail));
  // The reader's words end in the file's name, which this line names first.
  std::string why = archive.Error().Detail;
  const std::string named = ": " + path;
  if (why.ends_with(named)) why.resize(why.size() - named.size());
  throw EToolFailure(shown + " is not a readable game archive (" + FileSystemNameToUtf8(why) + ")");
}
