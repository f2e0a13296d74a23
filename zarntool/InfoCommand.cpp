// info: where the game was found and what of it can be read.
#include <ostream>

#include "data/GameFiles.h"
#include "platform/win/FileSystemName.h"
#include "zarntool/Commands.h"
#include "zarntool/ToolError.h"

int RunInfo(const TToolRun& run) {
  const TGameDirLocation game = LocateGame(run.GameDir);
  TJson archives = TJson::array();
  TTable table;
  table.Columns = {"what", "value"};
  table.Rows.push_back({"game_dir", FileSystemNameToUtf8(game.Dir)});
  table.Rows.push_back({"found_by", GameDirSourceName(game.FoundBy)});
  for (const char* name : ArchiveFileNames) {
    const auto archive = OpenArchiveFile(game.Dir + name);
    const auto entries = archive->Index.size();
    archives.push_back(TJson{{"file", name}, {"entries", entries}});
    table.Rows.push_back({name, std::to_string(entries) + " entries"});
  }
  const auto catalogue = LoadCatalogue(game.Dir, ItemsOnly);
  const bool commandTable = HasCommandTable(GameExePath(game.Dir));
  table.Rows.push_back({ItemFileName, std::to_string(catalogue->Items.size()) + " items"});
  table.Rows.push_back({GameExeName, commandTable ? "command table found" : "no command table (built-in defaults)"});
  const TJson json{{"game_dir", FileSystemNameToUtf8(game.Dir)},
                   {"found_by", GameDirSourceName(game.FoundBy)},
                   {"archives", std::move(archives)},
                   {"items", catalogue->Items.size()},
                   {"command_table", commandTable}};
  if (run.Output.Format == TFormat::Json)
    WriteJson(*run.Out, json);
  else
    WriteTable(*run.Out, table, run.Output);
  return ExitSuccess;
}
