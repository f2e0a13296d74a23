// SPDX-License-Identifier: GPL-3.0-or-later
// info: where the game was found and what of it can be read.
#include <ostream>

#include "data/GameFiles.h"
#include "platform/win/FileSystemName.h"
#include "zarntool/Commands.h"
#include "zarntool/ToolError.h"

int RunInfo(const TToolRun& run) {
  const TGameLocation location = LocateGame(run.GameDir);
  const auto game = OpenGame(location.Dir, TGameScope::Everything);
  const std::string gameDir = FileSystemNameToUtf8(location.Dir);
  const char* foundBy = GameFoundByName(location.FoundBy);
  auto table = [&] {
    TTable result;
    result.Columns = {"what", "value"};
    result.Rows.push_back({"game_dir", gameDir});
    result.Rows.push_back({"found_by", foundBy});
    // The settings file or registry key that named the folder, or the option.
    const std::string foundIn = location.FoundBy == TGameFoundBy::Option ? (run.Demo ? "--demo" : "--game-dir")
                                                                           : location.Where;
    result.Rows.push_back({"found_in", foundIn});
    for (int a = 0; a < GameArchiveCount; ++a)
      result.Rows.push_back({ArchiveFileNames[static_cast<std::size_t>(a)],
                             std::to_string(game->Archive(a).EntryCount()) + " entries"});
    result.Rows.push_back({ItemFileName, std::to_string(game->Items().size()) + " items"});
    result.Rows.push_back(
        {GameExeName, game->HasCommandTable() ? "command table found" : "no command table (built-in defaults)"});
    return result;
  };
  WriteResult(*run.Out, run.Output, table, [&](TJsonWriter& json) {
    json.BeginObject();
    json.Key("game_dir");
    json.String(gameDir);
    json.Key("found_by");
    json.String(foundBy);
    json.Key("archives");
    json.BeginArray();
    for (int a = 0; a < GameArchiveCount; ++a) {
      json.BeginObject();
      json.Key("file");
      json.String(ArchiveFileNames[static_cast<std::size_t>(a)]);
      json.Key("entries");
      json.Number(game->Archive(a).EntryCount());
      json.EndObject();
    }
    json.EndArray();
    json.Key("items");
    json.Number(game->Items().size());
    json.Key("command_table");
    json.Bool(game->HasCommandTable());
    json.EndObject();
  });
  return ExitSuccess;
}
