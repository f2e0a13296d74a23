// SPDX-License-Identifier: GPL-3.0-or-later
// The output formats' edge cases, the game found as the viewer finds it, and
// the exit statuses of failures.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "catalogue/GameCatalogue.h"
#include "data/ZarnStream.h"
#include "support/GameFixture.h"
#include "tools/writers/ItemFileWriter.h"
#include "zarntool/ToolTestSupport.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* Replacement = "\xEF\xBF\xBD";  // U+FFFD in UTF-8
constexpr const char* Bom = "\xEF\xBB\xBF";

// A name a spreadsheet must get back whole, and one holding a byte that code page 932 does not know.
const std::string AwkwardName = "Gun, \"Mk.II\"\r\nspare";
const std::string UnconvertibleName = std::string("A\xA0") + "B";  // 0xA0 is no character of code page 932

TGameFixture AwkwardGame() {
  TGameFixture game;
  TItemInfo first;
  first.Name = AwkwardName;
  first.ItemCode = 4001;
  TItemInfo second;
  second.Name = UnconvertibleName;
  second.ItemCode = 1001;
  game.Items = {first, second};
  game.Write();
  return game;
}

std::string NameColumnOf(const std::vector<std::vector<std::string>>& Records, std::size_t Row) {
  const auto& header = Records.at(0);
  const auto at = std::find(header.begin(), header.end(), "Name") - header.begin();
  return Records.at(Row).at(static_cast<std::size_t>(at));
}

}  // namespace

TEST(ZarnToolFormats, CsvQuotesWhatNeedsQuotingAndMarksUnconvertibleBytes) {
  const TGameFixture game = AwkwardGame();
  const TProgramResult plain = RunTool({"--game-dir", game.Temp.Path(), "--format", "csv", "items"});
  ASSERT_EQ(plain.ExitStatus, 0) << plain.Err;
  EXPECT_NE(plain.Out.find("\"Gun, \"\"Mk.II\"\"\r\nspare\""), std::string::npos) << plain.Out;
  EXPECT_EQ(plain.Out.rfind(Bom, 0), std::string::npos);
  const auto records = ParseCsv(plain.Out);
  ASSERT_EQ(records.size(), 3u);
  for (const auto& record : records) EXPECT_EQ(record.size(), records[0].size());
  EXPECT_EQ(NameColumnOf(records, 1), AwkwardName);
  EXPECT_EQ(NameColumnOf(records, 2), std::string("A") + Replacement + "B");

  const TProgramResult withBom = RunTool({"--game-dir", game.Temp.Path(), "--format", "csv", "--bom", "items"});
  ASSERT_EQ(withBom.ExitStatus, 0) << withBom.Err;
  EXPECT_EQ(withBom.Out, Bom + plain.Out);
}

TEST(ZarnToolFormats, JsonAndTextCarryUnconvertibleBytesAsReplacementCharacters) {
  const TGameFixture game = AwkwardGame();
  const TJson items = ToolJson(game.Temp.Path(), {"items"});
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0]["name"], AwkwardName);
  EXPECT_EQ(items[1]["name"], std::string("A") + Replacement + "B");

  const TProgramResult text = RunTool({"--game-dir", game.Temp.Path(), "items"});
  ASSERT_EQ(text.ExitStatus, 0) << text.Err;
  const auto lines = SplitLines(text.Out);
  // The two records are of two categories: a block each, its header first, a blank line between.
  ASSERT_EQ(lines.size(), 5u) << "one line per record, the header first: " << text.Out;
  EXPECT_EQ(lines[2], "");
  EXPECT_NE(lines[4].find(std::string("A") + Replacement + "B"), std::string::npos);
  // Columns line up: the name column starts at the same place in every line of a block.
  EXPECT_EQ(lines[1].find("Gun"), lines[0].find("Name"));
  EXPECT_EQ(lines[4].find("A"), lines[3].find("Name"));
}

