// SPDX-License-Identifier: GPL-3.0-or-later
// zarntool's name overlay: the template, the coverage of the demo's own
// English overlay (complete) and of copies of it (trimmed, from before the
// demo's patch, malformed), and the translated names in the outputs.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "support/TempDir.h"
#include "zarntool/ToolTestSupport.h"

namespace {

namespace fs = std::filesystem;

std::string Overlay() { return (DemoDir() / "names-en.tsv").string(); }

std::string OverlayText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The counts of a names check by "kind/category" (category "-" for null).
std::map<std::string, std::vector<int>> Counts(const TJson& check) {
  std::map<std::string, std::vector<int>> counts;
  for (const TJson& row : check["counts"])
    counts[row["kind"].get<std::string>() + "/" + (row["category"].is_null() ? "-" : row["category"].get<std::string>())] =
        {row["translated"].get<int>(), row["missing"].get<int>(), row["stale"].get<int>()};
  return counts;
}

int Total(const std::map<std::string, std::vector<int>>& counts, std::size_t column) {
  int total = 0;
  for (const auto& [key, row] : counts) total += row[column];
  return total;
}

TEST(ZarnToolNames, TheDemoOverlayIsCompleteAndATrimmedCopyIsCountedByCategory) {
  const TJson complete = ToolJson(DemoDir().string(), {"names", "check", Overlay()});
  const auto counts = Counts(complete);
  ASSERT_EQ(counts.size(), 10u);  // units, seven categories and the unmounted items, commands
  EXPECT_EQ(counts.at("unit/-"), (std::vector<int>{45, 0, 0}));
  EXPECT_EQ(Total(counts, 1), 0) << complete.dump();
  EXPECT_EQ(Total(counts, 2), 0);
  EXPECT_EQ(Total(counts, 0), 45 + static_cast<int>(LoadCatalogueOf(DemoDir()).Items.size()) + counts.at("command/-")[0]);
  EXPECT_TRUE(complete["missing"].empty());
  EXPECT_TRUE(complete["stale"].empty());

  // The copy without its weapon lines and with one line of another name.
  const TTempDir work;
  const fs::path trimmed = fs::path(work.Path()) / "trimmed.tsv";
  std::istringstream lines(OverlayText(Overlay()));
  std::ofstream out(trimmed, std::ios::binary);
  const TJson items = ToolJson(DemoDir().string(), {"items"});
  int weapons = 0;
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("item\t")) {
      const std::size_t key = std::stoul(line.substr(5));
      if (items[key]["category"] == "weapon") {
        ++weapons;
        continue;
      }
    }
    out << line << '\n';
  }
  // A stale line whose source holds an escaped tab, and a second line for unit 3.
  out << "item\t99999\tもう\\tない\tGone\n";
  out << "unit\t3\t" << ToolJson(DemoDir().string(), {"units"})[3]["name"].get<std::string>() << "\tThird again\n";
  out.close();
  ASSERT_GT(weapons, 0);
  const TJson check = ToolJson(DemoDir().string(), {"names", "check", trimmed.string()});
  const std::string trimmedText = OverlayText(trimmed);
  const auto lastLine = std::count(trimmedText.begin(), trimmedText.end(), '\n');
  const auto unitLine = std::count(trimmedText.begin(), trimmedText.begin() + static_cast<std::ptrdiff_t>(trimmedText.find("\nunit\t3\t")), '\n') + 2;
  const auto trimmedCounts = Counts(check);
  EXPECT_EQ(trimmedCounts.at("item/weapon"), (std::vector<int>{0, weapons, 0}));
  EXPECT_EQ(trimmedCounts.at("unit/-"), (std::vector<int>{45, 0, 0}));  // a duplicate is no stale line
  EXPECT_EQ(trimmedCounts.at("item/-"), (std::vector<int>{counts.at("item/-")[0], 0, 1}));
  EXPECT_EQ(trimmedCounts.at("item/engine"), counts.at("item/engine"));
  ASSERT_EQ(check["missing"].size(), static_cast<std::size_t>(weapons));
  EXPECT_EQ(check["missing"][0]["kind"], "item");
  ASSERT_EQ(check["stale"].size(), 1u);
  EXPECT_EQ(check["stale"][0], (TJson{{"kind", "item"}, {"key", 99999}, {"source", "もう\tない"}, {"text", "Gone"},
                                      {"line", lastLine - 1}}));
  EXPECT_EQ(check["duplicate"], (TJson::array({{{"kind", "unit"}, {"key", 3}, {"lines", {unitLine, lastLine}}}})));
  // The first line is the one used.
  EXPECT_EQ(ToolJson(DemoDir().string(), {"--names", trimmed.string(), "units"})[3]["translated_name"],
            ToolJson(DemoDir().string(), {"--names", Overlay(), "units"})[3]["translated_name"]);

  // Text and CSV say the same: the counts, then the missing, stale and
  // duplicate lines, the fields escaped as the file writes them.
  const TProgramResult csv = RunTool({"--game-dir", DemoDir().string(), "--format", "csv", "names", "check", trimmed.string()});
  ASSERT_EQ(csv.ExitStatus, 0) << csv.Err;
  const auto rows = ParseCsv(csv.Out);
  ASSERT_EQ(rows.size(), 1 + 10 + static_cast<std::size_t>(weapons) + 2);
  EXPECT_EQ(rows[rows.size() - 2], (std::vector<std::string>{"stale", "item", "", "", "", "", "99999", "もう\\tない", "Gone",
                                                             std::to_string(lastLine - 1), ""}));
  EXPECT_EQ(rows.back(), (std::vector<std::string>{"duplicate", "unit", "", "", "", "", "3", "", "", "",
                                                   std::to_string(unitLine) + " " + std::to_string(lastLine)}));
  const TProgramResult text = RunTool({"--game-dir", DemoDir().string(), "names", "check", trimmed.string()});
  EXPECT_NE(text.Out.find("もう\\tない  Gone"), std::string::npos) << text.Out;
}

