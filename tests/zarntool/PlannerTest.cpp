// SPDX-License-Identifier: GPL-3.0-or-later
// zarntool build and chart on the demo install: a build's summary against
// sums made here from the stored numbers of items JSON, the refusals by
// name, and a chart's SVG holding one point per item of its category.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>

#include "catalogue/ItemInfoManage.h"
#include "platform/win/CodePage932.h"
#include "report/Build.h"
#include "report/Chart.h"
#include "zarntool/ToolTestSupport.h"

namespace {

TProgramResult Tool(std::vector<std::string> Args) {
  Args.insert(Args.begin(), {"--game-dir", DemoDir().string()});
  return RunTool(Args);
}

// The least room a 12 px sans-serif text takes: a wide character 12 px, any
// other 6; the legend must leave each entry at least that.
double LeastLegendWidth(const std::string& Utf8) {
  double width = 0;
  for (const char c : Utf8) {
    const unsigned byte = static_cast<unsigned char>(c);
    if ((byte & 0xC0) != 0x80) width += byte >= 0xE0 ? 12 : 6;
  }
  return width;
}

}  // namespace

TEST(ZarnToolBuild, TheSummaryAddsWhatThePicksStore) {
  const TJson items = ToolJson(DemoDir().string(), {"items"});
  const TJson units = ToolJson(DemoDir().string(), {"units"});
  for (const int unit : {0, 18, 30, 44}) {
    SCOPED_TRACE(unit);
    std::vector<std::string> args = {"build", std::to_string(unit)};
    std::vector<const TJson*> picks;
    for (const auto& [category, list] : units[unit]["items"].items())
      if (!list.empty()) {
        args.push_back("#" + std::to_string(list.back().get<int>()));
        picks.push_back(&items[list.back().get<std::size_t>()]);
      }
    const TJson build = ToolJson(DemoDir().string(), args);
    // Health is stat_a of an engine and an armor; W, S, C and Energy Use are stored by name.
    std::map<std::string, std::pair<long, int>> expected;  // title: sum, how many store it
    long regen = -1, maximum = -1, level = -1;
    for (const TJson* item : picks) {
      const TJson& stats = (*item)["stats"];
      const std::string category = (*item)["category"];
      auto add = [&](const std::string& Title, const char* Name) {
        if (!stats.contains(Name)) return;
        expected[Title].first += stats[Name].get<long>();
        ++expected[Title].second;
      };
      if (category == "engine" || category == "armor") add("Health", "stat_a");
      add("Energy Use", "energy_use");
      add("W", "value_w");
      add("S", "value_s");
      add("C", "value_c");
      if (category == "power") {
        regen = stats["energy_regen"];
        maximum = stats["max_energy"];
      }
      level = std::max(level, (*item)["tech_level"].get<long>());
    }
    std::map<std::string, long> sums, got;
    for (const auto& [title, sum] : expected)
      if (sum.second > 1) sums[title] = sum.first;
    for (const TJson& sum : build["sums"]) got[sum["title"]] = sum["value"];
    EXPECT_EQ(got, sums);
    EXPECT_EQ(build["energy"]["energy_use"].get<long>(), expected["Energy Use"].first);
    EXPECT_EQ(build["energy"]["energy_regen"].is_null() ? -1 : build["energy"]["energy_regen"].get<long>(), regen);
    EXPECT_EQ(build["energy"]["max_energy"].is_null() ? -1 : build["energy"]["max_energy"].get<long>(), maximum);
    EXPECT_EQ(build["tech_level"].get<long>(), level);
    EXPECT_EQ(build["picks"].size(), picks.size());
    EXPECT_GE(picks.size(), 2u);
  }
}

TEST(ZarnToolBuild, APickThatCannotBeIsRefusedByName) {
  struct TCase {
    std::vector<std::string> Args;
    const char* Says;
  } cases[] = {
      {{"build", "18", "#0"}, "unit 18 ミディアムタンク cannot mount #0 ライトエンジン (engine)"},
      {{"build", "18", "#5", "#2"}, "two engine items: #5 タービン駆動系 改 and #2 ホバーエンジン"},
      {{"build", "45", "#5"}, "no unit 45"},
      {{"build", "18", "nothing of that name"}, "no item matches \"nothing of that name\""},
      {{"build", "18", "#311"}, "#311 実験用ビーム砲 is mounted by no unit"},
      {{"chart", "weapon", "--x", "Target", "-o", "unused.svg"}, "no field \"Target\" to chart in weapon"},
      {{"chart", "shield", "-o", "unused.svg"}, "no category \"shield\""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Says);
    const TProgramResult result = Tool(c.Args);
    EXPECT_EQ(result.ExitStatus, 2);
    EXPECT_NE(result.Err.find(c.Says), std::string::npos) << result.Err;
    EXPECT_TRUE(result.Out.empty());
  }
}