// The game found as the viewer finds it: the option, the settings file next
// to the program, the registry of the Wine prefix.
TEST(ZarnToolLocator, TheGameIsFoundWhereTheViewerFindsIt) {
  TGameFixture game;
  AddStandardSprites(game);
  game.Write();
  const TTempDir programDir, settingsProgramDir, emptyHome, prefix;
  // Copies of the tool, so that a settings file beside one cannot touch the other runs.
  const std::string bare = programDir / "zarntool", besideSettings = settingsProgramDir / "zarntool";
  fs::copy_file(ZARN_TOOL, bare);
  fs::copy_file(ZARN_TOOL, besideSettings);
  std::ofstream(settingsProgramDir / "ZarnV2.ini") << "[Path]\nZarnDir=" << game.Temp.Path() << "\n";
  std::ofstream(prefix / "system.reg") << "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n"
                                       << "[Software\\\\Orvane\\\\Zarn] 1700000000\n\"Path\"=\"" << game.Temp.Path()
                                       << "\"\n";
  struct TCase {
    const char* What;
    std::string Program;
    std::vector<std::string> Args;
    std::string Prefix;
    const char* FoundBy;
    std::string FoundIn;  // what the text names: the option, the settings file, the registry key
  } cases[] = {
      {"option", bare, {"--game-dir", game.Temp.Path()}, emptyHome.Path(), "option", "--game-dir"},
      {"settings file", besideSettings, {}, prefix.Path(), "settings", settingsProgramDir / "ZarnV2.ini"},
      {"registry", bare, {}, prefix.Path(), "registry", "HKLM\\SOFTWARE\\Orvane\\Zarn"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    std::vector<std::string> args = c.Args;
    args.insert(args.end(), {"--format", "json", "info"});
    const TProgramResult result =
        RunProgramAndWait(c.Program, args, {{"WINEPREFIX", c.Prefix}, {"HOME", emptyHome.Path()}});
    ASSERT_EQ(result.ExitStatus, 0) << result.Err;
    const TJson info = TJson::parse(result.Out);
    EXPECT_EQ(info["found_by"], c.FoundBy);
    EXPECT_EQ(info["game_dir"], game.Dir());
    args.erase(args.end() - 3, args.end() - 1);  // the text format
    const TProgramResult text = RunProgramAndWait(c.Program, args, {{"WINEPREFIX", c.Prefix}, {"HOME", emptyHome.Path()}});
    EXPECT_NE(text.Out.find("found_in    " + c.FoundIn + "\n"), std::string::npos) << text.Out;
  }
  // No game: the viewer's words, where the tool looked, and what to try.
  const TProgramResult none =
      RunProgramAndWait(bare, {"items"}, {{"WINEPREFIX", emptyHome.Path()}, {"HOME", emptyHome.Path()}});
  EXPECT_EQ(none.ExitStatus, 1);
  EXPECT_EQ(none.Err.rfind(std::string("zarntool: ") + MessageNoInstallDir + " \u2014 ", 0), 0u) << none.Err;
  for (const std::string& named : {programDir / "ZarnV2.ini", emptyHome.Path(), std::string("--game-dir DIR"),
                                   std::string("--demo")})
    EXPECT_NE(none.Err.find(named), std::string::npos) << named << "\n" << none.Err;
  EXPECT_EQ(SplitLines(none.Err).size(), 1u) << none.Err;
}

// Every failure is one line on standard error and its exit status; a damaged
// file is a failure like any other, never a crash or a hang.
TEST(ZarnToolExit, FailuresAndMalformedCommandLines) {
  TGameFixture game;
  AddStandardSprites(game);
  TItemInfo item;
  item.ItemCode = 1001;
  item.IconNo = 1;
  game.Items = {item};
  // A sprite whose header claims far more pixels than any bitmap may have.
  TBytes huge = SolidSprite(4, 4, {FrameColour(0)});
  huge[2] = huge[3] = huge[4] = huge[5] = 0xFF;
  game.Add(2, "huge.xpf", huge);
  game.Write();
  const std::string dir = game.Temp.Path();
  // Damaged files: an item file that claims 65535 records and holds one, and
  // an archive whose table claims more records than the file can hold.
  const TTempDir damaged;
  TBytes items = EncodeItemFile({item}, 65535);
  WriteBytes(damaged / "IINF.udf", items);
  WriteBytes(damaged / "big.dat", {0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0});

  struct TCase {
    const char* What;
    std::vector<std::string> Args;
    int Status;
  } cases[] = {
      {"no command", {"--game-dir", dir}, 2},
      {"an unknown command", {"--game-dir", dir, "everything"}, 2},
      {"an unknown format", {"--game-dir", dir, "--format", "xml", "items"}, 2},
      {"mounts without a query", {"--game-dir", dir, "mounts"}, 2},
      {"a record index that is no number, read as a name", {"--game-dir", dir, "mounts", "#twelve"}, 1},
      {"sprite without -o", {"--game-dir", dir, "sprite", "ruk.dat", "aticon.xpf"}, 2},
      {"a frame that is no number", {"--game-dir", dir, "sprite", "ruk.dat", "aticon.xpf", "-o", "x.png", "--frame", "x"}, 2},
      {"no item file", {"--game-dir", dir + "/nowhere", "items"}, 1},
      {"a damaged item file", {"--game-dir", damaged.Path(), "units"}, 1},
      {"a damaged archive", {"--game-dir", dir, "archive", "list", damaged / "big.dat"}, 1},
      {"a missing archive", {"--game-dir", dir, "archive", "list", dir + "/none.dat"}, 1},
      {"a missing sprite", {"--game-dir", dir, "sprite", "ruk.dat", "none.xpf", "-o", damaged / "x.png"}, 1},
      {"a frame out of range", {"--game-dir", dir, "sprite", "ruk.dat", "aticon.xpf", "-o", damaged / "x.png", "--frame", "3"}, 1},
      {"a sprite too large", {"--game-dir", dir, "sprite", "ruk.dat", "huge.xpf", "-o", damaged / "x.png"}, 1},
      {"an item file that is gone, for diff", {"--game-dir", dir, "diff", dir + "/nowhere"}, 1},
      {"a query that matches nothing", {"--game-dir", dir, "mounts", "zzz"}, 1},
      {"a record index beyond the file", {"--game-dir", dir, "mounts", "#99999"}, 1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    const TProgramResult result = RunTool(c.Args);
    EXPECT_EQ(result.ExitStatus, c.Status) << result.Err;
    const auto lines = SplitLines(result.Err);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].rfind("zarntool: ", 0), 0u) << result.Err;
    if (c.Status == 1) {
      EXPECT_EQ(lines.size(), 1u) << result.Err;
    }
    // A malformed command line says what the command expects.
    if (c.Status == 2) {
      EXPECT_NE(result.Err.find("usage: zarntool"), std::string::npos) << result.Err;
    }
    EXPECT_TRUE(result.Out.empty()) << result.Out;
  }
  EXPECT_FALSE(fs::exists(damaged / "x.png"));
  const TProgramResult noItems = RunTool({"--game-dir", damaged.Path(), "items"});
  EXPECT_EQ(noItems.Err.find(std::string("zarntool: ") + MessageNoItemData), 0u) << noItems.Err;
  // The viewer's words, then which file it was.
  EXPECT_NE(noItems.Err.find(std::string(MessageNoItemData) + " \u2014 "), std::string::npos) << noItems.Err;
  EXPECT_NE(noItems.Err.find(damaged / "IINF.udf"), std::string::npos) << noItems.Err;
  const TProgramResult noArchive = RunTool({"--game-dir", damaged.Path(), "info"});
  EXPECT_EQ(noArchive.ExitStatus, 1);
  EXPECT_NE(noArchive.Err.find(damaged / "qel.dat"), std::string::npos) << noArchive.Err;

  // An unknown command is named, and the commands listed.
  const TProgramResult unknown = RunTool({"--game-dir", dir, "frobnicate"});
  EXPECT_EQ(unknown.ExitStatus, 2);
  EXPECT_EQ(SplitLines(unknown.Err).at(0), "zarntool: unknown command 'frobnicate'");
  for (const char* command : {"info", "items", "units", "mounts", "commands", "diff", "archive", "sprite"})
    EXPECT_NE(unknown.Err.find(command), std::string::npos) << command;
}

