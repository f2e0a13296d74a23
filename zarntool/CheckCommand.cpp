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
  // For a person: the message names the thing, so the line needs no more.
  auto textTable = [&] {
    TTable table;
    table.Columns = {"Severity", "Code", "Message"};
    for (const TRecord& row : rows)
      table.Rows.push_back(
          {CellOf(*FieldOf(row, "severity")), CellOf(*FieldOf(row, "code")), CellOf(*FieldOf(row, "message"))});
    return table;
  };
  WriteResult(
      *run.Out, run.Output, [&] { return RecordsTable(shape, rows); },
      [&](TJsonWriter& json) {
        json.BeginArray();
        for (const TRecord& row : rows) WriteRecordJson(json, row);
        json.EndArray();
      },
      textTable);
  return AnyError(findings) ? ExitFailure : ExitSuccess;
}
