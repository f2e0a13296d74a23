// SPDX-License-Identifier: GPL-3.0-or-later
// zarntool diff's three formats on the table of install pairs and on the
// demo's patched twin; the comparison itself is CatalogueDiffTest's.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/win/CodePage932.h"
#include "zarntool/ToolTestSupport.h"

namespace {

// Runs diff with Mine as the game folder and Other as its argument, so removed means only in Mine
// and added means only in Other. The exit status goes back through Status and is not checked here,
// because a run that finds differences ends with 3 and still prints a whole document. Output that
// is not JSON makes parse throw, which fails the calling test.
TJson RunDiff(const std::filesystem::path& Mine, const std::filesystem::path& Other, int& Status) {
  const TProgramResult result =
      RunTool({"--game-dir", Mine.string(), "--format", "json", "diff", Other.string()});
  Status = result.ExitStatus;
  EXPECT_TRUE(result.Err.empty()) << result.Err;
  return TJson::parse(result.Out);
}

}  // namespace

// The expected names, codes and values are read from both catalogues loaded directly, so the test
// follows the demo's data and pins only which kinds of change occur.
TEST(ZarnToolDiff, ThePatchedTwinShowsEveryKindOfChange) {
  const TLoadedCatalogue demo = LoadCatalogueOf(DemoDir()), patched = LoadCatalogueOf(PatchedDemoDir());
  int status = 0;
  const TJson diff = RunDiff(DemoDir(), PatchedDemoDir(), status);
  EXPECT_EQ(status, 3);
  EXPECT_EQ(diff["equal"], false);

  // This has to be an ASSERT: the next lines read element 0, which must exist.
  ASSERT_EQ(diff["items"]["added"].size(), 1u);
  // Indices count from 0, so an index equal to the old item count is one past the last old record:
  // the new item was appended.
  EXPECT_EQ(diff["items"]["added"][0]["index"], demo.Items.size());
  EXPECT_EQ(diff["items"]["added"][0]["name"], Cp932ToUtf8(patched.Items.back().Name));
  EXPECT_TRUE(diff["items"]["removed"].empty());

  // The patch changes records in place, so each pair keeps its index.
  std::set<std::string> kinds;
  bool picture = false;
  for (const TJson& change : diff["items"]["changed"]) {
    const std::size_t index = change["index"];
    EXPECT_EQ(change["new_index"], index);
    EXPECT_EQ(change["moved"], false);
    // One change with a new picture is enough; the flag stays true for the rest of the loop.
    picture = picture || change["picture"] == true;
    const TItemInfo &before = demo.Items.at(index), &after = patched.Items.at(index);
    // Each field maps to a pair, the old value first and the new one second.
    for (const auto& [field, values] : change["fields"].items()) {
      kinds.insert(field);
      if (field == "name") {
        EXPECT_EQ(values, TJson::array({Cp932ToUtf8(before.Name), Cp932ToUtf8(after.Name)}));
      } else if (field == "code") {
        EXPECT_EQ(values, TJson::array({before.ItemCode, after.ItemCode}));
        // A new item code takes the item from some units and gives it to others, so both lists
        // must hold something.
        EXPECT_FALSE(change["units_gained"].empty());
        EXPECT_FALSE(change["units_lost"].empty());
      } else if (field == "fire_power") {
        EXPECT_EQ(values, TJson::array({before.FirePower, after.FirePower}));
        // The whole list is compared, so no other changed field of this item may count as better.
        EXPECT_EQ(change["better"], TJson::array({"fire_power"}));
      }
    }
  }
  EXPECT_TRUE(picture);
  // Comparing sets fails on a missing kind as well as on an unexpected one. The icon and
  // tech_level fields have no branch above and are checked here by name alone.
  EXPECT_EQ(kinds, (std::set<std::string>{"name", "code", "icon", "tech_level", "fire_power"}));
  // The added weapon and the one given another code change lists; a lower tech level alone does not.
  EXPECT_FALSE(diff["units"].empty());
  for (const TJson& unit : diff["units"]) EXPECT_EQ(unit["category"], "weapon");
}

