// SPDX-License-Identifier: GPL-3.0-or-later
// zarntool check on the demo install against the floor under any check of
// it: the model opened and every picture and icon the window could ask for
// decoded once (45 unit pictures, each item icon, the glyph strips; the
// icon sets are decoded by the opening). What check adds beside that (the
// archives' tables, the item records, the findings and their output) should
// cost little.
#include <benchmark/benchmark.h>

#include <ostream>
#include <set>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "CountingBuffer.h"
#include "RatioReporter.h"
#include "game/GameModel.h"
#include "platform/jpeg/JPEGDecoder.h"
#include "support/TempDir.h"
#include "tools/demo/DemoInstall.h"
#include "zarntool/Tool.h"
#include "game/GameLocation.h"

namespace {

constexpr double TargetRatio = 1.5;

void BM_OpenAndDecodeAssets(benchmark::State& State, const std::string& Dir) {
  std::vector<std::uint8_t> row;
  for (auto _ : State) {
    const TGameModel::TOpenResult game = OpenInstall({Dir});
    if (!game) return State.SkipWithError("cannot open the demo install");
    const TGameModel& model = **game;
    for (int u = 0; u < UnitCount; ++u) {
      const std::optional<std::vector<std::uint8_t>> jpeg = model.UnitPicture(u);
      if (!jpeg) continue;
      // Every row into the same one, the least a decoding can write.
      const TReadStatus decoded = DecodeJPEG(*jpeg, [&row](int Width, int) {
        row.resize(static_cast<std::size_t>(Width) * 3);
        return TRgbRows{row.data(), 0};
      });
      benchmark::DoNotOptimize(decoded.Ok());
    }
    std::set<unsigned> icons;
    for (const TItemInfo& item : model.Items())
      if (icons.insert(ItemIconNumber(item.IconNo)).second) benchmark::DoNotOptimize(model.ItemIcon(item.IconNo));
    benchmark::DoNotOptimize(model.CategoryGlyphs(CategoryButtonExtents));
    benchmark::DoNotOptimize(model.ClassGlyphs(ClassButtonExtents));
  }
}

// The whole command as a user runs it, but for the process start.
void BM_ZarnToolCheckJson(benchmark::State& State, const std::string& Dir) {
  const std::vector<std::string> args = {"--game-dir", Dir, "--format", "json", "check"};
  for (auto _ : State) {
    TCountingBuffer written;
    std::ostream out(&written);
    std::ostringstream err;
    if (RunZarnTool(args, out, err) != 0) return State.SkipWithError(err.str().c_str());
    benchmark::DoNotOptimize(written.Count());
  }
}

}  // namespace

int main(int argc, char** argv) {
  const TTempDir temp;
  const std::string game = temp.Path() + "/demo-game/";
  WriteDemoInstall(game);
  benchmark::RegisterBenchmark("BM_OpenAndDecodeAssets", BM_OpenAndDecodeAssets, game)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_ZarnToolCheckJson", BM_ZarnToolCheckJson, game)->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  TRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  PrintRatio("check/open_and_decode_assets (CPU)", reporter.CpuTime("BM_ZarnToolCheckJson"),
             reporter.CpuTime("BM_OpenAndDecodeAssets"), TargetRatio);
  PrintRatio("check/open_and_decode_assets (real)", reporter.RealTime("BM_ZarnToolCheckJson"),
             reporter.RealTime("BM_OpenAndDecodeAssets"));
  return 0;
}
