// SPDX-License-Identifier: GPL-3.0-or-later
// info: where the game was found and what of it can be read.
#include "zarntool/InfoCommand.h"

#include <ostream>

#include "report/InstallRecords.h"
#include "zarntool/Game.h"
#include "zarntool/RecordTable.h"
#include "zarntool/ToolError.h"

int RunInfo(const TToolRun& Run) {
  const TGameLocation location = LocateGame(Run.GameDir);
  const auto game = OpenGame(location.Dir, TGameScope::Everything);
  const std::string foundIn = Run.Demo ? "--demo" : "--game-dir";
  const std::vector<TRecord> rows = InfoRows(location, *game, foundIn);
  WriteRecords(
      *Run.Out, Run.Output, [&] { return RecordJson(InfoRecord(location, *game, foundIn)); }, rows.front(), rows);
  return ExitSuccess;
}