TEST(ZarnToolDiff, TheOtherWayRoundTheAddedItemIsRemoved) {
  int status = 0;
  const TJson diff = RunDiff(PatchedDemoDir(), DemoDir(), status);
  EXPECT_EQ(status, 3);
  ASSERT_EQ(diff["items"]["removed"].size(), 1u);
  EXPECT_TRUE(diff["items"]["added"].empty());
}

TEST(ZarnToolDiff, AnInstallEqualsItselfAndAReorderedCopyOnlyMoves) {
  // Starts at -1 so that the 0 expected below can only come from the run itself.
  int status = -1;
  const TJson same = RunDiff(DemoDir(), DiffCaseDir("itself"), status);
  EXPECT_EQ(status, 0);
  // The whole document is compared, so an extra key or a change listed without fields would fail
  // too.
  EXPECT_EQ(same, TJson::parse(R"({"equal": true, "items": {"added": [], "removed": [], "changed": []}, "units": []})"));
  const TProgramResult text = RunTool({"--game-dir", DemoDir().string(), "diff", DemoDir().string()});
  EXPECT_EQ(text.ExitStatus, 0);
  EXPECT_EQ(text.Out, "no changes\n");

  const TJson reordered = RunDiff(DemoDir(), DiffCaseDir("reordered"), status);
  EXPECT_EQ(status, 3);
  EXPECT_TRUE(reordered["units"].empty());
  // Without this the loop below would pass on an empty list.
  ASSERT_FALSE(reordered["items"]["changed"].empty());
  for (const TJson& change : reordered["items"]["changed"]) {
    EXPECT_TRUE(change["fields"].empty());
    EXPECT_EQ(change["moved"], true);
  }
}

TEST(ZarnToolDiff, AnInsertedRecordIsOneAddedItem) {
  int status = 0;
  const TJson diff = RunDiff(DemoDir(), DiffCaseDir("inserted"), status);
  EXPECT_EQ(status, 3);
  ASSERT_EQ(diff["items"]["added"].size(), 1u);
  // The new record comes first, so the old ones all stand one place later. The empty changed list
  // shows that such a shift is not reported as a move, unlike the reordered copy above.
  EXPECT_EQ(diff["items"]["added"][0]["index"], 0);
  EXPECT_TRUE(diff["items"]["changed"].empty());
}

// Fields one layout stores and the other does not are added or removed fields: null on the other side.
TEST(ZarnToolDiff, FieldsOfAnotherLayoutAreAddedOrRemoved) {
  int status = 0;
  const TJson diff = RunDiff(DemoDir(), DiffCaseDir("moved"), status);
  ASSERT_EQ(diff["items"]["changed"].size(), 1u);
  const TJson& fields = diff["items"]["changed"][0]["fields"];
  // Position 0 is the old side and 1 the new: stat_a is stored only by the demo's layout,
  // sensor_kind only by the other.
  EXPECT_TRUE(fields["stat_a"][1].is_null());
  EXPECT_TRUE(fields["sensor_kind"][0].is_null());
  EXPECT_FALSE(fields["sensor_kind"][1].is_null());
  // For a person, a side the layout does not store says so, under the title of the category that stores it.
  const TProgramResult text = RunTool({"--game-dir", DemoDir().string(), "diff", DiffCaseDir("moved").string()});
  const std::vector<std::string> lines = SplitLines(text.Out);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "    Type (not stored) → optical"), lines.end()) << text.Out;
  // Only the start and end of the line are fixed; the old value between them is left open.
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
    return line.starts_with("    Health ") && line.ends_with(" → (not stored)");
  })) << text.Out;
}

