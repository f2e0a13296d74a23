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

#include "catalogue/ItemPairing.h"
#include "support/TempDir.h"
#include "tools/demo/DiffCases.h"
#include "zarntool/ToolTestSupport.h"

namespace {

namespace fs = std::filesystem;

std::string Overlay() { return (DemoDir() / "names-en.tsv").string(); }

std::string OverlayText(const fs::path& Path) {
  std::ifstream in(Path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The counts of a names check by "kind/category" (category "-" for null).
std::map<std::string, std::vector<int>> Counts(const TJson& Check) {
  std::map<std::string, std::vector<int>> counts;
  for (const TJson& row : Check["counts"])
    counts[row["kind"].get<std::string>() + "/" + (row["category"].is_null() ? "-" : row["category"].get<std::string>())] =
        {row["translated"].get<int>(), row["missing"].get<int>(), row["stale"].get<int>()};
  return counts;
}

int Total(const std::map<std::string, std::vector<int>>& Counts, std::size_t Column) {
  int total = 0;
  for (const auto& [key, row] : Counts) total += row[Column];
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
  // The same key is missing under its new name and stale under its old one: the record is still
  // there, but a translation counts only while its source name matches.
  EXPECT_EQ(check["missing"][0]["key"], check["stale"][0]["key"]);
}

TEST(ZarnToolNames, TheTemplateListsEveryNameAndReadsBackEmpty) {
  const TProgramResult result = RunTool({"--game-dir", DemoDir().string(), "names", "template"});
  ASSERT_EQ(result.ExitStatus, 0) << result.Err;
  EXPECT_TRUE(result.Out.starts_with("kind\tkey\tsource\ttext\nunit\t0\t"));
  const TTempDir work;
  const fs::path file = fs::path(work.Path()) / "template.tsv";
  // The stream is a temporary, so it closes at the end of this statement and the file is complete
  // before the tool reads it.
  std::ofstream(file, std::ios::binary) << result.Out;
  const auto counts = Counts(ToolJson(DemoDir().string(), {"names", "check", file.string()}));
  // A template line with its text column empty counts as not translated, so an unfilled template
  // is a valid overlay that translates nothing.
  EXPECT_EQ(Total(counts, 0), 0);
  // Every name of the demo overlay is a line of the template, in the same order.
  std::istringstream overlay(OverlayText(Overlay()));
  std::string expected;
  // Comment lines are skipped and the others are cut after their last tab, which empties the text
  // column: "unit\t0\tA\tB" becomes "unit\t0\tA\t".
  for (std::string line; std::getline(overlay, line);)
    if (!line.starts_with("#")) expected += line.substr(0, line.rfind('\t') + 1) + '\n';
  // The cut also took the word "text" off the header, so the first line is replaced by the full
  // header before comparing.
  EXPECT_EQ(result.Out, expected.replace(0, expected.find('\n') + 1, "kind\tkey\tsource\ttext\n"));
}

TEST(ZarnToolNames, AMalformedOverlayIsRefusedByLine) {
  const TTempDir work;
  const fs::path file = fs::path(work.Path()) / "bad.tsv";
  std::ofstream(file, std::ios::binary) << "kind\tkey\tsource\ttext\nunit\t0\tヒューマノイド\tHumanoid\nitem\tx\tA\tB\n";
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"names", "check", file.string()},
        std::vector<std::string>{"--names", file.string(), "items"}}) {
    // The game folder goes first because the second case starts with a global option, --names,
    // which stands before its command.
    std::vector<std::string> all = {"--game-dir", DemoDir().string()};
    all.insert(all.end(), args.begin(), args.end());
    const TProgramResult result = RunTool(all);
    EXPECT_EQ(result.ExitStatus, 1) << args.back();
    EXPECT_NE(result.Err.find("bad.tsv: line 3: bad key \"x\""), std::string::npos) << result.Err;
    // The good second line must not lead to partial output: the overlay is refused before anything
    // reaches standard output.
    EXPECT_EQ(result.Out, "");
  }
}

}  // namespace