// The help, from which the manual page is made, names every command with its
// arguments, the eleven archives and the exit statuses; --version has the form
// help2man reads, also after a command. Neither needs a game.
TEST(ZarnToolHelp, HelpAndVersionNeedNoGame) {
  const TProgramResult help = RunTool({"--help"});
  EXPECT_EQ(help.ExitStatus, 0) << help.Err;
  EXPECT_TRUE(help.Err.empty()) << help.Err;
  // A usage and its description stand two spaces apart at least, or on lines
  // of their own: help2man reads one space as part of the usage.
  for (const char* usage : {"  info  ", "  units  ", "  mounts QUERY  ", "  commands  ", "  diff OTHER_DIR  ",
                            "  archive list ARCHIVE  ", "  archive extract ARCHIVE [NAME...] -o DIR [--force]\n",
                            "  site OUT_DIR [--title TEXT] [--against OLD_DIR [--label TEXT] [--against-label TEXT]]\n",
                            "  sprite ARCHIVE NAME -o OUT.png [--frame N]\n", "--game-dir", "--demo", "--format", "--bom",
                            "--version", "Exit status: 0 success; 1 "})
    EXPECT_NE(help.Out.find(usage), std::string::npos) << usage << "\n" << help.Out;
  for (const char* archive : ArchiveFileNames)
    EXPECT_NE(help.Out.find(std::string(" ") + archive), std::string::npos) << archive;
  // A command's own help says how many units it takes in words, not as a count of one number.
  const TProgramResult compare = RunTool({"compare", "--help"});
  EXPECT_EQ(compare.ExitStatus, 0) << compare.Err;
  EXPECT_NE(compare.Out.find("compare [OPTIONS] UNIT UNIT [UNIT [UNIT]]\n"), std::string::npos) << compare.Out;
  EXPECT_NE(compare.Out.find("two to four units"), std::string::npos) << compare.Out;
  EXPECT_EQ(compare.Out.find(" x 2"), std::string::npos) << compare.Out;
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--version"}, {"units", "--version"}}) {
    const TProgramResult version = RunTool(args);
    SCOPED_TRACE(args.front());
    EXPECT_EQ(version.ExitStatus, 0) << version.Err;
    // "zarntool (ZarnV2Item) VERSION", one line; the package stage holds VERSION to the package's.
    const std::string lead = "zarntool (ZarnV2Item) ";
    ASSERT_EQ(version.Out.rfind(lead, 0), 0u) << version.Out;
    const std::string number = version.Out.substr(lead.size());
    ASSERT_FALSE(number.empty());
    EXPECT_EQ(number.find_first_not_of("0123456789."), number.size() - 1) << version.Out;
    EXPECT_EQ(number.back(), '\n');
    EXPECT_TRUE(version.Err.empty()) << version.Err;
  }
}

