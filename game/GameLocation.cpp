// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/GameLocation.h"

#include <filesystem>
#include <system_error>

#include "data/CommonPGM.h"
#include "platform/win/FileSystemName.h"
#include "platform/win/Registry.h"

namespace {

// One sentence that names every place looked at, for a person to mend.
std::string WhereTheLocatorLooked(const std::vector<std::string>& files) {
  std::string looked = "no game folder is named in";
  // Separators depend on position: one file gives " a", two give " a or b", three give " a, b or
  // c". The test for the first entry must come first, or a lone file would also count as the last
  // and be led in by "or".
  for (std::size_t i = 0; i < files.size(); ++i)
    looked += (i == 0 ? " " : i + 1 == files.size() ? " or " : ", ") + FileSystemNameToUtf8(files[i]);
  looked += ", nor in the registry";
  const std::string prefix = WinePrefix();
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
  // Reached only by a value outside the three enumerators, so the result is never a null pointer
  // from here.
  return "";
}

std::vector<std::string> GameSettingsFiles() { return SettingsFileNames(); }

TResult<TGameLocation, TError> FindGame(const std::string& Option) {
  TGameDirLocation location;
  try {
    location = LocateGameDir(Option);
  } catch (const ERegistryException& error) {
    // Only the registry's own exception becomes an error result; anything else thrown during the
    // search passes through to the caller.
    return ReadFailed(TErrorKind::RegistryValue, error.what());
  }
  switch (location.FoundBy) {
    case TGameDirSource::Option:
      return TGameLocation{location.Dir, TGameFoundBy::Option, {}};
    case TGameDirSource::SettingsFile:
      return TGameLocation{location.Dir, TGameFoundBy::SettingsFile, location.Where};
    case TGameDirSource::Registry:
      return TGameLocation{location.Dir, TGameFoundBy::Registry, location.Where};
    case TGameDirSource::None:
      // Leaves the switch for the failure below, which builds its list of places only when nothing
      // named a folder.
      break;
  }
  return ReadFailed(TErrorKind::NoInstallDir, WhereTheLocatorLooked(GameSettingsFiles()));
}

std::optional<std::string> GameFolderMissing(const std::string& Dir) {
  // The name ends in its delimiter, after which a file is not there at all.
  std::string bare = Dir;
  while (bare.size() > 1 && bare.back() == FileSystemDelimiter) bare.pop_back();
  // At least one character survives the trimming: with "/" as the delimiter, "/games/x/" becomes
  // "/games/x", while a bare "/" stays as it is.
  const std::filesystem::path folder(bare);
  // The overloads taking an error code report a failed query through it instead of throwing, so a
  // folder that cannot be examined still gets an answer.
  std::error_code ignored;
  if (std::filesystem::is_directory(folder, ignored)) return std::nullopt;
  return std::filesystem::exists(folder, ignored) ? "is not a folder" : "does not exist";
}
