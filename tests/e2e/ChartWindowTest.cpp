// SPDX-License-Identifier: GPL-3.0-or-later
// The window's chart, driven by --do chart: on the demo install: its dump's
// points are zarntool chart's numbers for the same category, fields, unit
// and build; a field the category has no number for exits 2 with one line;
// the chart follows the unit and category on screen; chart: closes it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e/ProgramRun.h"
#include "support/DemoFixture.h"
#include "support/Json.h"
#include "support/TempDir.h"

// Named, not anonymous: the suite's files share one unity build.
namespace chart_window_e2e {

namespace fs = std::filesystem;

TProgramResult RunWindow(const std::string& Actions, const std::string& DumpFile) {
  return RunProgramAndWait(ZARN_BINARY, {"--game-dir", DemoInstallDir(), "--do", Actions, "--dump-state", DumpFile},
                           {{"QT_QPA_PLATFORM", std::string("offscreen")}});
}

#if defined(ZARN_TOOL)
// zarntool chart's rows as the dump's points: item, x, y.
TJson ToolPoints(const std::vector<std::string>& Args, const fs::path& Svg) {
  std::vector<std::string> args = {"--game-dir", DemoInstallDir(), "--format", "json", "chart"};
  args.insert(args.end(), Args.begin(), Args.end());
  args.insert(args.end(), {"-o", Svg.string()});
  const TProgramResult tool = RunProgramAndWait(ZARN_TOOL, args);
  EXPECT_EQ(tool.ExitStatus, 0) << tool.Err;
  TJson points = TJson::array();
  for (const TJson& row : ParseJson(tool.Out)) points.push_back({{"item", row.at("item")}, {"x", row.at("x")}, {"y", row.at("y")}});
  return points;
}
#endif

TEST(ChartWindow, ItsPointsAreZarntoolChartsNumbersAndFollowTheUnitAndCategory) {
#if !defined(ZARN_TOOL)
  GTEST_SKIP() << "zarntool is not built";
#else
  const TTempDir out;
  const struct {
    std::string Actions;
    int Category;
    std::string X, Y;
    std::vector<std::string> Tool;
  } cases[] = {
      // Unit 0's weapons with its pick; the fields by title and by JSON name.
      {"click:SpdBtnWeapon,build:39,chart:Energy Use:fire_power", 4, "Energy Use", "Fire Power",
       {"weapon", "--x", "Energy Use", "--y", "Fire Power", "--unit", "0", "--build", "#39"}},
      {"click:SpdBtnWeapon,chart:tech_level:Cool Down", 4, "Tech Lv", "Cool Down",
       {"weapon", "--x", "tech_level", "--y", "Cool Down", "--unit", "0"}},
      // Another unit: the chart marks its items, the fields stay.
      {"click:SpdBtnWeapon,chart:Range:Fire Power,click:SpdBtnUnitsSPE", 4, "Range", "Fire Power",
       {"weapon", "--x", "Range", "--y", "Fire Power", "--unit", "35"}},
      // Another category: Energy Use stays across, Fire Power gives way to armor's main y.
      {"click:SpdBtnWeapon,chart:Energy Use:Fire Power,click:SpdBtnArmor", 5, "Energy Use", "Health",
       {"armor", "--unit", "0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Actions);
    const TProgramResult window = RunWindow(c.Actions, out / "state.json");
    ASSERT_EQ(window.ExitStatus, 0) << window.Err;
    const TJson dump = ReadJsonObject(out / "state.json");
    ASSERT_TRUE(dump.contains("chart"));
    const TJson& chart = dump.at("chart");
    EXPECT_EQ(chart.at("category"), c.Category);
    EXPECT_EQ(chart.at("x"), c.X);
    EXPECT_EQ(chart.at("y"), c.Y);
    EXPECT_GT(chart.at("points").size(), 1u);
    EXPECT_EQ(chart.at("points"), ToolPoints(c.Tool, out / "chart.svg"));
  }

  // Closed again, and never opened: no chart member at all.
  for (const std::string actions : {"click:SpdBtnWeapon,chart:Energy Use:Fire Power,chart:", "click:SpdBtnWeapon"}) {
    SCOPED_TRACE(actions);
    const TProgramResult window = RunWindow(actions, out / "closed.json");
    ASSERT_EQ(window.ExitStatus, 0) << window.Err;
    EXPECT_FALSE(ReadJsonObject(out / "closed.json").contains("chart"));
  }
#endif
}

TEST(ChartWindow, AFieldThatIsNoNumericColumnOfTheCategoryExits2WithOneLine) {
  const struct {
    std::string Action, Words;
  } cases[] = {
      {"chart:Health:Fire Power", "no field \"Health\" to chart in weapon"},  // an armor column
      {"chart:Energy Use:Name", "no field \"Name\""},                         // not a number
      {"chart:Energy Use:Target", "no field \"Target\""},                     // shown as an icon
      {"chart:Energy Use", "needs XFIELD:YFIELD"},                             // one field
      {"chart:Energy Use:Fire Power:Range", "needs XFIELD:YFIELD"},
  };
  const TTempDir out;
  for (const auto& refused : cases) {
    SCOPED_TRACE(refused.Action);
    const fs::path dumpFile = out / "refused.json";
    const TProgramResult window = RunWindow("click:SpdBtnWeapon," + refused.Action, dumpFile);
    EXPECT_EQ(window.ExitStatus, 2);
    const std::vector<std::string> lines = SplitLines(window.Err);
    ASSERT_EQ(lines.size(), 1u) << window.Err;
    EXPECT_NE(lines[0].find(refused.Words), std::string::npos) << lines[0];
    EXPECT_FALSE(fs::exists(dumpFile));
  }
}

}  // namespace chart_window_e2e
