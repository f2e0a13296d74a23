// zarntool items --format json on a 20,000-record item file against the bare
// load of that file: writing the catalogue out should cost at most a few loads.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>

#include "RatioReporter.h"
#include "catalogue/ItemInfoManage.h"
#include "data/GameFiles.h"
#include "tools/writers/ItemFileWriter.h"
#include "zarntool/Tool.h"

namespace {

constexpr int BenchRecordCount = 20000;
constexpr double TargetRatio = 3.0;

// Every layout, every code grouped as the game groups them, Japanese names.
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

class TBenchGame {
 public:
  TBenchGame() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zarn-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    dir_ = pattern;
    WriteBytes(ItemFilePath(Dir()), BenchItemFile());
  }
  ~TBenchGame() {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  TBenchGame(const TBenchGame&) = delete;
  TBenchGame& operator=(const TBenchGame&) = delete;
  std::string Dir() const { return dir_.string(); }

 private:
  std::filesystem::path dir_;
};

void BM_LoadItemInfo(benchmark::State& state, const std::string& dir) {
  for (auto _ : state) {
    TArrayItemInfo items;
    if (!LoadItemInfo(ItemFilePath(dir), items)) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(items.data());
  }
}

// Standard output as a pipe or a file takes it: the bytes counted and let go,
// so that the measure is the tool's work, not a growing string's copies.
class TCountingBuffer : public std::streambuf {
 public:
  std::size_t Count() const { return count_; }

 protected:
  std::streamsize xsputn(const char*, std::streamsize n) override {
    count_ += static_cast<std::size_t>(n);
    return n;
  }
  int_type overflow(int_type ch) override {
    if (!traits_type::eq_int_type(ch, traits_type::eof())) ++count_;
    return traits_type::not_eof(ch);
  }

 private:
  std::size_t count_ = 0;
};

// The whole command as a user runs it, but for the process start: command
// line, load, unit lists, the document and its text.
void BM_ZarnToolItemsJson(benchmark::State& state, const std::string& dir) {
  const std::vector<std::string> args = {"--game-dir", dir, "--format", "json", "items"};
  for (auto _ : state) {
    TCountingBuffer written;
    std::ostream out(&written);
    std::ostringstream err;
    if (RunZarnTool(args, out, err) != 0) state.SkipWithError(err.str().c_str());
    benchmark::DoNotOptimize(written.Count());
  }
}

}  // namespace

int main(int argc, char** argv) {
  const TBenchGame game;
  benchmark::RegisterBenchmark("BM_LoadItemInfo", BM_LoadItemInfo, game.Dir())->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_ZarnToolItemsJson", BM_ZarnToolItemsJson, game.Dir())
      ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  TRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  PrintRatio("zarntool_items_json/load_item_file (CPU)", reporter.CpuTime("BM_ZarnToolItemsJson"),
             reporter.CpuTime("BM_LoadItemInfo"), TargetRatio);
  return 0;
}
