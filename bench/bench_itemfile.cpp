// SPDX-License-Identifier: GPL-3.0-or-later
// Loading IINF.udf against reading its bytes in one go: what parsing the
// records costs on top of the read the load itself makes, on a large file and
// on one of the game's own size.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchItemFile.h"
#include "RatioReporter.h"
#include "data/FileBytes.h"

namespace {

void BM_LoadItemInfo(benchmark::State& State, const std::string& Path, int Count) {
  for (auto _ : State) {
    TArrayItemInfo items;
    const TReadResult<TFileBytes> file = MapFile(Path);
    if (!file || !LoadItemInfo(file->Bytes(), items) || items.size() != static_cast<std::size_t>(Count)) State.SkipWithError("load failed");
    benchmark::DoNotOptimize(items.data());
  }
}

void BM_ReadWholeFile(benchmark::State& State, const std::string& Path) {
  for (auto _ : State) {
    // Every byte of the mapping touched once: the read the load cannot do without.
    const TReadResult<TFileBytes> file = MapFile(Path);
    if (!file) return State.SkipWithError("cannot map the file");
    const std::vector<std::uint8_t> bytes(file->Bytes().begin(), file->Bytes().end());
    benchmark::DoNotOptimize(bytes.data());
  }
}

}  // namespace

int main(int argc, char** argv) {
  const TBenchGame game;
  const TBenchGame gameSized(GameRecordCount);
  benchmark::RegisterBenchmark("BM_LoadItemInfo", BM_LoadItemInfo, game.ItemFile(), BenchRecordCount)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("BM_ReadWholeFile", BM_ReadWholeFile, game.ItemFile())->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("BM_LoadGameSizedItemInfo", BM_LoadItemInfo, gameSized.ItemFile(), GameRecordCount)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("BM_ReadGameSizedFile", BM_ReadWholeFile, gameSized.ItemFile())
      ->Unit(benchmark::kMicrosecond);
  benchmark::Initialize(&argc, argv);
  TRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double loadReal = reporter.RealTime("BM_LoadItemInfo");
  const double readReal = reporter.RealTime("BM_ReadWholeFile");
  std::printf("IINF.udf of %d records (%lld bytes)\n", BenchRecordCount,
              static_cast<long long>(std::filesystem::file_size(game.ItemFile())));
  // Watched, with no target: the game's file holds a few hundred records, and
  // its load is far below anything a user could notice either way. Both
  // ratios: on a busy machine the wall clock also counts time spent waiting
  // for a core.
  PrintRatio("load_item_file/one_read", loadReal, readReal);
  PrintRatio("load_item_file/one_read (CPU)", reporter.CpuTime("BM_LoadItemInfo"),
             reporter.CpuTime("BM_ReadWholeFile"));
  // The game's own file: opening it weighs as much as parsing it.
  std::printf("IINF.udf of %d records (%lld bytes)\n", GameRecordCount,
              static_cast<long long>(std::filesystem::file_size(gameSized.ItemFile())));
  PrintRatio("load_game_sized_item_file/one_read", reporter.RealTime("BM_LoadGameSizedItemInfo"),
             reporter.RealTime("BM_ReadGameSizedFile"));
  PrintRatio("load_game_sized_item_file/one_read (CPU)", reporter.CpuTime("BM_LoadGameSizedItemInfo"),
             reporter.CpuTime("BM_ReadGameSizedFile"));
  benchmark::Shutdown();
  return 0;
}
