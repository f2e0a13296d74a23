// SPDX-License-Identifier: GPL-3.0-or-later
#include "zarntool/Game.h"

#include <filesystem>
#include <system_error>

#include "catalogue/GameCatalogue.h"
#include "platform/win/AsciiCase.h"
#include "platform/win/FileSystemName.h"
#include "zarntool/DemoGame.h"
#include "zarntool/ToolError.h"

std::string GameHint(const std::string& GameDir, std::string_view Argument) {
  if (IsDemoGameDir(GameDir))
    return "the demo install in the cache folder " + FileSystemNameToUtf8(ExcludeTrailingPathDelimiter(GameDir)) +
           " is damaged: delete that folder, and --demo writes it anew";
  if (!Argument.empty()) return "check " + std::string(Argument) + ": it should name the other install's game folder";
  return "pass the game's folder with --game-dir DIR, or try the demo install with --demo";
}

namespace {

namespace fs = std::filesystem;

constexpr std::string_view ArchiveSuffix = ".dat";

// The words every face gives an opening's failure, and then, for whoever
// reads a terminal, what to try.
std::string FailureLine(const TError& Error, const std::string& GameDir, std::string_view Argument) {
  return OpeningFailureLine(Error, GameDir) + "; " + GameHint(GameDir.empty() ? Error.Path : GameDir, Argument);
}

// One of the eleven archives' names that a bare word may have meant: "ruk" for ruk.dat.
std::optional<std::string> MeantArchive(const std::string& Argument) {
  for (const char* name : ArchiveFileNames)
    if (EqualsIgnoreAsciiCase(Argument + std::string(ArchiveSuffix), name)) return name;
  return std::nullopt;
}

std::string ArchiveNames() {
  std::string names;
  for (const char* name : ArchiveFileNames) names += std::string(names.empty() ? "" : " ") + name;
  return names;
}

}  // namespace

TGameLocation LocateGame(const std::optional<std::string>& GameDirOption, std::string_view Argument) {
  const TResult<TGameLocation, TError> found = FindGame(GameDirOption.value_or(std::string()));
  if (!found) throw EToolFailure(FailureLine(found.Error(), {}, Argument));
  if (const std::optional<TError> problem = GameFolderProblem(*found))
    throw EToolFailure(FailureLine(*problem, {}, Argument));
  return *found;
}

std::shared_ptr<const TGameModel> OpenGame(const std::string& GameDir, TGameScope Scope,
                                           const std::optional<std::string>& NamesFile, std::string_view Argument) {
  TGameModel::TOpenResult opened = OpenInstall({GameDir, TGameFoundBy::Option, {}}, Scope, NamesFile);
  if (!opened) throw EToolFailure(FailureLine(opened.Error(), GameDir, Argument));
  // A translation asked for and not used would pass unnoticed in a listing.
  if (const std::optional<TError>& names = (*opened)->NamesError())
    throw EToolFailure("name overlay " + FileSystemNameToUtf8(names->Path) + ": " + names->Detail);
  return *opened;
}

TGameArchive OpenArchiveArgument(const std::string& Argument, const std::optional<std::string>& GameDirOption) {
  std::string path = Argument;
  bool ofTheGame = false;
  std::string gameDir;
  if (const std::optional<int> named = GameArchiveNamed(Argument)) {
    gameDir = LocateGame(GameDirOption).Dir;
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
    if (const std::optional<std::string> meant = MeantArchive(Argument))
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
