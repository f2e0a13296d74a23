// SPDX-License-Identifier: GPL-3.0-or-later
// diff of the demo install against its patched twin, both ways, and against itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/win/CodePage932.h"
#include "zarntool/ToolTestSupport.h"

namespace {

TJson RunDiff(const std::filesystem::path& mine, const std::filesystem::path& other, int& status) {
  const TProgramResult result =
      RunTool({"--game-dir", mine.string(), "--format", "json", "diff", other.string()});
  status = result.ExitStatus;
  return TJson::parse(result.Out);
}

// The unit lists that differ, as (unit, category index) pairs.
std::set<std::pair<int, int>> ChangedLists(const TLoadedCatalogue& a, const TLoadedCatalogue& b) {
  std::set<std::pair<int, int>> changed;
  for (int u = 0; u < UnitCount; ++u)
    for (int c = 0; c < CategoryCount; ++c)
      if (a.Units[static_cast<std::size_t>(u)].ItemLists[static_cast<std::size_t>(c)] !=
          b.Units[static_cast<std::size_t>(u)].ItemLists[static_cast<std::size_t>(c)])
        changed.insert({u, c});
  return changed;
}

const char* const CategoryKeys[] = {"engine", "power", "computer", "weapon", "armor", "sensor", "misc"};

}  // namespace

TEST(ZarnToolDiff, ThePatchedTwinShowsEveryKindOfChange) {
  const TLoadedCatalogue demo = LoadCatalogueOf(DemoDir()), patched = LoadCatalogueOf(PatchedDemoDir());
  int status = 0;
  const TJson diff = RunDiff(DemoDir(), PatchedDemoDir(), status);
  EXPECT_EQ(status, 3);
  EXPECT_EQ(diff["equal"], false);

  ASSERT_EQ(diff["items"]["added"].size(), patched.Items.size() - demo.Items.size());
  ASSERT_EQ(diff["items"]["added"].size(), 1u);
  EXPECT_EQ(diff["items"]["added"][0]["index"], demo.Items.size());
  EXPECT_EQ(diff["items"]["added"][0]["name"], Cp932ToUtf8(patched.Items.back().Name));
  EXPECT_TRUE(diff["items"]["removed"].empty());

  // Every changed field is one the two files really hold differently, and every kind is there.
  std::set<std::string> kinds;
  std::size_t changedItems = 0;
  for (std::size_t i = 0; i < demo.Items.size(); ++i) changedItems += demo.Items[i] == patched.Items[i] ? 0 : 1;
  EXPECT_EQ(diff["items"]["changed"].size(), changedItems);
  for (const TJson& change : diff["items"]["changed"]) {
    const std::size_t index = change["index"];
    const TItemInfo &before = demo.Items.at(index), &after = patched.Items.at(index);
    for (const auto& [field, values] : change["fields"].items()) {
      kinds.insert(field);
      if (field == "name") {
        EXPECT_EQ(values, TJson::array({Cp932ToUtf8(before.Name), Cp932ToUtf8(after.Name)}));
      } else if (field == "code") {
        EXPECT_EQ(values, TJson::array({before.ItemCode, after.ItemCode}));
      } else if (field == "icon") {
        EXPECT_EQ(values, TJson::array({before.IconNo, after.IconNo}));
      } else if (field == "tech_level") {
        EXPECT_EQ(values, TJson::array({before.TechLevel, after.TechLevel}));
      } else if (field == "fire_power") {
        EXPECT_EQ(values, TJson::array({before.FirePower, after.FirePower}));
      } else {
        ADD_FAILURE() << "a change the patch did not make: " << field;
      }
    }
  }
  EXPECT_EQ(kinds, (std::set<std::string>{"name", "code", "icon", "tech_level", "fire_power"}));

  std::set<std::pair<int, int>> reported;
  for (const TJson& unit : diff["units"]) {
    const int u = unit["index"];
    int c = 0;
    while (c < CategoryCount && unit["category"] != CategoryKeys[c]) ++c;
    ASSERT_LT(c, CategoryCount);
    reported.insert({u, c});
    EXPECT_EQ(unit["old"].get<std::vector<std::int32_t>>(),
              demo.Units[static_cast<std::size_t>(u)].ItemLists[static_cast<std::size_t>(c)]);
    EXPECT_EQ(unit["new"].get<std::vector<std::int32_t>>(),
              patched.Units[static_cast<std::size_t>(u)].ItemLists[static_cast<std::size_t>(c)]);
  }
  EXPECT_EQ(reported, ChangedLists(demo, patched));
  EXPECT_FALSE(reported.empty());
}

TEST(ZarnToolDiff, TheOtherWayRoundTheAddedItemIsRemoved) {
  int status = 0;
  const TJson diff = RunDiff(PatchedDemoDir(), DemoDir(), status);
  EXPECT_EQ(status, 3);
  ASSERT_EQ(diff["items"]["removed"].size(), 1u);
  EXPECT_TRUE(diff["items"]["added"].empty());
}

TEST(ZarnToolDiff, AnInstallEqualsItself) {
  int status = -1;
  const TJson diff = RunDiff(DemoDir(), DemoDir(), status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(diff, TJson::parse(R"({"equal": true, "items": {"added": [], "removed": [], "changed": []}, "units": []})"));
  const TProgramResult text = RunTool({"--game-dir", DemoDir().string(), "diff", DemoDir().string()});
  EXPECT_EQ(text.ExitStatus, 0);
}

// For a person, the text names what the indexes stand for; a spreadsheet's CSV keeps the bare indexes.
TEST(ZarnToolDiff, TheTextNamesItemsAndUnits) {
  const TLoadedCatalogue demo = LoadCatalogueOf(DemoDir());
  int status = 0;
  const TJson diff = RunDiff(DemoDir(), PatchedDemoDir(), status);
  const TProgramResult text = RunTool({"--game-dir", DemoDir().string(), "diff", PatchedDemoDir().string()});
  ASSERT_EQ(text.ExitStatus, 3) << text.Err;
  const std::vector<std::string> lines = SplitLines(text.Out);
  ASSERT_FALSE(diff["units"].empty());
  for (const TJson& change : diff["units"]) {
    const int u = change["index"];
    const std::string unit = std::to_string(u) + " " + Cp932ToUtf8(demo.Units.at(static_cast<std::size_t>(u)).Name);
    const std::string category = change["category"];
    const auto line = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) {
      return l.rfind("unit list", 0) == 0 && l.find(unit) != std::string::npos && l.find(category) != std::string::npos;
    });
    ASSERT_NE(line, lines.end()) << unit << " " << category;
    for (const std::int32_t item : change["old"].get<std::vector<std::int32_t>>())
      EXPECT_NE(line->find(std::to_string(item) + " " + Cp932ToUtf8(demo.Items.at(static_cast<std::size_t>(item)).Name)),
                std::string::npos)
          << *line;
  }
  const TProgramResult csv =
      RunTool({"--game-dir", DemoDir().string(), "--format", "csv", "diff", PatchedDemoDir().string()});
  int unitRecords = 0;
  for (const auto& record : ParseCsv(csv.Out)) {
    if (record[0] != "unit list") continue;
    ++unitRecords;
    EXPECT_EQ(record[2].find(' '), std::string::npos) << record[2];
  }
  EXPECT_EQ(unitRecords, static_cast<int>(diff["units"].size()));
}
