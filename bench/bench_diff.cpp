// SPDX-License-Identifier: GPL-3.0-or-later
// A diff of two installs against reading both installs' catalogues, in one
// run: the demo install against a changed copy of it, and an install of
// 20,000 records against the same records shuffled, where pairing by
// identity must stay within the same ratio (it is not quadratic).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "BenchItemFile.h"
#include "RatioReporter.h"
#include "game/CatalogueDiff.h"
#include "support/TempDir.h"
#include "tools/demo/DemoInstall.h"
#include "tools/demo/DiffCases.h"
#include "game/GameLocation.h"

namespace {

constexpr double TargetRatio = 2.0;
constexpr std::uint64_t ShuffleSeed = 20000;

std::shared_ptr<const TGameModel> OpenModel(const std::string& Dir) {
  TGameModel::TOpenResult opened = OpenInstall({Dir});
  return opened ? *opened : nullptr;
}

// The floor: both installs read as the diff reads them.
void BM_ReadBoth(benchmark::State& State, const std::string& OldDir, const std::string& NewDir) {
  for (auto _ : State) {
    const auto before = OpenModel(OldDir), after = OpenModel(NewDir);
    if (!before || !after) return State.SkipWithError("cannot open an install");
    benchmark::DoNotOptimize(after->Items().data());
  }
}

// The diff as zarntool diff makes it, but for the output: both read, then compared.
void BM_Diff(benchmark::State& State, const std::string& OldDir, const std::string& NewDir) {
  std::size_t changed = 0;
  for (auto _ : State) {
    const auto before = OpenModel(OldDir), after = OpenModel(NewDir);
    if (!before || !after) return State.SkipWithError("cannot open an install");
    const TCatalogueDiff diff = DiffCatalogues(*before, *after);
    changed = diff.Changed.size();
    benchmark::DoNotOptimize(diff.Changed.data());
  }
  State.counters["changed"] = static_cast<double>(changed);
}

// The demo's archives beside a given item file.
void WriteBigInstall(const std::string& Demo, const std::string& Dir, const TBytes& ItemFile) {
  std::filesystem::create_directories(Dir);
  for (const char* archive : ArchiveFileNames)
    std::filesystem::copy_file(Demo + archive, Dir + archive, std::filesystem::copy_options::overwrite_existing);
  WriteBytes(Dir + ItemFileName, ItemFile);
}

// The bench's records, each named for itself as a catalogue's records are
// (the bench file repeats a few dozen names), in file order or shuffled.
TBytes BigItemFile(bool Shuffled) {
  TArrayItemInfo items;
  if (!LoadItemInfo(BenchItemFile(), items)) throw std::runtime_error("the bench item file does not read back");
  std::vector<TItemInfo> records(items.begin(), items.end());
  for (std::size_t i = 0; i < records.size(); ++i)
    records[i].Name += std::to_string(i);
  if (Shuffled) std::shuffle(records.begin(), records.end(), std::mt19937_64(ShuffleSeed));
  return EncodeItemFile(records);
}

}  // namespace

int main(int argc, char** argv) {
  const TTempDir temp;
  const std::string demo = temp.Path() + "/demo/", changed = temp.Path() + "/changed/";
  const std::string big = temp.Path() + "/big/", shuffled = temp.Path() + "/shuffled/";
  WriteDemoInstall(demo);
  WriteDemoDiffCase(changed, *FindDemoDiffCase("stats"));
  WriteBigInstall(demo, big, BigItemFile(false));
  WriteBigInstall(demo, shuffled, BigItemFile(true));

  benchmark::RegisterBenchmark("BM_ReadBoth", BM_ReadBoth, demo, changed)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_Diff", BM_Diff, demo, changed)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_ReadBoth20k", BM_ReadBoth, big, shuffled)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_Diff20kShuffled", BM_Diff, big, shuffled)->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  TRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  PrintRatio("diff/read_both (demo against a changed copy, CPU)", reporter.CpuTime("BM_Diff"),
             reporter.CpuTime("BM_ReadBoth"), TargetRatio);
  PrintRatio("diff/read_both (20,000 records against them shuffled, CPU)", reporter.CpuTime("BM_Diff20kShuffled"),
             reporter.CpuTime("BM_ReadBoth20k"), TargetRatio);
  return 0;
}
