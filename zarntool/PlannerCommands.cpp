// SPDX-License-Identifier: GPL-3.0-or-later
// build and chart: what a player plans with the catalogue, both made in
// report/ (Build.h, Chart.h) and only rendered here.
#include "report/Build.h"
#include "zarntool/Commands.h"
#include "zarntool/ToolError.h"

int RunBuild(const TToolRun& run, const std::string& unit, const std::vector<std::string>& items) {
  const auto game = OpenGame(LocateGame(run.GameDir).Dir, TGameScope::CatalogueOnly, run.NamesFile);
  const TBuild build = Answer("build", ReadBuild(*game, unit, items));
  WriteRecords(
      *run.Out, run.Output, [&] { return RecordJson(BuildRecord(*game, build)); }, BuildShape(*game),
      BuildRows(*game, build));
  return ExitSuccess;
}
