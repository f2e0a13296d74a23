// SPDX-License-Identifier: GPL-3.0-or-later
// info: where the game was found and what of it can be read.
#include <ostream>

#include "data/GameFiles.h"
#include "report/InstallRecords.h"
#include "zarntool/Commands.h"
#include "zarntool/ToolError.h"

int RunInfo(const TToolRun& run) {
  const TGameLocation location = LocateGame(run.GameDir);
  const auto game = OpenGame(location.Dir, TGameScope::Everything);
  const TRecord info = InfoRecord(location, *game, run.Demo ? "--demo" : "--game-dir");
  // For text and CSV: a row per fact, an archive's entry count beside its file name.
  auto table = [&] {
    TTable result;
    result.Columns = {"what", "value"};
    for (const char* field : {"game_dir", "found_by", "found_in"}) result.Rows.push_back({field, CellOf(*FieldOf(info, field))});
    for (const TRecord& archive : std::get<TRecordList>(*FieldOf(info, "archives")).Records)
      result.Rows.push_back({CellOf(*FieldOf(archive, "file")), CellOf(*FieldOf(archive, "entries")) + " entries"});
    result.Rows.push_back({ItemFileName, CellOf(*FieldOf(info, "items")) + " items"});
    result.Rows.push_back({GameExeName, std::get<bool>(*FieldOf(info, "command_table"))
                                            ? "command table found"
                                            : "no command table (built-in defaults)"});
    return result;
  };
  WriteRecord(*run.Out, run.Output, info, table);
  return ExitSuccess;
}