// For a person: patch notes by category, with names; for a spreadsheet, one row per changed field.
TEST(ZarnToolDiff, TheTextReadsLikePatchNotesAndTheCsvHasARowPerField) {
  const TLoadedCatalogue demo = LoadCatalogueOf(DemoDir()), stats = LoadCatalogueOf(DiffCaseDir("stats"));
  const TProgramResult text = RunTool({"--game-dir", DemoDir().string(), "diff", DiffCaseDir("stats").string()});
  ASSERT_EQ(text.ExitStatus, 3) << text.Err;
  const std::vector<std::string> lines = SplitLines(text.Out);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "2 items changed");
  EXPECT_NE(std::find(lines.begin(), lines.end(), "weapon"), lines.end()) << text.Out;
  EXPECT_NE(std::find(lines.begin(), lines.end(), "power"), lines.end()) << text.Out;
  std::size_t named = 0;
  // Records are paired by index, which works because this case changes items in place.
  for (std::size_t i = 0; i < demo.Items.size(); ++i)
    if (!(demo.Items[i] == stats.Items[i])) {
      ++named;
      const std::string line = "  changed  " + std::to_string(i) + " " + Cp932ToUtf8(stats.Items[i].Name);
      EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line << "\n" << text.Out;
    }
  // Agrees with the heading's count, and proves that the loop did check some lines.
  EXPECT_EQ(named, 2u);
  EXPECT_NE(text.Out.find(" (better)"), std::string::npos);
  EXPECT_NE(text.Out.find(" (worse)"), std::string::npos);
  // Each change in the window's words: its column's title, each side as the window shows it.
  for (const char* line : {"    Cool Down 4.75s → 4.77s (worse)", "    Fire Power 221 → 226 (better)",
                           "    Energy Regen 15 → 18 (better)", "    W 15 → 16"})
    EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line << "\n" << text.Out;
  // The text shows column titles such as Cool Down, so the field's JSON key must not appear.
  EXPECT_EQ(text.Out.find("cool_down"), std::string::npos) << text.Out;

  const TProgramResult csv =
      RunTool({"--game-dir", DemoDir().string(), "--format", "csv", "diff", DiffCaseDir("stats").string()});
  const auto records = ParseCsv(csv.Out);
  // Two changed items give six rows, since a row stands for a field and not for an item.
  ASSERT_EQ(records.size(), 7u);  // the header, six fields
  EXPECT_EQ(records[0], (std::vector<std::string>{"change", "category", "unit", "index", "new_index", "name", "field",
                                                  "old", "new", "sense"}));
  std::set<std::pair<std::string, std::string>> senses;
  // Columns 6 and 9 are field and sense in the header checked above; row 0 is that header and is
  // skipped.
  for (std::size_t r = 1; r < records.size(); ++r) senses.insert({records[r][6], records[r][9]});
  // Sense is judged per field, not by direction: cool_down rises from 4.75 to 4.77 and is worse,
  // fire_power rises from 221 to 226 and is better, and value_w changes with no sense at all.
  EXPECT_EQ(senses, (std::set<std::pair<std::string, std::string>>{{"fire_power", "better"},
                                                                    {"cool_down", "worse"},
                                                                    {"energy_use", "worse"},
                                                                    {"value_w", "none"},
                                                                    {"max_energy", "worse"},
                                                                    {"energy_regen", "better"}}));
}

TEST(ZarnToolDiff, ADamagedInstallGivesTheUsualMessageAndNoOutput) {
  const std::filesystem::path missing = std::filesystem::path(ZARN_TEST_TMP) / "zarntool" / "no-such-install";
  // The missing folder is tried on each side in turn, and the message must name it either way.
  for (const auto& args : {std::vector<std::string>{"--game-dir", DemoDir().string(), "diff", missing.string()},
                           std::vector<std::string>{"--game-dir", missing.string(), "diff", DemoDir().string()}}) {
    const TProgramResult result = RunTool(args);
    EXPECT_EQ(result.ExitStatus, 1);
    // Standard output stays empty even when only one side fails to load, so a reader of it never
    // gets part of a diff.
    EXPECT_TRUE(result.Out.empty()) << result.Out;
    EXPECT_NE(result.Err.find(missing.string()), std::string::npos) << result.Err;
  }
}
