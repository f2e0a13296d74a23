// SPDX-License-Identifier: GPL-3.0-or-later
// build and chart: what a player plans with the catalogue, both made in
// report/ (Build.h, Chart.h) and only rendered here.
#include "zarntool/PlannerCommands.h"

#include <fstream>

#include "platform/win/FileSystemName.h"
#include "report/Build.h"
#include "report/Chart.h"
#include "report/Queries.h"
#include "zarntool/Game.h"
#include "zarntool/RecordTable.h"
#include "zarntool/ToolError.h"

namespace {

// Runs the build and chart commands: each reads the player's words against the game's catalogue,
// lets the report code compute the result and writes it as records to the run's output.
// WriteChartFile puts the chart's SVG on disk in binary mode, so line ends stay as they are. It
// closes the stream before testing it, because buffered bytes may fail to reach the disk only
// then.
void WriteChartFile(const std::string& Path, const std::string& Text) {
  std::ofstream out(Path, std::ios::binary | std::ios::trunc);
  out.write(Text.data(), static_cast<std::streamsize>(Text.size()));
  out.close();
  if (!out) throw EToolFailure("cannot write " + FileSystemNameToUtf8(Path));
}

}  // namespace

int RunBuild(const TToolRun& Run, const std::string& Unit, const std::vector<std::string>& Items) {
  const auto game = OpenGame(LocateGame(Run.GameDir).Dir, TGameScope::CatalogueOnly, Run.NamesFile);
  const TBuild build = Answer("build", ReadBuild(*game, Unit, Items));
  // The JSON callable runs only when that format is chosen; the shape and the rows are made for
  // every format.
  WriteRecords(
      *Run.Out, Run.Output, [&] { return RecordJson(BuildRecord(*game, build)); }, BuildShape(*game),
      BuildRows(*game, build));
  return ExitSuccess;
}

int RunChart(const TToolRun& Run, const std::string& CategoryText, const std::optional<std::string>& XText,
             const std::optional<std::string>& YText, const std::optional<std::string>& UnitText,
             const std::vector<std::string>& Picks, const std::string& OutputFile) {
  const int category = Answer("chart", CategoryNamedOrFailed(CategoryText));
  // Each axis is replaced on its own, so giving only --x keeps the category's default y.
  auto [x, y] = DefaultChartFields(category);
  if (XText) x = Answer("chart --x", ChartField(category, *XText));
  if (YText) y = Answer("chart --y", ChartField(category, *YText));
  // Checked before the game is opened, so this mistake costs no loading.
  if (!Picks.empty() && !UnitText) throw EToolUsage("chart: --build needs the build's --unit");
  const auto game = OpenGame(LocateGame(Run.GameDir).Dir, TGameScope::CatalogueOnly, Run.NamesFile);
  std::optional<int> unit;
  std::vector<std::size_t> picked;
  if (UnitText) {
    const TBuild build = Answer("chart", ReadBuild(*game, *UnitText, Picks));
    unit = build.Unit;
    // Picks without a value are skipped, so picked may be shorter than build.Picks.
    for (const std::optional<std::size_t>& pick : build.Picks)
      if (pick) picked.push_back(*pick);
  }
  const TChart chart = MakeChart(*game, category, *x, *y, unit, picked);
  // The file comes before the table: if it cannot be written, the exception leaves the output
  // without any records.
  WriteChartFile(OutputFile, ChartSvg(*game, chart));
  WriteRecords(*Run.Out, Run.Output, ChartShape(chart), ChartRows(*game, chart));
  return ExitSuccess;
}
