// SPDX-License-Identifier: GPL-3.0-or-later
// zarntool items --format json on a 20,000-record item file against the bare
// load of that file: writing the catalogue out should cost at most a few loads.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "BenchItemFile.h"
#include "CountingBuffer.h"
#include "RatioReporter.h"
#include "zarntool/Tool.h"
#include "data/FileBytes.h"

namespace {

constexpr double TargetRatio = 3.0;

void BM_LoadItemInfo(benchmark::State& State, const std::string& Dir) {
  for (auto _ : State) {
    TArrayItemInfo items;
    if (!LoadItemInfo(MapFile(Dir + "/" + ItemFileName)->Bytes(), items)) State.SkipWithError("load failed");
    benchmark::DoNotOptimize(items.data());
  }
}

// The whole command as a user runs it, but for the process start: command
// line, load, unit lists, the document and its text.
void BM_ZarnToolItemsJson(benchmark::State& State, const std::string& Dir) {
  const std::vector<std::string> args = {"--game-dir", Dir, "--format", "json", "items"};
  for (auto _ : State) {
    TCountingBuffer written;
    std::ostream out(&written);
    std::ostringstream err;
    if (RunZarnTool(args, out, err) != 0) State.SkipWithError(err.str().c_str());
    benchmark::DoNotOptimize(written.Count());
  }
}

// The floor under any writer of this output: its bytes, made once outside
// the loop, handed to the same stream in the writer's pieces.
void BM_CopyItemsJson(benchmark::State& State, const std::string& Dir) {
  std::ostringstream document, err;
  if (RunZarnTool({"--game-dir", Dir, "--format", "json", "items"}, document, err) != 0) {
    State.SkipWithError(err.str().c_str());
    return;
  }
  const std::string text = document.str();
  constexpr std::size_t Piece = 64 * 1024;
  std::vector<char> buffer(Piece);
  for (auto _ : State) {
    TCountingBuffer written;
    std::ostream out(&written);
    for (std::size_t at = 0; at < text.size(); at += Piece) {
      const std::size_t size = std::min(Piece, text.size() - at);
      std::copy_n(text.data() + at, size, buffer.data());
      out.write(buffer.data(), static_cast<std::streamsize>(size));
    }
    benchmark::DoNotOptimize(written.Count());
  }
  State.counters["bytes"] = static_cast<double>(text.size());
}

}  // namespace

int main(int argc, char** argv) {
  const TBenchGame game;
  benchmark::RegisterBenchmark("BM_LoadItemInfo", BM_LoadItemInfo, game.Dir())->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_ZarnToolItemsJson", BM_ZarnToolItemsJson, game.Dir())
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_CopyItemsJson", BM_CopyItemsJson, game.Dir())->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  TRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  PrintRatio("zarntool_items_json/load_item_file (CPU)", reporter.CpuTime("BM_ZarnToolItemsJson"),
             reporter.CpuTime("BM_LoadItemInfo"), TargetRatio);
  // Watched, to tell the writer's own cost from what the output's size costs anyway.
  PrintRatio("copy_of_the_output/load_item_file (CPU)", reporter.CpuTime("BM_CopyItemsJson"),
             reporter.CpuTime("BM_LoadItemInfo"));
  PrintRatio("zarntool_items_json/copy_of_the_output (CPU)", reporter.CpuTime("BM_ZarnToolItemsJson"),
             reporter.CpuTime("BM_CopyItemsJson"));
  return 0;
}
