// SPDX-License-Identifier: GPL-3.0-or-later
// What a query that matches nothing gives in each format, and the small
// edges of the commands a person types at: spaces around a query, a unit
// beside itself, translated column titles, an empty sprite entry, counts in
// words.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/GameFixture.h"
#include "zarntool/ToolTestSupport.h"

namespace {

namespace fs = std::filesystem;

// mounts and items --where alike: one line on standard error and exit 1; in
// JSON an empty list on standard output, so that a script always reads JSON;
// in text and CSV nothing, not even a header.
TEST(ZarnToolNoMatch, AQueryThatMatchesNothingIsSaidOnceInEveryFormat) {
  struct TCase {
    std::vector<std::string> Args;
    const char* Says;
  } const queries[] = {
      {{"mounts", "nosuch"}, "no item matches \"nosuch\""},
      {{"mounts", "#99999"}, "no item matches \"#99999\""},
      {{"items", "--where", "range>99999"}, "no item matches \"range>99999\""},
      {{"items", "--where", "tech_level>=1", "--where", "tech_level<1"},
       "no item matches \"tech_level>=1\" and \"tech_level<1\""},
      {{"items", "--where", "Cool Down < 0"}, "no item matches \"Cool Down < 0\""},
  };
  for (const TCase& q : queries) {
    for (const char* format : {"text", "csv", "json"}) {
      std::vector<std::string> args = {"--game-dir", DemoDir().string(), "--format", format};
      args.insert(args.end(), q.Args.begin(), q.Args.end());
      SCOPED_TRACE(testing::PrintToString(args));
      const TProgramResult result = RunTool(args);
      EXPECT_EQ(result.ExitStatus, 1);
      EXPECT_EQ(result.Err, std::string("zarntool: ") + q.Says + "\n");
      EXPECT_EQ(result.Out, std::string(format) == "json" ? "[]\n" : "");
    }
  }
  // A query that matches stays as it was: rows, exit 0.
  const TProgramResult found = RunTool({"--game-dir", DemoDir().string(), "items", "--where", "tech_level<=3"});
  EXPECT_EQ(found.ExitStatus, 0) << found.Err;
  EXPECT_GT(SplitLines(found.Out).size(), 1u);
}

// Spaces typed or pasted around a query are no part of it, in every face
// that reads one (tests/rules/typed-text.json holds the cases).
TEST(ZarnToolQueryEdges, SpacesAroundAQueryAreNoPartOfIt) {
  const TJson plain = ToolJson(DemoDir().string(), {"mounts", "#12"});
  for (const char* typed : {"#12 ", " #12", "\t#12\t", "\xE3\x80\x80#12"}) {
    SCOPED_TRACE(typed);
    EXPECT_EQ(ToolJson(DemoDir().string(), {"mounts", typed}), plain);
  }
  const TProgramResult blank = RunTool({"--game-dir", DemoDir().string(), "mounts", "  "});
  EXPECT_EQ(blank.ExitStatus, 2) << blank.Err;
}

TEST(ZarnToolQueryEdges, AUnitMayBeComparedWithItself) {
  const TJson twice = ToolJson(DemoDir().string(), {"compare", "0", "0", "--category", "engine"});
  ASSERT_EQ(twice["units"].size(), 2u);
  EXPECT_EQ(twice["units"][0], twice["units"][1]);
  ASSERT_FALSE(twice["categories"]["engine"].empty());
  for (const TJson& row : twice["categories"]["engine"]) EXPECT_EQ(row["mounts"], TJson::array({true, true}));
  // Each column of its own in CSV and text, told apart by its place.
  const TProgramResult csv =
      RunTool({"--game-dir", DemoDir().string(), "--format", "csv", "compare", "0", "0", "--category", "engine"});
  ASSERT_EQ(csv.ExitStatus, 0) << csv.Err;
  const auto rows = ParseCsv(csv.Out);
  const std::string name = twice["units"][0]["name"];
  ASSERT_GE(rows.size(), 2u);
  EXPECT_EQ(rows[0].back(), name + " (2)");
  EXPECT_EQ(rows[0][rows[0].size() - 2], name);
  EXPECT_EQ(rows[1].back(), "yes");
  EXPECT_EQ(rows[1][rows[1].size() - 2], "yes");
}

TEST(ZarnToolQueryEdges, CompareTitlesItsUnitColumnsWithTheTranslation) {
  const std::string names = (DemoDir() / "names-en.tsv").string();
  ASSERT_TRUE(fs::exists(names));
  const TJson units = ToolJson(DemoDir().string(), {"--names", names, "compare", "0", "1", "--category", "1"})["units"];
  const std::string expected0 = units[0]["name"].get<std::string>() + " / " + units[0]["translated_name"].get<std::string>();
  const std::string expected1 = units[1]["name"].get<std::string>() + " / " + units[1]["translated_name"].get<std::string>();
  for (const char* format : {"text", "csv"}) {
    SCOPED_TRACE(format);
    const TProgramResult result = RunTool(
        {"--game-dir", DemoDir().string(), "--names", names, "--format", format, "compare", "0", "1", "--category", "1"});
    ASSERT_EQ(result.ExitStatus, 0) << result.Err;
    const std::string header = SplitLines(result.Out).at(0);
    EXPECT_NE(header.find(expected0), std::string::npos) << header;
    EXPECT_NE(header.find(expected1), std::string::npos) << header;
  }
  // Without the overlay the titles are the game's names alone.
  const TProgramResult plain = RunTool({"--game-dir", DemoDir().string(), "compare", "0", "1", "--category", "1"});
  EXPECT_EQ(SplitLines(plain.Out).at(0).find(" / "), std::string::npos);
}

TEST(ZarnToolQueryEdges, AnEmptySpriteEntryIsSaidToBeEmptyAndCountsAreInWords) {
  const TTempDir work;
  WriteBytes(work / "icons.dat",
             BuildArchive({{"ITEM-001.XPF", {}}, {"ITEM-002.XPF", SolidSprite(4, 4, {FrameColour(0)})}}));
  const TProgramResult empty = RunTool({"sprite", work / "icons.dat", "ITEM-001", "-o", work / "out.png"});
  EXPECT_EQ(empty.ExitStatus, 1);
  EXPECT_EQ(empty.Err, "zarntool: ITEM-001.XPF in " + (work / "icons.dat") + " has size 0: it holds no sprite\n");
  const TProgramResult none = RunTool({"sprite", work / "icons.dat", "ITEM-003", "-o", work / "out.png"});
  EXPECT_NE(none.Err.find("no entry ITEM-003"), std::string::npos) << none.Err;
  const TProgramResult frame = RunTool({"sprite", work / "icons.dat", "ITEM-002", "--frame", "1", "-o", work / "out.png"});
  EXPECT_EQ(frame.ExitStatus, 1);
  EXPECT_NE(frame.Err.find("(1 frame)"), std::string::npos) << frame.Err;
  // A name overlay's bad item key says "an item".
  const std::string overlay = work.Write("bad.tsv", {'k', 'i', 'n', 'd', '\t', 'k', 'e', 'y', '\t', 's', 'o', 'u', 'r', 'c', 'e',
                                                     '\t', 't', 'e', 'x', 't', '\n', 'i', 't', 'e', 'm', '\t', 'x', '\t',
                                                     'a', '\t', 'b', '\n'});
  const TProgramResult names = RunTool({"--game-dir", DemoDir().string(), "names", "check", overlay});
  EXPECT_NE(names.Err.find("for an item"), std::string::npos) << names.Err;
}

}  // namespace