// Each error a user can cause names the path it is about and what to try; a
// folder that is not there is said to be missing, not its first file.
TEST(ZarnToolErrors, NameThePathAndWhatToTry) {
  const TTempDir work, emptyHome;
  const std::string missing = work / "no-such-folder";
  fs::create_directories(work / "empty");
  std::ofstream(work / "notes.txt") << "not an archive, though long enough to hold a count\n";
  // A copy of the tool beside a settings file that names a folder that is gone.
  const TTempDir settingsProgramDir;
  const std::string besideSettings = settingsProgramDir / "zarntool";
  fs::copy_file(ZARN_TOOL, besideSettings);
  std::ofstream(settingsProgramDir / "ZarnV2.ini") << "[Path]\nZarnDir=" << missing << "\n";
  const std::string hint = "--game-dir DIR, or try the demo install with --demo";
  // A demo cache that a run before this one left whole, damaged since.
  const TTempDir cacheHome;
  const fs::path demoCache = cacheHome / "ZarnV2Item/demo";
  fs::create_directories(demoCache.parent_path());
  fs::copy(DemoDir(), demoCache, fs::copy_options::recursive);
  fs::resize_file(demoCache / "IINF.udf", 100);
  struct TCase {
    const char* What;
    std::string Program;
    std::vector<std::string> Args;
    std::vector<std::string> Says;
    std::vector<std::string> DoesNotSay;
  } cases[] = {
      {"a game folder that does not exist", ZARN_TOOL, {"--game-dir", missing, "items"},
       {std::string(MessageNoArchives) + " \u2014 ", missing, "does not exist", "given on the command line", hint},
       {"qel.dat", "IINF.udf"}},
      {"the settings file names a folder that does not exist", besideSettings, {"units"},
       {std::string(MessageNoArchives) + " \u2014 ", missing, "does not exist", settingsProgramDir / "ZarnV2.ini", hint},
       {"IINF.udf"}},
      {"a folder without the item file", ZARN_TOOL, {"--game-dir", work / "empty", "items"},
       {std::string(MessageNoItemData) + " \u2014 ", work / "empty/IINF.udf", hint},
       {}},
      {"--demo with a damaged demo cache", ZARN_TOOL, {"--demo", "items"},
       {std::string(MessageNoItemData) + " \u2014 ", "the demo install in the cache folder " + demoCache.string(),
        "delete that folder, and --demo writes it anew"},
       {hint}},
      {"diff's OTHER_DIR that does not exist", ZARN_TOOL, {"--game-dir", DemoDir().string(), "diff", missing},
       {std::string(MessageNoArchives) + " \u2014 ", missing, "does not exist", "check OTHER_DIR"},
       {hint}},
      {"diff's OTHER_DIR without the item file", ZARN_TOOL, {"--game-dir", DemoDir().string(), "diff", work / "empty"},
       {work / "empty", "check OTHER_DIR"},
       {hint}},
      {"site --against a folder that does not exist", ZARN_TOOL,
       {"--game-dir", DemoDir().string(), "site", work / "site", "--against", missing},
       {missing, "does not exist", "check --against OLD_DIR"},
       {hint, "OTHER_DIR"}},
      {"names update --against a folder that does not exist", ZARN_TOOL,
       {"--game-dir", DemoDir().string(), "names", "update", (DemoDir() / "names-en.tsv").string(), "--against", missing,
        "-o", work / "new.tsv"},
       {missing, "does not exist", "check --against OLD_DIR"},
       {hint}},
      {"a file that is no archive", ZARN_TOOL, {"archive", "list", work / "notes.txt"},
       {work / "notes.txt", "is not a readable game archive"},
       {MessageNoArchives, "not found"}},
      {"an archive's name without its ending", ZARN_TOOL, {"archive", "list", "ruk"},
       {"no archive file ruk", "did you mean ruk.dat"},
       {}},
      {"a missing archive file", ZARN_TOOL, {"archive", "list", work / "none.dat"},
       {"no archive file " + (work / "none.dat"), "qel.dat"},
       {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    const TProgramResult result =
        RunProgramAndWait(c.Program, c.Args,
                          {{"WINEPREFIX", emptyHome.Path()}, {"HOME", emptyHome.Path()}, {"XDG_CACHE_HOME", cacheHome.Path()}});
    EXPECT_EQ(result.ExitStatus, 1);
    EXPECT_EQ(SplitLines(result.Err).size(), 1u) << result.Err;
    EXPECT_EQ(result.Err.rfind("zarntool: ", 0), 0u) << result.Err;
    for (const std::string& says : c.Says) EXPECT_NE(result.Err.find(says), std::string::npos) << says << "\n" << result.Err;
    for (const std::string& not_ : c.DoesNotSay)
      EXPECT_EQ(result.Err.find(not_), std::string::npos) << not_ << "\n" << result.Err;
  }
}

namespace {

// Text lists the slots that hold a command, each once, in slot order; JSON
// and CSV keep all 256.
TEST(ZarnToolFormats, CommandsTextLeavesTheEmptySlotsOut) {
  const TJson json = ToolJson(DemoDir().string(), {"commands"});
  ASSERT_EQ(json.size(), 256u);
  std::vector<std::string> held;
  for (const TJson& command : json)
    if (!command["caption"].empty() && !command["caption"][0].get<std::string>().empty())
      held.push_back(std::to_string(command["slot"].get<int>()));
  ASSERT_GT(held.size(), 10u);
  ASSERT_LT(held.size(), 256u);
  const TProgramResult text = RunTool({"--game-dir", DemoDir().string(), "commands"});
  ASSERT_EQ(text.ExitStatus, 0) << text.Err;
  std::vector<std::string> lines = SplitLines(text.Out);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front().rfind("slot", 0), 0u) << lines.front();
  std::vector<std::string> slots;
  for (std::size_t i = 1; i < lines.size(); ++i) slots.push_back(lines[i].substr(0, lines[i].find(' ')));
  EXPECT_EQ(slots, held);
  const TProgramResult csv = RunTool({"--game-dir", DemoDir().string(), "--format", "csv", "commands"});
  EXPECT_EQ(ParseCsv(csv.Out).size(), 257u);
}

// Every format renders the same rows: a command's two-line caption is an
// array in JSON and one cell with the lines joined by " / " in CSV, null
// slots are empty cells, and no cell holds a line break.
TEST(ZarnToolFormats, CsvAndJsonAreTheSameRows) {
  for (const std::vector<std::string>& command : std::vector<std::vector<std::string>>{{"commands"}, {"archive", "list", "ruk2.dat"}}) {
    SCOPED_TRACE(command.front());
    std::vector<std::string> csvArgs = {"--game-dir", DemoDir().string(), "--format", "csv"};
    std::vector<std::string> jsonArgs = {"--game-dir", DemoDir().string(), "--format", "json"};
    csvArgs.insert(csvArgs.end(), command.begin(), command.end());
    jsonArgs.insert(jsonArgs.end(), command.begin(), command.end());
    const TProgramResult csv = RunTool(csvArgs);
    const TProgramResult json = RunTool(jsonArgs);
    ASSERT_EQ(csv.ExitStatus, 0) << csv.Err;
    ASSERT_EQ(json.ExitStatus, 0) << json.Err;
    const auto records = ParseCsv(csv.Out);
    const nlohmann::ordered_json rows = nlohmann::ordered_json::parse(json.Out);
    ASSERT_EQ(records.size(), rows.size() + 1);
    int twoLines = 0;
    for (std::size_t r = 0; r < rows.size(); ++r) {
      std::size_t c = 0;
      for (const auto& [name, value] : rows[r].items()) {
        ASSERT_EQ(records.front()[c], name);
        std::string expected;
        if (value.is_array()) {
          for (std::size_t k = 0; k < value.size(); ++k) expected += (k == 0 ? "" : " / ") + value[k].get<std::string>();
          twoLines += value.size() == 2;
        } else if (value.is_string()) {
          expected = value.get<std::string>();
        } else if (!value.is_null()) {
          expected = value.dump();
        }
        EXPECT_EQ(records[r + 1][c], expected) << name << " of row " << r;
        EXPECT_EQ(records[r + 1][c].find_first_of("\r\n"), std::string::npos) << name << " of row " << r;
        ++c;
      }
    }
    if (command.front() == "commands") {
      EXPECT_GT(twoLines, 0) << "the demo has two-line captions";
    }
  }
}

}  // namespace