namespace {

TEST(ZarnToolNames, ItemsAndUnitsGainTheirTranslatedNamesAndFindMatchesEither) {
  const TTempDir work;
  const fs::path file = fs::path(work.Path()) / "two.tsv";
  // The runs without an overlay come first, as they supply the source names for the overlay lines
  // and the records to compare with afterwards.
  const TJson plainItems = ToolJson(DemoDir().string(), {"items"});
  const TJson plainUnits = ToolJson(DemoDir().string(), {"units"});
  std::ofstream(file, std::ios::binary) << "kind\tkey\tsource\ttext\n"
                                        << "item\t1\t" << plainItems[1]["name"].get<std::string>() << "\tZyxwv Legs\n"
                                        << "unit\t2\t" << plainUnits[2]["name"].get<std::string>() << "\tQwert\n";
  const TJson items = ToolJson(DemoDir().string(), {"--names", file.string(), "items"});
  const TJson units = ToolJson(DemoDir().string(), {"--names", file.string(), "units"});
  ASSERT_EQ(items.size(), plainItems.size());
  EXPECT_EQ(items[1]["translated_name"], "Zyxwv Legs");
  // A record without a line in the overlay still has the member, as null, so a reader finds the
  // same members in every record once --names is given.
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
  // Upper-case letters that make up just part of "Zyxwv Legs" find it, so the match ignores case
  // and accepts a part of the name.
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
  // The column is looked up by its title, so the test does not depend on where the translated name
  // stands among the others.
  const auto column = std::find(csv[0].begin(), csv[0].end(), "unit_translated_name");
  ASSERT_NE(column, csv[0].end());
  // Without this flag the test would pass with nothing compared if no row had the index 2.
  bool seen = false;
  for (const auto& row : csv)
    if (row[0] == "2") {
      EXPECT_EQ(row[static_cast<std::size_t>(column - csv[0].begin())], "Qwert");
      seen = true;
    }
  EXPECT_TRUE(seen);
}

}  // namespace

