// SPDX-License-Identifier: GPL-3.0-or-later
// Opening the eleven archives of a game with 50,000 entries in all, against
// the plainest way to do the same work: one read of each file's table bytes.
// The ratio is printed at the end of the run.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "data/ZarnStream.h"
#include "support/TempDir.h"
#include "tools/writers/ArchiveWriter.h"
#include "data/FileBytes.h"

namespace {

constexpr int TotalEntries = 50000;
constexpr std::size_t EntryBytes = 32;
constexpr double OpenRatioTarget = 3.0;

class TGameDir {
 public:
  TGameDir() {
    int entry = 0;
    for (int i = 0; i < GameArchiveCount; ++i) {
      const int count = TotalEntries / GameArchiveCount + (i < TotalEntries % GameArchiveCount ? 1 : 0);
      std::vector<TArchiveEntry> entries;
      entries.reserve(static_cast<std::size_t>(count));
      for (int k = 0; k < count; ++k, ++entry) {
        std::string name = "E";
        name.append(std::to_string(entry)).append(".XPF");
        entries.push_back({std::move(name), TBytes(EntryBytes, static_cast<std::uint8_t>(k))});
      }
      const std::string file = dir_.File(ArchiveFileNames[i]);
      WriteBytes(file, BuildArchive(entries));
      files_.push_back(file);
    }
  }
  TGameDir(const TGameDir&) = delete;
  TGameDir& operator=(const TGameDir&) = delete;

  const std::string& Path() const { return dir_.Path(); }
  const std::vector<std::string>& Files() const { return files_; }

 private:
  TTempDir dir_;
  std::vector<std::string> files_;
};

TGameDir& Game() {
  static TGameDir game;
  return game;
}

void BM_OpenGameArchives(benchmark::State& State) {
  const std::string prefix = Game().Path() + "/";
  for (auto _ : State) {
    for (const char* name : ArchiveFileNames) {
      const TReadResult<TZarnStream> archive = OpenZarnStreamFile(prefix + name);
      if (!archive) State.SkipWithError("an archive did not open");
      benchmark::DoNotOptimize(archive->Index().data());
    }
  }
  State.counters["entries"] = TotalEntries;
}
BENCHMARK(BM_OpenGameArchives)->Unit(benchmark::kMicrosecond);

// The least any reader has to do: open, one read of count and table, close.
void BM_ReadTablesOneReadEach(benchmark::State& State) {
  for (auto _ : State) {
    for (const std::string& file : Game().Files()) {
      const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
      std::int32_t count = 0;
      if (fd < 0 || ::pread(fd, &count, sizeof count, 0) != sizeof count) State.SkipWithError("cannot read");
      std::vector<std::uint8_t> table(4 + 17 * static_cast<std::size_t>(count));
      if (::pread(fd, table.data(), table.size(), 0) != static_cast<ssize_t>(table.size())) State.SkipWithError("short read");
      benchmark::DoNotOptimize(table.data());
      ::close(fd);
    }
  }
}
BENCHMARK(BM_ReadTablesOneReadEach)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Game();  // generated once, before any timing
  TRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  // Both sides of the ratio share their time unit.
  PrintRatio("open_eleven_archives/one_table_read_each", reporter.RealTime("BM_OpenGameArchives"),
             reporter.RealTime("BM_ReadTablesOneReadEach"), OpenRatioTarget);
  return 0;
}
