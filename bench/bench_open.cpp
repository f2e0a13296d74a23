// SPDX-License-Identifier: GPL-3.0-or-later
// What start-up asks of the game model (the opening, the roster, the look-ups
// of the first unit's picture and of an item icon) on the demo install with
// its eleven archives padded out to 50,000 entries in all, against the least
// any opening reads: one read of each archive's table and of the item file.
// Watched, with no target: every index the model keeps is made in the
// opening, so this is the figure that says what that costs.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "data/GameFiles.h"
#include "game/GameLocation.h"
#include "game/GameModel.h"
#include "support/TempDir.h"
#include "tools/demo/DemoInstall.h"
#include "tools/writers/ArchiveWriter.h"

namespace {

constexpr int TotalEntries = 50000;
constexpr std::size_t FillerBytes = 32;

// Each archive keeps the demo's entries first, so that every look-up finds
// what it finds in the demo, and gets its share of small filler entries behind them.
bool PadArchives(const std::string& Dir) {
  int filler = 0;
  for (int i = 0; i < GameArchiveCount; ++i) {
    const std::string file = Dir + ArchiveFileNames[i];
    const TReadResult<TGameArchive> archive = TGameArchive::OpenFile(file);
    if (!archive) return false;
    std::vector<TArchiveEntry> entries;
    for (const TGameArchiveEntry& entry : archive->Entries()) entries.push_back({entry.Name, archive->Read(entry)});
    const int share = TotalEntries / GameArchiveCount + (i < TotalEntries % GameArchiveCount ? 1 : 0);
    for (int k = static_cast<int>(entries.size()); k < share; ++k, ++filler) {
      char name[16];
      std::snprintf(name, sizeof name, "F%05d.BIN", filler);
      entries.push_back({name, TBytes(FillerBytes, static_cast<std::uint8_t>(k))});
    }
    WriteBytes(file, BuildArchive(entries));
  }
  return true;
}

void BM_StartUpOfTheModel(benchmark::State& State, const std::string& Dir) {
  for (auto _ : State) {
    const TGameModel::TOpenResult game = OpenInstall({Dir});
    if (!game) return State.SkipWithError("cannot open the bench game");
    const TGameModel& model = **game;
    benchmark::DoNotOptimize(model.Units()[0].ItemLists[0].data());
    benchmark::DoNotOptimize(model.UnitPictureLookup(0).Found.has_value());
    benchmark::DoNotOptimize(model.ReadItemIcon(model.Items().front().IconNo).Lookup.Found.has_value());
  }
}

// Each file opened, its table (or the whole item file) read once, closed.
void BM_ReadTablesAndItemFile(benchmark::State& State, const std::string& Dir) {
  std::vector<std::string> files;
  for (const char* name : ArchiveFileNames) files.push_back(Dir + name);
  const std::string itemFile = Dir + ItemFileName;
  std::vector<std::uint8_t> bytes;
  for (auto _ : State) {
    for (const std::string& file : files) {
      const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
      std::int32_t count = 0;
      if (fd < 0 || ::pread(fd, &count, sizeof count, 0) != sizeof count) return State.SkipWithError("cannot read");
      bytes.resize(4 + 17 * static_cast<std::size_t>(count));
      if (::pread(fd, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size()))
        return State.SkipWithError("short read");
      benchmark::DoNotOptimize(bytes.data());
      ::close(fd);
    }
    const int fd = ::open(itemFile.c_str(), O_RDONLY | O_CLOEXEC);
    const off_t size = fd < 0 ? -1 : ::lseek(fd, 0, SEEK_END);
    if (size < 0) return State.SkipWithError("cannot open the item file");
    bytes.resize(static_cast<std::size_t>(size));
    if (::pread(fd, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size()))
      return State.SkipWithError("cannot read the item file");
    benchmark::DoNotOptimize(bytes.data());
    ::close(fd);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const TTempDir temp;
  const std::string game = temp.Path() + "/demo-game/";
  const TDemoSummary demo = WriteDemoInstall(game);
  if (!PadArchives(game)) {
    std::cerr << "the demo's archives could not be padded\n";
    return 1;
  }
  benchmark::RegisterBenchmark("BM_StartUpOfTheModel", BM_StartUpOfTheModel, game)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("BM_ReadTablesAndItemFile", BM_ReadTablesAndItemFile, game)
      ->Unit(benchmark::kMicrosecond);
  benchmark::Initialize(&argc, argv);
  TRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::printf("the demo install, %d items, its archives padded to %d entries\n", demo.Items, TotalEntries);
  PrintRatio("model_start_up/read_tables_and_item_file", reporter.RealTime("BM_StartUpOfTheModel"),
             reporter.RealTime("BM_ReadTablesAndItemFile"));
  return 0;
}