namespace {

// The demo overlay's text per kind and source ("item\tレーザー" -> "Laser").
std::map<std::string, std::string> TextsBySource() {
  std::map<std::string, std::string> texts;
  std::istringstream lines(OverlayText(Overlay()));
  for (std::string line; std::getline(lines, line);) {
    const std::size_t kindEnd = line.find('\t'), keyEnd = line.find('\t', kindEnd + 1), sourceEnd = line.rfind('\t');
    if (line.starts_with("#") || kindEnd == std::string::npos || sourceEnd <= keyEnd) continue;
    texts[line.substr(0, kindEnd) + "\t" + line.substr(keyEnd + 1, sourceEnd - keyEnd - 1)] = line.substr(sourceEnd + 1);
  }
  return texts;
}

// A file translated in part, made for the demo's indexes, on the installs
// where records were inserted and reordered: every line finds a record of
// its name, the one nearest its key where the name stands more often.
TEST(ZarnToolNames, APartlyTranslatedFileAppliesAfterInsertionsAndReorderings) {
  const TTempDir work;
  const fs::path partial = fs::path(work.Path()) / "partial.tsv";
  const fs::path one = fs::path(work.Path()) / "one.tsv";
  {
    std::istringstream lines(OverlayText(Overlay()));
    std::ofstream out(partial, std::ios::binary);
    int itemLine = 0;
    for (std::string line; std::getline(lines, line);)
      if (!line.starts_with("item\t") || itemLine++ % 3 == 0) out << line << '\n';
    std::ofstream(one, std::ios::binary) << "kind\tkey\tsource\ttext\nitem\t38\tプラズマキャノン\tPlasma Cannon\n";
  }
  const TJson demoItems = ToolJson(DemoDir().string(), {"items"});
  ASSERT_EQ(demoItems[38]["name"], "プラズマキャノン");
  ASSERT_EQ(demoItems[89]["name"], "プラズマキャノン");
  const std::map<std::string, std::string> texts = TextsBySource();
  const std::size_t kept = (demoItems.size() + 2) / 3;  // every third item line, the first included
  for (const char* name : {"inserted", "reordered"}) {
    SCOPED_TRACE(name);
    const std::string dir = DiffCaseDir(name).string();
    const TJson check = ToolJson(dir, {"names", "check", partial.string()});
    EXPECT_TRUE(check["stale"].empty()) << check["stale"].dump();
    EXPECT_TRUE(check["duplicate"].empty());
    const TJson items = ToolJson(dir, {"--names", partial.string(), "items"});
    std::size_t translated = 0;
    for (const TJson& item : items) {
      if (item["translated_name"].is_null()) continue;
      ++translated;
      EXPECT_EQ(item["translated_name"], texts.at("item\t" + item["name"].get<std::string>())) << item["index"];
    }
    EXPECT_EQ(translated, kept);

    // The one line of the report: the plasma cannon of the lower index, wherever it now stands.
    EXPECT_TRUE(ToolJson(dir, {"names", "check", one.string()})["stale"].empty());
    std::vector<int> plasma, got;
    for (const TJson& item : ToolJson(dir, {"--names", one.string(), "items"})) {
      if (item["name"] == "プラズマキャノン") plasma.push_back(item["index"].get<int>());
      if (!item["translated_name"].is_null()) got.push_back(item["index"].get<int>());
    }
    ASSERT_EQ(plasma.size(), 2u);
    const int nearest = std::abs(plasma[0] - 38) <= std::abs(plasma[1] - 38) ? plasma[0] : plasma[1];
    EXPECT_EQ(got, std::vector<int>{nearest});
  }
  EXPECT_EQ(ToolJson(DiffCaseDir("inserted").string(), {"--names", one.string(), "items"})[39]["translated_name"],
            "Plasma Cannon");
}

// names update on every case of the table: each item line, a text of its
// own, moves to the record the diff pairs with its old one; every other
// line, comments and all, stays byte for byte; what has no place is named.
TEST(ZarnToolNames, UpdateMovesEveryLineToItsPairedRecordOnEveryCase) {
  const TTempDir work;
  const fs::path file = fs::path(work.Path()) / "own.tsv";
  const TLoadedCatalogue demo = LoadCatalogueOf(DemoDir());
  const TJson demoItems = ToolJson(DemoDir().string(), {"items"});
  const TJson demoUnits = ToolJson(DemoDir().string(), {"units"});
  {
    std::ofstream out(file, std::ios::binary);
    out << "\xEF\xBB\xBFkind\tkey\tsource\ttext\r\n# by hand\r\n\r\n";
    out << "unit\t2\t" << demoUnits[2]["name"].get<std::string>() << "\tQwert\r\n";
    for (std::size_t i = 0; i < demoItems.size(); ++i) {
      out << "item\t" << i << '\t' << demoItems[i]["name"].get<std::string>() << "\tT" << i << "\n";
      if (i == 5) out << "# a comment among the items\n";
    }
    out << "item\t7\t" << demoItems[7]["name"].get<std::string>() << "\t\n";  // not translated yet
    out << "command\t28\tO 降下\tO Drop\n";
  }
  const std::string before = OverlayText(file);
  // Each line without its key.
  const auto withoutKeys = [](const std::string& Text) {
    std::vector<std::string> lines;
    std::istringstream in(Text);
    for (std::string line; std::getline(in, line);) {
      const std::size_t kindEnd = line.find('\t');
      lines.push_back(line.starts_with("item\t") ? line.substr(0, kindEnd) + line.substr(line.find('\t', kindEnd + 1)) : line);
    }
    return lines;
  };
  for (const TDemoDiffCase& change : DemoDiffCases()) {
    SCOPED_TRACE(change.Name);
    const fs::path dir = DiffCaseDir(change.Name);
    const fs::path updated = fs::path(work.Path()) / (std::string(change.Name) + ".tsv");
    const TProgramResult run =
        RunTool({"--game-dir", dir.string(), "names", "update", file.string(), "--against", DemoDir().string(), "-o", updated.string()});
    ASSERT_EQ(run.ExitStatus, 0) << run.Err;
    EXPECT_EQ(run.Out, "");
    const std::string after = OverlayText(updated);
    EXPECT_EQ(withoutKeys(after), withoutKeys(before));

    const TLoadedCatalogue now = LoadCatalogueOf(dir);
    const TKeyPairing pairing = PairItems(demo.Items, now.Items);
    const TJson items = ToolJson(dir.string(), {"--names", updated.string(), "items"});
    const TJson check = ToolJson(dir.string(), {"names", "check", updated.string()});
    std::size_t renamed = 0;
    for (std::size_t i = 0; i < demoItems.size(); ++i) {
      if (!pairing.NewOf[i]) continue;
      const TJson& item = items[*pairing.NewOf[i]];
      if (item["name"] != demoItems[i]["name"]) {
        ++renamed;  // its line is stale now, and named
        EXPECT_NE(run.Err.find(": item " + std::to_string(*pairing.NewOf[i]) + " \"" + demoItems[i]["name"].get<std::string>() +
                               "\": no such name in this install; kept as a stale line"),
                  std::string::npos)
            << run.Err;
        continue;
      }
      EXPECT_EQ(item["translated_name"], "T" + std::to_string(i)) << "old " << i << ", new " << *pairing.NewOf[i];
    }
    EXPECT_EQ(check["stale"].size(), renamed);
    EXPECT_EQ(renamed, std::string(change.Name) == "renamed" ? 1u : 0u);
    EXPECT_TRUE(check["duplicate"].empty());
    EXPECT_NE(run.Err.find(std::to_string(renamed) + (renamed == 1 ? " stale line kept" : " stale lines kept")), std::string::npos)
        << run.Err;
    // The items without a translation are the ones check calls missing.
    const auto untranslated = std::count_if(items.begin(), items.end(), [](const TJson& I) { return I["translated_name"].is_null(); });
    EXPECT_EQ(untranslated, std::count_if(check["missing"].begin(), check["missing"].end(),
                                          [](const TJson& m) { return m["kind"] == "item"; }));
  }
  // In place: FILE may be NEW_FILE.
  const fs::path inPlace = fs::path(work.Path()) / "in-place.tsv";
  fs::copy_file(file, inPlace);
  ASSERT_EQ(RunTool({"--game-dir", DiffCaseDir("inserted").string(), "names", "update", inPlace.string(), "--against",
                     DemoDir().string(), "-o", inPlace.string()})
                .ExitStatus,
            0);
  EXPECT_EQ(OverlayText(inPlace), OverlayText(fs::path(work.Path()) / "inserted.tsv"));
  // The old install is where FILE came from: a folder that is not there is refused.
  const TProgramResult missing = RunTool({"--game-dir", DemoDir().string(), "names", "update", file.string(), "--against",
                                          (fs::path(work.Path()) / "none").string(), "-o", (fs::path(work.Path()) / "x.tsv").string()});
  EXPECT_EQ(missing.ExitStatus, 1);
  EXPECT_FALSE(fs::exists(fs::path(work.Path()) / "x.tsv"));
}

// The captions of the command table translated line by line in zarntool's
// outputs and the site's data.
TEST(ZarnToolNames, CommandCaptionsAreTranslatedLineByLine) {
  const std::map<std::string, std::string> texts = TextsBySource();
  const TJson plain = ToolJson(DemoDir().string(), {"commands"});
  const TJson commands = ToolJson(DemoDir().string(), {"--names", Overlay(), "commands"});
  ASSERT_EQ(commands.size(), 256u);
  int lines = 0;
  for (std::size_t slot = 0; slot < commands.size(); ++slot) {
    EXPECT_FALSE(plain[slot].contains("translated_name"));
    const TJson& caption = commands[slot]["caption"];
    const TJson& translated = commands[slot]["translated_name"];
    ASSERT_EQ(translated.size(), caption.size()) << slot;
    for (std::size_t line = 0; line < caption.size(); ++line) {
      const auto text = texts.find("command\t" + caption[line].get<std::string>());
      if (caption[line] == "") {
        EXPECT_TRUE(translated[line].is_null());
        continue;
      }
      ASSERT_NE(text, texts.end()) << caption[line];
      EXPECT_EQ(translated[line], text->second);
      ++lines;
    }
  }
  EXPECT_EQ(lines, Counts(ToolJson(DemoDir().string(), {"names", "check", Overlay()})).at("command/-")[0]);
  EXPECT_EQ(commands[28]["caption"], (TJson{"I 搭載", "O 降下"}));
  EXPECT_EQ(commands[28]["translated_name"], (TJson{"I Board", "O Drop"}));
  const TProgramResult text = RunTool({"--game-dir", DemoDir().string(), "--names", Overlay(), "commands"});
  EXPECT_NE(text.Out.find("I Board / O Drop"), std::string::npos) << text.Out;

  // The site: each Misc row's caption with its translation, by column.
  const TTempDir work;
  const fs::path site = fs::path(work.Path()) / "site";
  ASSERT_EQ(RunTool({"--game-dir", DemoDir().string(), "--names", Overlay(), "site", site.string()}).ExitStatus, 0);
  const std::string script = OverlayText(site / "data.js");
  const TJson data = TJson::parse(script.substr(script.find('{'), script.rfind('}') - script.find('{') + 1));
  const TJson& misc = data["categories"][6];
  const auto column = static_cast<std::size_t>(
      std::find(misc["titles"].begin(), misc["titles"].end(), "Icon") - misc["titles"].begin());
  int captions = 0;
  for (const auto& [item, row] : misc["rows"].items()) {
    if (item == "-1" || row["cells"][column].empty()) continue;
    ASSERT_TRUE(row.contains("caption")) << item;
    EXPECT_EQ(row["caption"]["column"], column);
    const TJson& shown = row["cells"][column];
    for (std::size_t line = 0; line < shown.size(); ++line)
      EXPECT_EQ(row["caption"]["lines"][line], texts.at("command\t" + shown[line].get<std::string>()));
    ++captions;
  }
  EXPECT_GT(captions, 10);
}

}  // namespace
