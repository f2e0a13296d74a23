// SPDX-License-Identifier: GPL-3.0-or-later
// The window's build, driven by --do build: on the demo install: its dump
// record is zarntool build's, a pick that cannot be exits 2 with its reason,
// and another unit keeps exactly the picks zarntool says it can mount.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e/ProgramRun.h"
#include "support/DemoFixture.h"
#include "support/Json.h"
#include "support/TempDir.h"

// Named, not anonymous: the suite's files share one unity build.
namespace build_window_e2e {

namespace fs = std::filesystem;

// One item of each category that unit 0 (the first infantry unit) mounts, in
// category order; the weapon and misc picks are ones unit 35 cannot mount.
const std::vector<std::string> UnitZeroPicks = {"0", "12", "22", "39", "122", "133", "238"};

std::string BuildActions(const std::vector<std::string>& Picks) {
  std::string actions = "click:SpdBtnWeapon";
  for (const std::string& pick : Picks) actions += ",build:" + pick;
  return actions;
}

TProgramResult RunWindow(const std::string& Actions, const std::string& DumpFile) {
  return RunProgramAndWait(ZARN_BINARY, {"--game-dir", DemoInstallDir(), "--do", Actions, "--dump-state", DumpFile},
                           {{"QT_QPA_PLATFORM", std::string("offscreen")}});
}

#if defined(ZARN_TOOL)
TProgramResult ToolBuild(const std::string& Unit, const std::vector<std::string>& Picks) {
  std::vector<std::string> args = {"--game-dir", DemoInstallDir(), "--format", "json", "build", Unit};
  for (const std::string& pick : Picks) args.push_back("#" + pick);
  return RunProgramAndWait(ZARN_TOOL, args);
}
#endif

TEST(BuildWindow, DumpsBuildIsZarntoolsRecordForTheSamePicks) {
#if !defined(ZARN_TOOL)
  GTEST_SKIP() << "zarntool is not built";
#else
  const TTempDir out;
  // The engine first picked by its index, then replaced through a query as
  // the find bar reads one; the rest by index.
  std::vector<std::string> actions = {"1", "#0"};
  actions.insert(actions.end(), UnitZeroPicks.begin() + 1, UnitZeroPicks.end());
  const TProgramResult window = RunWindow(BuildActions(actions), out / "state.json");
  ASSERT_EQ(window.ExitStatus, 0) << window.Err;
  const TJson dump = ReadJsonObject(out / "state.json");
  ASSERT_TRUE(dump.contains("build"));
  const TJson& build = dump.at("build");
  EXPECT_EQ(build.at("unit"), 0);
  const TJson expectedPicks = {{"engine", 0},  {"power", 12},  {"computer", 22}, {"weapon", 39},
                               {"armor", 122}, {"sensor", 133}, {"misc", 238}};
  EXPECT_EQ(build.at("picks"), expectedPicks);

  const TProgramResult tool = ToolBuild("0", UnitZeroPicks);
  ASSERT_EQ(tool.ExitStatus, 0) << tool.Err;
  EXPECT_EQ(build.at("summary"), ParseJson(tool.Out));

  // Without a build the dump is as it was: no build member at all.
  const TProgramResult plain = RunWindow("click:SpdBtnWeapon", out / "plain.json");
  ASSERT_EQ(plain.ExitStatus, 0) << plain.Err;
  EXPECT_FALSE(ReadJsonObject(out / "plain.json").contains("build"));
#endif
}

TEST(BuildWindow, APickThatCannotBeExits2WithItsReason) {
  const struct {
    std::string Item, Reason;
  } cases[] = {
      {"5", "cannot mount"},          // an engine of another unit
      {"99999", "no item #99999"},    // beyond the item file
      {"zzzz-no-such-item", "zzzz"},  // a query that matches nothing names itself
  };
  const TTempDir out;
  for (const auto& refused : cases) {
    SCOPED_TRACE(refused.Item);
    const fs::path dumpFile = out / "refused.json";
    const TProgramResult window = RunWindow("click:SpdBtnWeapon,build:0,build:" + refused.Item, dumpFile);
    EXPECT_EQ(window.ExitStatus, 2);
    const std::vector<std::string> lines = SplitLines(window.Err);
    ASSERT_EQ(lines.size(), 1u) << window.Err;
    EXPECT_NE(lines[0].find("build:" + refused.Item + " is refused"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(refused.Reason), std::string::npos) << lines[0];
    EXPECT_FALSE(fs::exists(dumpFile));
  }
}

TEST(BuildWindow, AnotherUnitKeepsThePicksItCanMount) {
#if !defined(ZARN_TOOL)
  GTEST_SKIP() << "zarntool is not built";
#else
  const TTempDir out;
  // Unit 35 is the first special unit: the class button shows it.
  const TProgramResult window = RunWindow(BuildActions(UnitZeroPicks) + ",click:SpdBtnUnitsSPE", out / "state.json");
  ASSERT_EQ(window.ExitStatus, 0) << window.Err;
  const TJson dump = ReadJsonObject(out / "state.json");
  const TJson& build = dump.at("build");
  EXPECT_EQ(build.at("unit"), 35);
  const char* categories[] = {"engine", "power", "computer", "weapon", "armor", "sensor", "misc"};
  std::vector<std::string> kept;
  int dropped = 0;
  for (std::size_t c = 0; c < UnitZeroPicks.size(); ++c) {
    SCOPED_TRACE(categories[c]);
    // zarntool's own rule says whether unit 35 can mount the pick.
    const bool mounts = ToolBuild("35", {UnitZeroPicks[c]}).ExitStatus == 0;
    const TJson& pick = build.at("picks").at(categories[c]);
    if (mounts) {
      EXPECT_EQ(pick, std::stoi(UnitZeroPicks[c]));
      kept.push_back(UnitZeroPicks[c]);
    } else {
      EXPECT_TRUE(pick.is_null());
      ++dropped;
    }
  }
  // The case shows both sides: some picks stay, some go.
  EXPECT_GT(dropped, 0);
  EXPECT_FALSE(kept.empty());
  const TProgramResult tool = ToolBuild("35", kept);
  ASSERT_EQ(tool.ExitStatus, 0) << tool.Err;
  EXPECT_EQ(build.at("summary"), ParseJson(tool.Out));
#endif
}

}  // namespace build_window_e2e
