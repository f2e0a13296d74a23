// Decoding a 64 x 64 stored-pixel frame from an archive, against copying the
// same 64 * 64 * 2 pixel bytes from memory. The ratio of the two is printed;
// the decoder fetches every pixel through the archive reader, so it is the
// reader's per-call cost that this ratio watches.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/ZarnStream.h"
#include "sprites/XPFDecoder.h"
#include "tools/writers/ArchiveWriter.h"
#include "tools/writers/XPFWriter.h"

namespace {

constexpr std::uint16_t FrameSide = 64;
constexpr std::size_t FramePixels = std::size_t{FrameSide} * FrameSide;
constexpr const char* SpriteName = "BENCH.XPF";
constexpr const char* DecodeName = "DecodeFrame64x64FromArchive";
constexpr const char* CopyName = "CopyPixelBytes64x64";

class TBenchDir {
 public:
  TBenchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zarn-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a temporary directory");
    path_ = pattern;
  }
  ~TBenchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TBenchDir(const TBenchDir&) = delete;
  TBenchDir& operator=(const TBenchDir&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

TXPFFrameImage RandomFullFrame() {
  std::mt19937 random(64);
  TXPFFrameImage frame = SolidFrame(FrameSide, FrameSide, 0);
  for (auto& pixel : frame.Pixels) pixel = static_cast<std::uint16_t>(random());
  return frame;
}

// Keeps the real time of each benchmark for the ratio printed at the end.
class TRatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) times[run.benchmark_name()] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);

  TBenchDir dir;
  const TXPFFrameImage frame = RandomFullFrame();
  TXPFSpriteSpec spec;
  spec.Width = FrameSide;
  spec.Height = FrameSide;
  spec.Frames.push_back(frame);
  const std::string archivePath = (dir.Path() / "bench.dat").string();
  WriteBytes(archivePath, BuildArchive({{SpriteName, EncodeXPF(spec)}}));

  TZarnStream archive;
  archive.Open(archivePath);
  TXPFHeader header;
  if (archive.FindFile(SpriteName) <= 0 || !ReadXPFHeader(header, archive)) {
    std::cerr << "bench sprite not readable\n";
    return 1;
  }

  std::vector<std::uint16_t> bitmap(FramePixels);
  TPixelRows16 view{reinterpret_cast<std::uint8_t*>(bitmap.data()),
                    static_cast<std::ptrdiff_t>(FrameSide * sizeof(std::uint16_t)), FrameSide, FrameSide};
  benchmark::RegisterBenchmark(DecodeName, [&](benchmark::State& state) {
    for (auto _ : state) {
      DecodeXPFFrame(archive, header, 0, view);
      benchmark::DoNotOptimize(bitmap.data());
      benchmark::ClobberMemory();
    }
  });
  std::vector<std::uint16_t> copy(FramePixels);
  benchmark::RegisterBenchmark(CopyName, [&](benchmark::State& state) {
    for (auto _ : state) {
      std::memcpy(copy.data(), frame.Pixels.data(), FramePixels * sizeof(std::uint16_t));
      benchmark::DoNotOptimize(copy.data());
      benchmark::ClobberMemory();
    }
  });

  TRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  // A decoder that drew nothing would make the ratio meaningless.
  if (reporter.times.count(DecodeName) && bitmap != frame.Pixels) {
    std::cerr << "decoded frame differs from the encoded pixels\n";
    return 1;
  }
  if (reporter.times.count(DecodeName) && reporter.times.count(CopyName) && reporter.times[CopyName] > 0) {
    std::cout << "decode / copy time ratio: " << reporter.times[DecodeName] / reporter.times[CopyName]
              << " (target <= 10)\n";
  }
  return 0;
}
