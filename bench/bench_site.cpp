// SPDX-License-Identifier: GPL-3.0-or-later
// zarntool site on the demo install against decoding its pictures and
// encoding them as PNG alone: the data, the pages and the writing of the
// folder should cost little beside the pictures. On a loaded machine the
// ratios hold best with --benchmark_repetitions=5
// --benchmark_enable_random_interleaving=true.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "RatioReporter.h"
#include "support/TempDir.h"
#include "tools/demo/DemoInstall.h"
#include "zarntool/SiteWriter.h"
#include "game/GameLocation.h"

namespace {

constexpr double TargetRatio = 1.5;

std::shared_ptr<const TGameModel> OpenModel(const std::string& Dir) {
  TGameModel::TOpenResult opened = OpenInstall({Dir});
  return opened ? *opened : nullptr;
}

// The floor: every picture of the site decoded from its sprite (or read, for
// the unit pictures) and encoded, as the site does it, kept in memory.
void BM_SiteImagesAlone(benchmark::State& State, const std::string& Dir) {
  for (auto _ : State) {
    const auto game = OpenModel(Dir);
    if (!game) return State.SkipWithError("cannot open the demo install");
    const std::vector<TSiteFile> images = BuildSiteImages(*game);
    benchmark::DoNotOptimize(images.data());
  }
}

// The whole site made in memory, nothing written: beside the two others it
// splits the site's time into the pictures, the data and pages, and the folder.
void BM_BuildSite(benchmark::State& State, const std::string& Dir) {
  for (auto _ : State) {
    const auto game = OpenModel(Dir);
    if (!game) return State.SkipWithError("cannot open the demo install");
    const std::vector<TSiteFile> files = BuildSite(*game, DefaultSiteTitle);
    benchmark::DoNotOptimize(files.data());
  }
}

// The whole site as the command writes it: the model opened, the pictures,
// the data, the pages, and the folder written over the previous run's site,
// which, the install being the same, keeps every file as it was.
void BM_WriteSite(benchmark::State& State, const std::string& Dir, const std::string& Out) {
  for (auto _ : State) {
    const auto game = OpenModel(Dir);
    if (!game) return State.SkipWithError("cannot open the demo install");
    const TSiteWriteReport report = WriteSiteFolder(Out, BuildSite(*game, DefaultSiteTitle));
    benchmark::DoNotOptimize(report.Written);
  }
}

// The same into an empty folder every time: each file made anew, as on the
// site's first run, where none of the earlier files can be kept.
void BM_WriteSiteAfresh(benchmark::State& State, const std::string& Dir, const std::string& Out) {
  for (auto _ : State) {
    State.PauseTiming();
    std::filesystem::remove_all(Out);
    State.ResumeTiming();
    const auto game = OpenModel(Dir);
    if (!game) return State.SkipWithError("cannot open the demo install");
    const TSiteWriteReport report = WriteSiteFolder(Out, BuildSite(*game, DefaultSiteTitle));
    benchmark::DoNotOptimize(report.Written);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const TTempDir temp;
  const std::string game = temp.Path() + "/demo-game/";
  const std::string site = temp.Path() + "/site";
  const std::string freshSite = temp.Path() + "/fresh-site";
  WriteDemoInstall(game);
  benchmark::RegisterBenchmark("BM_SiteImagesAlone", BM_SiteImagesAlone, game)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_BuildSite", BM_BuildSite, game)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_WriteSite", BM_WriteSite, game, site)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_WriteSiteAfresh", BM_WriteSiteAfresh, game, freshSite)->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  TRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  PrintRatio("write_site/site_images_alone (CPU)", reporter.CpuTime("BM_WriteSite"),
             reporter.CpuTime("BM_SiteImagesAlone"), TargetRatio);
  PrintRatio("write_site/site_images_alone (real)", reporter.RealTime("BM_WriteSite"),
             reporter.RealTime("BM_SiteImagesAlone"));
  PrintRatio("write_site_afresh/site_images_alone (CPU)", reporter.CpuTime("BM_WriteSiteAfresh"),
             reporter.CpuTime("BM_SiteImagesAlone"));
  PrintRatio("write_site_afresh/site_images_alone (real)", reporter.RealTime("BM_WriteSiteAfresh"),
             reporter.RealTime("BM_SiteImagesAlone"));
  PrintRatio("build_site/site_images_alone (CPU)", reporter.CpuTime("BM_BuildSite"),
             reporter.CpuTime("BM_SiteImagesAlone"));
  PrintRatio("write_site/build_site (CPU)", reporter.CpuTime("BM_WriteSite"), reporter.CpuTime("BM_BuildSite"));
  return 0;
}