TEST(ZarnToolNames, TheOverlayOfBeforeThePatchFollowsItsRecordsAndListsTheRenamedOne) {
  // The patched demo renames one engine and adds an item at the end.
  const TJson check = ToolJson(PatchedDemoDir().string(), {"names", "check", (PatchedDemoDir() / "names-en.tsv").string()});
  ASSERT_EQ(check["stale"].size(), 1u);
  EXPECT_EQ(check["stale"][0]["kind"], "item");
  ASSERT_EQ(check["missing"].size(), 2u);  // the renamed and the added item
  EXPECT_EQ(check["missing"][0]["key"], check["stale"][0]["key"]);
}

TEST(ZarnToolNames, TheTemplateListsEveryNameAndReadsBackEmpty) {
  const TProgramResult result = RunTool({"--game-dir", DemoDir().string(), "names", "template"});
  ASSERT_EQ(result.ExitStatus, 0) << result.Err;
  EXPECT_TRUE(result.Out.starts_with("kind\tkey\tsource\ttext\nunit\t0\t"));
  const TTempDir work;
  const fs::path file = fs::path(work.Path()) / "template.tsv";
  std::ofstream(file, std::ios::binary) << result.Out;
  const auto counts = Counts(ToolJson(DemoDir().string(), {"names", "check", file.string()}));
  EXPECT_EQ(Total(counts, 0), 0);
  // Every name of the demo overlay is a line of the template, in the same order.
  std::istringstream overlay(OverlayText(Overlay()));
  std::string expected;
  for (std::string line; std::getline(overlay, line);)
    if (!line.starts_with("#")) expected += line.substr(0, line.rfind('\t') + 1) + '\n';
  EXPECT_EQ(result.Out, expected.replace(0, expected.find('\n') + 1, "kind\tkey\tsource\ttext\n"));
}

