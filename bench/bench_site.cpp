// SPDX-License-Identifier: GPL-3.0-or-later
// zarntool site on the demo install against decoding its pictures and
// encoding them as PNG alone: the data, the pages and the writing of the
// folder should cost little beside the pictures.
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

// The whole site as the command writes it: the model opened, the pictures,
// the data, the pages, and the folder written over the previous run's site.
void BM_WriteSite(benchmark::State& State, const std::string& Dir, const std::string& Out) {
  for (auto _ : State) {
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
  WriteDemoInstall(game);
  benchmark::RegisterBenchmark("BM_SiteImagesAlone", BM_SiteImagesAlone, game)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_WriteSite", BM_WriteSite, game, site)->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  TRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  PrintRatio("write_site/site_images_alone (CPU)", reporter.CpuTime("BM_WriteSite"),
             reporter.CpuTime("BM_SiteImagesAlone"), TargetRatio);
  PrintRatio("write_site/site_images_alone (real)", reporter.RealTime("BM_WriteSite"),
             reporter.RealTime("BM_SiteImagesAlone"));
  return 0;
}
