// Loading IINF.udf against reading its bytes in one go: the loader reads each
// field on its own, and this shows what that costs next to a raw read.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "RatioReporter.h"
#include "catalogue/ItemInfoManage.h"
#include "platform/win/FileStream.h"
#include "tools/writers/ItemFileWriter.h"

namespace {

constexpr int BenchRecordCount = 20000;
constexpr double TargetRatio = 4.0;

// A catalogue shaped like the game's: grouped by item code, every layout,
// Japanese names of 6 to 24 bytes (most too long for a string's inline buffer).
TBytes BenchItemFile() {
  const std::uint16_t codes[] = {1001, 1101, 2001, 2201, 3001, 4001, 4303, 5001, 6001, 6211, 7001, 8505, 1600};
  const std::string syllables[] = {"\x83\x71", "\x83\x85", "\x81\x5B", "\x83\x7D", "\x83\x6D", "\x83\x43"};
  std::vector<TItemInfo> items;
  items.reserve(BenchRecordCount);
  for (int i = 0; i < BenchRecordCount; ++i) {
    TItemInfo item;
    for (int s = 0; s < 3 + i % 10; ++s) item.Name += syllables[(i + s) % 6];
    item.IconNo = static_cast<std::uint16_t>(i % 300);
    item.ItemCode = codes[static_cast<std::size_t>(i) * std::size(codes) / BenchRecordCount];
    item.TechLevel = static_cast<std::uint8_t>(i % 12);
    item.ValueW = item.ValueS = item.ValueC = static_cast<std::uint16_t>(i);
    item.EnergyUse = item.Range = item.StatA = static_cast<std::uint16_t>(i * 3);
    items.push_back(item);
  }
  return EncodeItemFile(items);
}

class TBenchFile {
 public:
  TBenchFile() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zarn-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    dir_ = pattern;
    WriteBytes(Path(), BenchItemFile());
  }
  ~TBenchFile() {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  TBenchFile(const TBenchFile&) = delete;
  TBenchFile& operator=(const TBenchFile&) = delete;
  std::string Path() const { return (dir_ / "IINF.udf").string(); }

 private:
  std::filesystem::path dir_;
};

void BM_LoadItemInfo(benchmark::State& state, const std::string& path) {
  for (auto _ : state) {
    TArrayItemInfo items;
    if (!LoadItemInfo(path, items)) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(items.data());
  }
}

void BM_ReadWholeFile(benchmark::State& state, const std::string& path) {
  for (auto _ : state) {
    TFileStream stream(path);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(stream.Size()));
    if (stream.Read(bytes.data(), stream.Size()) != stream.Size()) state.SkipWithError("short read");
    benchmark::DoNotOptimize(bytes.data());
  }
}

}  // namespace

int main(int argc, char** argv) {
  const TBenchFile file;
  benchmark::RegisterBenchmark("BM_LoadItemInfo", BM_LoadItemInfo, file.Path())->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("BM_ReadWholeFile", BM_ReadWholeFile, file.Path())->Unit(benchmark::kMicrosecond);
  benchmark::Initialize(&argc, argv);
  TRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double loadReal = reporter.RealTime("BM_LoadItemInfo");
  const double readReal = reporter.RealTime("BM_ReadWholeFile");
  std::printf("IINF.udf of %d records (%lld bytes)\n", BenchRecordCount,
              static_cast<long long>(std::filesystem::file_size(file.Path())));
  // Both ratios: on a busy machine the wall clock also counts time spent waiting for a core.
  PrintRatio("load_item_file/one_read", loadReal, readReal, TargetRatio);
  PrintRatio("load_item_file/one_read (CPU)", reporter.CpuTime("BM_LoadItemInfo"), reporter.CpuTime("BM_ReadWholeFile"),
             TargetRatio);
  benchmark::Shutdown();
  return 0;
}