TEST(ZarnToolChart, EveryItemOfTheCategoryIsAPointLinkedToItsView) {
  const std::filesystem::path out = std::filesystem::temp_directory_path() / "zarn-planner-test.svg";
  const TProgramResult result = Tool({"chart", "armor", "--unit", "34", "-o", out.string()});
  ASSERT_EQ(result.ExitStatus, 0) << result.Err;
  std::ifstream file(out, std::ios::binary);
  const std::string svg((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const TJson items = ToolJson(DemoDir().string(), {"items", "--where", "category=armor"});
  ASSERT_FALSE(items.empty());
  const std::regex point("<a class=\"pt (on|off)\" href=\"#item/(\\d+)\" data-item=\"\\d+\" data-x=\"(\\d+)\" data-y=\"(\\d+)\"");
  std::size_t k = 0;
  for (auto at = std::sregex_iterator(svg.begin(), svg.end(), point); at != std::sregex_iterator(); ++at, ++k) {
    ASSERT_LT(k, items.size());
    const TJson& item = items[k];
    EXPECT_EQ(std::stoi((*at)[2]), item["index"].get<int>());
    EXPECT_EQ(std::stoi((*at)[3]), item["stats"]["energy_use"].get<int>());
    EXPECT_EQ(std::stoi((*at)[4]), item["stats"]["stat_a"].get<int>());
    const auto& mounting = item["units"];
    EXPECT_EQ((*at)[1] == "on", std::find(mounting.begin(), mounting.end(), 34) != mounting.end());
  }
  EXPECT_EQ(k, items.size());
  std::filesystem::remove(out);
}

TEST(ZarnToolBuild, AnotherUnitKeepsThePicksItCanMountAndNamesTheRest) {
  const TLoadedCatalogue demo = LoadCatalogueOf(DemoDir());
  const TGameModel& game = *demo.Model;
  TBuild build;
  build.Unit = 18;
  for (const std::size_t item : {5u, 13u, 60u}) build = *WithPick(game, build, item);
  // A second weapon replaces the first; one the unit cannot mount is refused with the reason.
  build = *WithPick(game, build, 61);
  EXPECT_EQ(build.Picks[CategoryWeapon - 1], 61u);
  const TReadResult<TBuild> refused = WithPick(game, build, 0);
  ASSERT_FALSE(refused);
  EXPECT_NE(refused.Error().Detail.find("cannot mount #0"), std::string::npos);
  for (int unit = 0; unit < UnitCount; ++unit) {
    const TRebasedBuild rebased = RebaseBuild(game, build, unit);
    std::size_t kept = 0;
    for (int category = CategoryEngine; category <= CategoryMisc; ++category) {
      const auto& before = build.Picks[static_cast<std::size_t>(category - 1)];
      const auto& after = rebased.Build.Picks[static_cast<std::size_t>(category - 1)];
      if (!before) continue;
      const std::vector<int> holders = UnitsHolding(demo.Units, static_cast<std::int32_t>(*before));
      const bool mounts = std::find(holders.begin(), holders.end(), unit) != holders.end();
      EXPECT_EQ(after.has_value(), mounts) << unit << " " << *before;
      kept += after.has_value();
    }
    EXPECT_EQ(kept + rebased.Dropped.size(), 3u) << unit;
  }
  // The window's dump holds all seven slots and the record zarntool build prints.
  const TJson state = RecordJson(BuildStateRecord(game, build));
  EXPECT_EQ(state["picks"].size(), 7u);
  EXPECT_TRUE(state["picks"]["armor"].is_null());
  EXPECT_EQ(state["summary"], ToolJson(DemoDir().string(), {"build", "18", "#5", "#13", "#61"}));
}

// The longest legend there is: a unit's, with a build's pick and the step
// line. Its entries follow one another clear of each other's words, for the
// unit with the longest name too, and the line stays inside the chart; the
// site's chart, which marks each unit in place, keeps "other items" clear of
// every unit's name.
TEST(ZarnToolChart, TheLegendsEntriesStandApartAndInsideTheChart) {
  const TLoadedCatalogue demo = LoadCatalogueOf(DemoDir());
  const TStatDescription* techLevel = *ChartField(CategoryWeapon, "tech_level");
  const TStatDescription* firePower = DefaultChartFields(CategoryWeapon).second;
  double longestName = 0;
  int charted = 0;
  for (int unit = 0; unit < static_cast<int>(demo.Units.size()); ++unit) {
    const std::string name = Cp932ToUtf8(demo.Units[static_cast<std::size_t>(unit)].Name);
    longestName = std::max(longestName, LeastLegendWidth("mounted by " + name));
    const TChart plain = MakeChart(*demo.Model, CategoryWeapon, *techLevel, *firePower, unit);
    const auto mounted = std::find_if(plain.Points.begin(), plain.Points.end(), [](const TChartPoint& P) { return P.Mounted; });
    if (mounted == plain.Points.end()) continue;
    const TChart chart = MakeChart(*demo.Model, CategoryWeapon, *techLevel, *firePower, unit, {mounted->Item});
    const TChartDrawing drawing = ChartDrawing(*demo.Model, chart);
    ASSERT_EQ(drawing.Legend.size(), 4u) << "unit " << unit;
    for (std::size_t k = 1; k < drawing.Legend.size(); ++k) {
      const TChartLegendEntry& before = drawing.Legend[k - 1];
      EXPECT_GT(drawing.Legend[k].SampleX - 6, before.TextX + LeastLegendWidth(before.Text)) << "unit " << unit << ": " << before.Text;
    }
    const TChartLegendEntry& last = drawing.Legend.back();
    EXPECT_LE(drawing.LegendX + last.TextX + LeastLegendWidth(last.Text), drawing.Width) << "unit " << unit;
    EXPECT_GE(drawing.LegendX, 0);
    ++charted;
  }
  EXPECT_GT(charted, 10);
  const TChart site = MakeChart(*demo.Model, CategoryWeapon, *techLevel, *firePower);
  EXPECT_GT(ChartDrawing(*demo.Model, site).LegendOtherX - 6, 9 + longestName);
}
