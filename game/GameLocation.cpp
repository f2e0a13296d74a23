// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/GameLocation.h"


#include "data/CommonPGM.h"
#include "platform/win/ConfigDirectory.h"
#include "platform/win/FileSystemName.h"
#include "platform/win/Registry.h"

namespace {

// One sentence that names every place looked at, for a person to mend.
std::string WhereTheLocatorLooked(const std::vector<std::string>& Files) {
  std::string looked = "no game folder is named in";
  // Three files read "a, b or c" and two read "a or b": the first gets a space, the last " or ",
  // the ones between a comma.
  for (std::size_t i = 0; i < Files.size(); ++i)
    looked += (i == 0 ? " " : i + 1 == Files.size() ? " or " : ", ") + FileSystemNameToUtf8(Files[i]);
  looked += ", nor in the registry";
  const std::string prefix = WinePrefix();
  // Without a Wine prefix the sentence simply ends at the registry.
  if (!prefix.empty()) looked += " of the Wine prefix " + FileSystemNameToUtf8(prefix);
  return looked;
}

}  // namespace

const char* GameFoundByName(TGameFoundBy FoundBy) {
  switch (FoundBy) {
    case TGameFoundBy::Option: return GameDirSourceName(TGameDirSource::Option);
    case TGameFoundBy::SettingsFile: return GameDirSourceName(TGameDirSource::SettingsFile);
    case TGameFoundBy::Registry: return GameDirSourceName(TGameDirSource::Registry);
  }
  // Reached only by a value outside the enumerators above, each of which returns.
  return "";
}

std::vector<std::string> GameSettingsFiles() { return SettingsFileNames(); }

// Returns the first settings file that lies under the user's configuration directory, or an empty
// string when there is no such directory or file.
std::string UserSettingsFile() {
  const std::string configDirectory = GetUserConfigDirectory();
  if (configDirectory.empty()) return {};
  // The delimiter keeps a sibling folder from matching: "/u/conf/" is no prefix of
  // "/u/conf2/file", while "/u/conf" would be.
  const std::string folder = IncludeTrailingPathDelimiter(configDirectory);
  for (const std::string& file : GameSettingsFiles())
    if (file.size() > folder.size() && file.compare(0, folder.size(), folder) == 0) return file;
  return {};
}

std::optional<std::string> NamesSetting() {
  const std::string file = UserSettingsFile();
  if (file.empty()) return std::nullopt;
  return LoadNamesSetting(file);
}

// A non-empty Option is passed on with an empty list of settings files, so no settings file can
// compete with the folder the person gave. A source of None falls out of the switch to the error
// that lists the places looked at.
TResult<TGameLocation, TError> FindGame(const std::string& Option) {
  const TGameDirLocation location =
      TRY(GetGameDir(Option, Option.empty() ? SettingsFileNames() : std::vector<std::string>{}));
  switch (location.FoundBy) {
    case TGameDirSource::Option:
      return TGameLocation{location.Dir, TGameFoundBy::Option, {}};
    case TGameDirSource::SettingsFile:
      return TGameLocation{location.Dir, TGameFoundBy::SettingsFile, location.Where};
    case TGameDirSource::Registry:
      return TGameLocation{location.Dir, TGameFoundBy::Registry, location.Where};
    case TGameDirSource::None:
      break;
  }
  return ReadFailed(TErrorKind::NoInstallDir, WhereTheLocatorLooked(GameSettingsFiles()));
}

// Gives the end of a sentence, which GameFolderProblem completes with the folder's name and
// origin; none means the folder is there.
std::optional<std::string> GameFolderMissing(const std::string& Dir) {
  // The name ends in its delimiter, after which a file is not there at all.
  switch (WhatNameHolds(ExcludeTrailingPathDelimiter(Dir))) {
    case TNameHolds::Folder: return std::nullopt;
    case TNameHolds::Other: return "is not a folder";
    case TNameHolds::Nothing: break;
  }
  return "does not exist";
}

namespace {

constexpr const char* Dash = " \u2014 ";

// Where a folder's name came from, for a message that names the folder.
std::string Origin(const TGameLocation& Location) {
  switch (Location.FoundBy) {
    case TGameFoundBy::Option: return "given on the command line";
    case TGameFoundBy::SettingsFile: return "named by the settings file " + Location.Where;
    case TGameFoundBy::Registry: return "named by the registry key " + Location.Where;
  }
  return "found";
}

}  // namespace

std::optional<TError> GameFolderProblem(const TGameLocation& Location) {
  const std::optional<std::string> missing = GameFolderMissing(Location.Dir);
  if (!missing) return std::nullopt;
  return TError{TErrorKind::NoArchives,
                "the game folder " + FileSystemNameToUtf8(Location.Dir) + " (" + Origin(Location) + ") " + *missing,
                Location.Dir};
}

// The order is relied on by MapGameFiles, which picks paths by position: the archives in
// ArchiveFileNames order, then the item file, then the executable. A new path belongs at the end,
// or the positions there must change too.
std::vector<std::string> GameFilePaths(const std::string& Dir) {
  // The one place where the folder's delimiter is made sure of.
  const std::string prefix = IncludeTrailingPathDelimiter(Dir);
  std::vector<std::string> paths;
  for (const char* name : ArchiveFileNames) paths.push_back(prefix + name);
  paths.push_back(prefix + ItemFileName);
  paths.push_back(prefix + GameExeName);
  return paths;
}

TReadResult<TGameFiles> MapGameFiles(const TGameLocation& Location, TGameScope Scope,
                                     const std::optional<std::string>& NamesFile) {
  // Checked before any mapping, so a wrong folder is reported once as such and not as a failure of
  // some file in it.
  if (std::optional<TError> problem = GameFolderProblem(Location)) return Failed(std::move(*problem));
  const std::vector<std::string> paths = GameFilePaths(Location.Dir);
  TGameFiles files;
  // In any other scope the archives keep their default state and no archive is mapped.
  if (Scope == TGameScope::Everything)
    for (std::size_t i = 0; i < files.Archives.size(); ++i) files.Archives[i] = MapFile(paths[i]);
  // What MapFile gives is stored without a test here, for this file as for the others;
  // TGameModel::Open receives it as it is.
  files.ItemFile = MapFile(paths[GameArchiveCount]);
  files.Executable = MapFile(paths[GameArchiveCount + 1]);
  if (NamesFile) files.Names = MapFile(*NamesFile);
  return files;
}

// The same Scope goes to both steps, so the model is opened for just the files that were mapped.
TGameModel::TOpenResult OpenInstall(const TGameLocation& Location, TGameScope Scope,
                                    const std::optional<std::string>& NamesFile) {
  return TGameModel::Open(TRY(MapGameFiles(Location, Scope, NamesFile)), Scope);
}

std::string OpeningFailureLine(const TError& Error, const std::string& GameDir) {
  // This kind gets a sentence of its own, without the start-up message and dash that begin the
  // other lines.
  if (Error.Kind == TErrorKind::RegistryValue)
    return "the registry names the game folder with a value that is not a path (" + Error.Detail + ")";
  std::string line = std::string(StartUpMessage(Error.Kind)) + Dash;
  // A file's failure is the reader's, about a path; the folder's and the
  // locator's are sentences of their own.
  if (Error.Kind == TErrorKind::NoInstallDir || GameDir.empty() || Error.Path == GameDir) return line + Error.Detail;
  // Here the detail may still hold a file system name, so it is converted, and the folder is added
  // to tell which install the file belongs to.
  return line + FileSystemNameToUtf8(Error.Detail) + " (in the game folder " + FileSystemNameToUtf8(GameDir) + ")";
}