TEST(ZarnToolNames, AMalformedOverlayIsRefusedByLine) {
  const TTempDir work;
  const fs::path file = fs::path(work.Path()) / "bad.tsv";
  std::ofstream(file, std::ios::binary) << "kind\tkey\tsource\ttext\nunit\t0\tヒューマノイド\tHumanoid\nitem\tx\tA\tB\n";
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"names", "check", file.string()},
        std::vector<std::string>{"--names", file.string(), "items"}}) {
    std::vector<std::string> all = {"--game-dir", DemoDir().string()};
    all.insert(all.end(), args.begin(), args.end());
    const TProgramResult result = RunTool(all);
    EXPECT_EQ(result.ExitStatus, 1) << args.back();
    EXPECT_NE(result.Err.find("bad.tsv: line 3: bad key \"x\""), std::string::npos) << result.Err;
    EXPECT_EQ(result.Out, "");
  }
}

}  // namespace

namespace {

TEST(ZarnToolNames, ItemsAndUnitsGainTheirTranslatedNamesAndFindMatchesEither) {
  const TTempDir work;
  const fs::path file = fs::path(work.Path()) / "two.tsv";
  const TJson plainItems = ToolJson(DemoDir().string(), {"items"});
  const TJson plainUnits = ToolJson(DemoDir().string(), {"units"});
  std::ofstream(file, std::ios::binary) << "kind\tkey\tsource\ttext\n"
                                        << "item\t1\t" << plainItems[1]["name"].get<std::string>() << "\tZyxwv Legs\n"
                                        << "unit\t2\t" << plainUnits[2]["name"].get<std::string>() << "\tQwert\n";
  const TJson items = ToolJson(DemoDir().string(), {"--names", file.string(), "items"});
  const TJson units = ToolJson(DemoDir().string(), {"--names", file.string(), "units"});
  ASSERT_EQ(items.size(), plainItems.size());
  EXPECT_EQ(items[1]["translated_name"], "Zyxwv Legs");
  EXPECT_TRUE(items[0]["translated_name"].is_null());
  EXPECT_EQ(units[2]["translated_name"], "Qwert");
  EXPECT_TRUE(units[3]["translated_name"].is_null());
  // Without --names the records are as they were.
  EXPECT_FALSE(plainItems[1].contains("translated_name"));
  EXPECT_FALSE(plainUnits[2].contains("translated_name"));
  // Everything else is the same.
  TJson stripped = items[1];
  stripped.erase("translated_name");
  EXPECT_EQ(stripped, plainItems[1]);

  // mounts: the translation is found, folded, as the game's name is; and the
  // game's name still is.
  const TJson byTranslation = ToolJson(DemoDir().string(), {"--names", file.string(), "mounts", "ZYXWV"});
  ASSERT_EQ(byTranslation.size(), 1u);
  EXPECT_EQ(byTranslation[0]["item"]["index"], 1);
  const TJson byName = ToolJson(DemoDir().string(), {"--names", file.string(), "mounts", plainItems[1]["name"].get<std::string>()});
  EXPECT_EQ(byName[0]["item"]["index"], 1);
  EXPECT_EQ(RunTool({"--game-dir", DemoDir().string(), "mounts", "ZYXWV"}).ExitStatus, 1) << "no match without the overlay";

  // Text and CSV show both names.
  const TProgramResult text = RunTool({"--game-dir", DemoDir().string(), "--names", file.string(), "items"});
  EXPECT_NE(text.Out.find("Translation"), std::string::npos);
  EXPECT_NE(text.Out.find("Zyxwv Legs"), std::string::npos);
  const auto csv = ParseCsv(RunTool({"--game-dir", DemoDir().string(), "--names", file.string(), "--format", "csv", "units"}).Out);
  ASSERT_GT(csv.size(), 1u);
  const auto column = std::find(csv[0].begin(), csv[0].end(), "unit_translated_name");
  ASSERT_NE(column, csv[0].end());
  bool seen = false;
  for (const auto& row : csv)
    if (row[0] == "2") {
      EXPECT_EQ(row[static_cast<std::size_t>(column - csv[0].begin())], "Qwert");
      seen = true;
    }
  EXPECT_TRUE(seen);
}

}  // namespace
