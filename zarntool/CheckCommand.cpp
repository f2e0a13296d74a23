// SPDX-License-Identifier: GPL-3.0-or-later
// check: what a modder must mend before a release, one finding a line.
#include <ostream>

#include "game/InstallCheck.h"
#include "report/InstallRecords.h"
#include "zarntool/Commands.h"
#include "zarntool/ToolError.h"

int RunCheck(const TToolRun& run) {
  const auto game = OpenGame(LocateGame(run.GameDir).Dir, TGameScope::Everything);
  const std::vector<TFinding> findings = CheckInstall(*game);
  std::vector<TRecord> rows;
  rows.reserve(findings.size());
  for (const TFinding& finding : findings) rows.push_back(FindingRecord(finding));
  const TRecord shape = FindingRecord({TFindingCode::EntryOutside, {}, {}, {}, {}, {}});
  WriteRecords(*run.Out, run.Output, shape, rows);
  return AnyError(findings) ? ExitFailure : ExitSuccess;
}
