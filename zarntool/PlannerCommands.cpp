// SPDX-License-Identifier: GPL-3.0-or-later
// build and chart: what a player plans with the catalogue, both made in
// report/ (Build.h, Chart.h) and only rendered here.
#include <fstream>

#include "platform/win/FileSystemName.h"
#include "report/Build.h"
#include "report/Chart.h"
#include "report/Queries.h"
#include "zarntool/Commands.h"
#include "zarntool/ToolError.h"

namespace {

void WriteChartFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  out.close();
  if (!out) throw EToolFailure("cannot write " + FileSystemNameToUtf8(path));
}

}  // namespace

int RunBuild(const TToolRun& run, const std::string& unit, const std::vector<std::string>& items) {
  const auto game = OpenGame(LocateGame(run.GameDir).Dir, TGameScope::CatalogueOnly, run.NamesFile);
  const TBuild build = Answer("build", ReadBuild(*game, unit, items));
  WriteRecords(
      *run.Out, run.Output, [&] { return RecordJson(BuildRecord(*game, build)); }, BuildShape(*game),
      BuildRows(*game, build));
  return ExitSuccess;
}

int RunChart(const TToolRun& run, const std::string& categoryText, const std::optional<std::string>& xText,
             const std::optional<std::string>& yText, const std::optional<std::string>& unitText,
             const std::vector<std::string>& picks, const std::string& outputFile) {
  const int category = Answer("chart", CategoryNamedOrFailed(categoryText));
  auto [x, y] = DefaultChartFields(category);
  if (xText) x = Answer("chart --x", ChartField(category, *xText));
  if (yText) y = Answer("chart --y", ChartField(category, *yText));
  if (!picks.empty() && !unitText) throw EToolUsage("chart: --build needs the build's --unit");
  const auto game = OpenGame(LocateGame(run.GameDir).Dir, TGameScope::CatalogueOnly, run.NamesFile);
  std::optional<int> unit;
  std::vector<std::size_t> picked;
  if (unitText) {
    const TBuild build = Answer("chart", ReadBuild(*game, *unitText, picks));
    unit = build.Unit;
    for (const std::optional<std::size_t>& pick : build.Picks)
      if (pick) picked.push_back(*pick);
  }
  const TChart chart = MakeChart(*game, category, *x, *y, unit, picked);
  WriteChartFile(outputFile, ChartSvg(*game, chart));
  WriteRecords(*run.Out, run.Output, ChartShape(chart), ChartRows(*game, chart));
  return ExitSuccess;
}
