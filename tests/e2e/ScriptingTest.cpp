// SPDX-License-Identifier: GPL-3.0-or-later
// The viewer driven as a script drives it: the real program, its command line,
// its exit status, its standard streams, its JSON state dumps and screenshots.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QCryptographicHash>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "e2e/ProgramRun.h"
#include "platform/win/CodePage932.h"
#include "catalogue/UnitClasses.h"
#include "support/GameFixture.h"
#include "support/StateDump.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

// Named, not anonymous: the suite's files share one unity build.
namespace scripting_e2e {

// The build must define ZARN_BINARY as a string. Besides being the program that the tests launch,
// its parent folder is where the start-up tests look for a ZarnV2.ini, because a settings file
// there would decide the game directory.
const std::string Binary = ZARN_BINARY;

// These three sentences are compared with the whole second line of standard error, not searched
// for in it, so a changed character or another source encoding than UTF-8 makes the start-up test
// fail.
constexpr const char* MessageNoInstallDir = "Zarnのインストールディレクトリが見つかりません。";
constexpr const char* MessageNoArchives = "Zarnのデータファイルが見つかりません。";
constexpr const char* MessageNoItemData = "アイテムデータの読み込みに失敗しました。";

// The dump gives client area and frame separately, so the tests add the two before comparing them
// with this size.
constexpr int DesignWidth = 800, DesignHeight = 488;     // outer size
// These are client sizes without the frame. The dumped min_size includes the frame, which has to
// be subtracted first; a request such as resize:100x100 ends at exactly 649x456.
constexpr int MinClientWidth = 649, MinClientHeight = 456;
// The grid runs from this corner to Margin short of the client's right and bottom edges. A 900x600
// client therefore gives a grid of 900 - 296 - 8 = 596 by 600 - 48 - 8 = 544.
constexpr int GridLeft = 296, GridTop = 48, Margin = 8;
constexpr int PictureWidth = 276, PictureHeight = 344;
// FillGame hands this count to the sprite fixture and the dump test takes it as the limit between
// filled and empty command icons, so both must use the same constant.
constexpr int CommandFrames = 40;
// Picks count from 0, so the last unit that can be picked in this class is 14.
constexpr int InfUnitCount = 15;
constexpr int PictureArchive = 9;  // zarn.dat, asked first for unit pictures
// The hash expected of a command icon slot that holds no picture, and expected not to appear in a
// slot that does.
const std::string EmptySha256 = "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";

// The order of the rows in the table of these is part of the tests. Row i is compared with button
// i of the dump, a category's button is found at category - 1, and a unit class's button at 7 +
// class, so class 1 reaches row 8, SpdBtnUnitsMOB. An inserted or moved row breaks those lookups.
struct TButtonPlace {
  const char* Name;
  int Left, Top, Width, Height;
};
// The component table's order, with the places start-up gives the buttons.
constexpr std::array<TButtonPlace, 11> ButtonPlaces = {{
    {"SpdBtnEngine", 8, 8, 82, 31},     {"SpdBtnPower", 90, 8, 84, 31},    {"SpdBtnComputer", 174, 8, 113, 31},
    {"SpdBtnWeapon", 287, 8, 106, 31},  {"SpdBtnArmor", 393, 8, 83, 31},   {"SpdBtnSensor", 476, 8, 98, 31},
    {"SpdBtnMisc", 574, 8, 67, 31},     {"SpdBtnUnitsINF", 8, 48, 69, 25}, {"SpdBtnUnitsMOB", 77, 48, 69, 25},
    {"SpdBtnUnitsAVI", 146, 48, 69, 25}, {"SpdBtnUnitsSPE", 215, 48, 69, 25},
}};

// Every run is headless; tests that are about the platform choice say otherwise.
const std::vector<TEnvChange> Headless = {{"QT_QPA_PLATFORM", std::string("offscreen")}};

// An Env given by the caller takes the place of Headless and is not added to it. Tests that need
// further variables copy Headless and append to the copy, or the offscreen platform would be lost.
TProgramResult RunViewer(const std::vector<std::string>& Args, std::vector<TEnvChange> Env = Headless) {
  return RunProgramAndWait(Binary, Args, Env);
}

// For dumps taken from standard output. The check is not fatal: a document that is not an object
// marks the test as failed and is still returned.
TJson ParseDump(const std::string& Text) {
  const TJson document = ParseJson(Text);
  EXPECT_TRUE(document.is_object());
  return document;
}

// A value that is not a number fails the test here and becomes -99999, a figure that no expected
// size, count or index equals, so the caller's own comparison fails as well and the test can go
// on.
int Int(const TJson& Value) {
  EXPECT_TRUE(Value.is_number());
  return Value.is_number() ? Value.get<int>() : -99999;
}

// The default of -1 by -1 stands for a file that could not be read as a PNG. No image has that
// size, so comparisons with it fail without a separate error path.
struct TPngSize {
  int Width = -1, Height = -1;
};
// Reads the size straight from the header without decoding the image. A PNG begins with 8
// signature bytes, then a 4-byte chunk length, the type IHDR at offset 12, the width at 16 and the
// height at 20; 24 bytes are thus enough.
TPngSize ReadPngSize(const std::string& Path) {
  const std::string bytes = ReadText(Path);
  static constexpr unsigned char Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  constexpr std::size_t headerEnd = 24;
  // The length is tested first because the later conditions and be32 read fixed offsets and rely
  // on those bytes being there. The cast matters where char is signed: 0x89 would otherwise be
  // compared as -119 and a good signature be refused.
  if (bytes.size() < headerEnd || !std::equal(std::begin(Signature), std::end(Signature), bytes.begin(),
                                                 [](unsigned char A, char B) { return A == static_cast<unsigned char>(B); }) ||
      bytes.substr(12, 4) != "IHDR")
    return {};
  // PNG stores numbers with the highest byte first. The bytes 00 00 03 84 give 0, 0, 3 and then 3
  // * 256 + 132 = 900. The cast keeps bytes above 0x7F from being sign-extended into the upper
  // bits.
  const auto be32 = [&](std::size_t At) {
    int value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[At + i]);
    return value;
  };
  return {be32(16), be32(20)};
}

// Item names as the game writes them (code page 932), as the dump must show them (UTF-8).
const std::string JapaneseName = "試作エンジン";
// A quote, a backslash and a tab each need escaping in JSON. The dump test expects the parsed cell
// to equal this string again, which fails if one is left raw or escaped twice.
const std::string AwkwardName = "Quote\"Back\\slash\tTab";

// A complete small game: unit 0 (the first INF unit) can mount two items of
// every category (two items of one code), the first engine with a Japanese
// name, the second with characters that JSON must escape.
void FillGame(TGameFixture& Game) {
  // The callback adjusts the items as they are made; K tells the items of one category apart. With
  // two per category, K 0 gets the Japanese name and K 1 the awkward one, which later appear in
  // grid rows 1 and 2. The second name is plain ASCII and needs no conversion to code page 932.
  AddItemsOfFirstUnit(Game, 2, [&](TItemInfo& Item, int Category, int K) {
    if (Category == CategoryEngine) Item.Name = K == 0 ? Utf8ToCp932(JapaneseName) : AwkwardName;
    Item.TargetKind = 3;
    Item.SensorKind = 1;
  });
  AddStandardSprites(Game, CommandFrames);
}

// googletest builds a new fixture object for each test, so the game and the output folder are not
// shared between tests, and a file written by one cannot satisfy a check in another.
class ScriptingTest : public ::testing::Test {
 protected:
  // Write comes last because FillGame only prepares the contents in memory; the viewer is given
  // the folder on disk.
  void SetUp() override {
    FillGame(Game);
    Game.Write();
  }
  // Gives a path for the viewer to write to and does not create the file. Tests that check that no
  // dump was written depend on this.
  std::string Out(const std::string& Name) const { return Output.File(Name); }
  // The game directory as a user types it, without the trailing delimiter.
  std::string GameDirArg() const { return Game.Temp.Path(); }

  TGameFixture Game;
  TTempDir Output;
};

// ---- the command line -------------------------------------------------------

TEST(ScriptingCommandLine, MalformedCommandLinesExitWithStatus2BeforeStartUp) {
  // The game directory is empty: a command line that got as far as start-up would fail with 1.
  const TTempDir empty;
  // Explains is a piece of text that the single error line must contain, so that the message
  // points to the part of the command line that was refused.
  struct TCase {
    std::vector<std::string> Args;
    std::string Explains;
  };
  // The cases include unknown names, missing or surplus values, numbers out of range and options
  // that exclude one another. In the third, a valid click precedes a bad one; status 2 rather than
  // 1 shows that the whole action list is checked before start-up touches the game directory.
  const std::vector<TCase> cases = {
      {{"--bogus"}, "--bogus"},
      {{"--do", "click:SpdBtnNope"}, "SpdBtnNope"},
      {{"--do", "click:SpdBtnEngine,click:ImgUnit"}, "ImgUnit"},
      {{"--do", "wiggle:1"}, "wiggle"},
      {{"--do", "SpdBtnEngine"}, "SpdBtnEngine"},
      {{"--do", "click:SpdBtnMisc,,pick:1"}, "empty action"},
      {{"--do", ""}, "--do"},
      {{"--do", "resize:900"}, "resize"},
      {{"--do", "resize:0x600"}, "resize"},
      {{"--do", "resize:900x-1"}, "resize"},
      {{"--do", "resize:99999x600"}, "resize"},
      {{"--do", "pick:-1"}, "pick"},
      {{"--do", "pick:two"}, "pick"},
      {{"--do", "dump:"}, "dump"},
      {{"--do", "shot:"}, "shot"},
      {{"--dump-state", "a.json", "--dump-state", "b.json"}, "twice"},
      {{"--version=1"}, "--version"},
      {{"--locate=1"}, "--locate"},
      {{"stray"}, "stray"},
      {{"--screenshot"}, "--screenshot"},
      {{"--demo"}, "--demo"},  // beside the --game-dir every case has
      {{"--demo=yes"}, "--demo"},
      {{"--dump-on-signal"}, "--dump-on-signal"},
      {{"--dump-on-signal", "s.json", "--dump-state", "-"}, "--dump-on-signal"},
      {{"--dump-on-signal", "s.json", "--do", "shot:x.png"}, "--dump-on-signal"},
  };
  for (const TCase& c : cases) {
    std::vector<std::string> args = {"--game-dir", empty.Path()};
    args.insert(args.end(), c.Args.begin(), c.Args.end());
    const TProgramResult result = RunViewer(args);
    // The last argument names the case in a failure report. It is blank for the case with an empty
    // --do, so look there when a trace shows nothing.
    SCOPED_TRACE(args.back());
    EXPECT_EQ(result.ExitStatus, 2);
    const std::vector<std::string> lines = SplitLines(result.Err);
    // Fatal, because the next line reads lines[0]. A failure here also ends the loop, and the
    // remaining cases do not run.
    ASSERT_EQ(lines.size(), 1u) << result.Err;
    EXPECT_NE(lines[0].find(c.Explains), std::string::npos) << lines[0];
    // Nothing may reach standard output, where a script that reads a dump would take it for data.
    EXPECT_TRUE(result.Out.empty());
  }
}

TEST(ScriptingCommandLine, HelpAndVersionPrintAndExit0) {
  const TProgramResult help = RunViewer({"--help"});
  EXPECT_EQ(help.ExitStatus, 0);
  // Actions are searched for with their colon, so that an ordinary word such as click elsewhere in
  // the help does not satisfy the check.
  for (const char* option : {"--game-dir", "--do", "--dump-state", "--screenshot", "--locate", "--demo", "click:", "resize:",
                             "filter:", "compare:", "reload", "--dump-on-signal"})
    EXPECT_NE(help.Out.find(option), std::string::npos) << option;
  EXPECT_TRUE(help.Err.empty()) << help.Err;
  // Every component a click names.
  for (const TButtonPlace& button : ButtonPlaces) EXPECT_NE(help.Out.find(button.Name), std::string::npos) << button.Name;

  const TProgramResult version = RunViewer({"--version"});
  EXPECT_EQ(version.ExitStatus, 0);
  // rfind with position 0 can match only at the very start, which makes this a prefix test.
  // Further text may follow on the same line, but the next check allows no second line.
  EXPECT_EQ(version.Out.rfind("ZarnV2Item Ver.1.0c", 0), 0u) << version.Out;
  EXPECT_EQ(SplitLines(version.Out).size(), 1u);
  EXPECT_TRUE(version.Err.empty()) << version.Err;
}

// The manual page is made from --help by help2man: each action must come out
// as a tagged paragraph of its own, not run into the paragraph of --do.
TEST(ScriptingCommandLine, TheManualPageKeepsEveryActionApart) {
  // The -N option leaves out the pointer to a Texinfo manual. help2man runs the viewer itself to
  // get its help text, and any status other than 0 skips this test.
  const TProgramResult man = RunProgramAndWait("/usr/bin/help2man", {"-N", Binary});
  if (man.ExitStatus != 0) GTEST_SKIP() << "help2man is not installed";
  // In a manual page, .TP starts a tagged paragraph whose tag is the following line. Requiring the
  // action right after that line break shows that it begins a paragraph, which finding its name
  // alone would not.
  for (const char* action : {"click:NAME", "pick:P", "resize:WxH", "dump:FILE", "shot:FILE", "find:TEXT", "find:#N",
                             "sort:C", "copy:FILE", "filter:C:MIN:MAX", "compare:U1+U2", "reload"})
    EXPECT_NE(man.Out.find(std::string(".TP\n") + action), std::string::npos) << action << "\n" << man.Out;
}

// ---- start-up failures ------------------------------------------------------

TEST(ScriptingStartUp, FailuresWriteTheirMessageAndExit1) {
  const fs::path settingsBesideProgram = fs::path(Binary).parent_path() / "ZarnV2.ini";
  const TTempDir nowhere, output;
  // Each of these games lacks one thing and is otherwise supplied, so the message that comes out
  // can be traced to that one gap. LeaveOut and WriteItems have to be set before Write, which acts
  // on them.
  TGameFixture missingArchive, missingItems;
  AddStandardSprites(missingArchive);
  missingArchive.LeaveOut = {"tez.dat"};
  AddStandardSprites(missingItems);
  missingItems.WriteItems = false;
  missingArchive.Write();
  missingItems.Write();

  // Names and Tries are both looked for in the first error line, Message is the second. Tries has
  // a default because the cases share the same advice except for the demo one, where the cure is
  // to delete the cache folder.
  struct TCase {
    const char* What;
    std::vector<std::string> Args;
    std::vector<TEnvChange> Env;
    const char* Message;
    std::string Names;  // a path the English line names
    std::vector<std::string> Tries = {"--game-dir DIR", "--demo"};  // what the line says to try
  };
  // A demo cache that a run before this one left whole (its overlay there), damaged since.
  const TTempDir cacheHome;
  const fs::path demoCache = fs::path(cacheHome.Path()) / "ZarnV2Item/demo";
  // Only the parent is created here; the recursive copy makes the demo folder itself out of the
  // game without item data.
  fs::create_directories(demoCache.parent_path());
  fs::copy(missingItems.Temp.Path(), demoCache, fs::copy_options::recursive);
  // The stream is a temporary, so the file is closed and on disk when the statement ends, well
  // before the viewer starts. It holds the heading line and no names.
  std::ofstream(demoCache / "names-en.tsv") << "kind\tkey\tsource\ttext\n";
  std::vector<TEnvChange> demoEnv = Headless;
  demoEnv.push_back({"XDG_CACHE_HOME", cacheHome.Path()});
  std::vector<TCase> cases = {
      {"archive missing", {"--game-dir", missingArchive.Temp.Path()}, Headless, MessageNoArchives,
       missingArchive.Temp.File("tez.dat")},
      {"item data missing", {"--game-dir", missingItems.Temp.Path()}, Headless, MessageNoItemData,
       missingItems.Temp.File("IINF.udf")},
      {"the demo cache damaged", {"--demo"}, demoEnv, MessageNoItemData, (demoCache / "IINF.udf").string(),
       {"the demo install in the cache folder " + demoCache.string(), "delete that folder, and --demo writes it anew"}},
  };
  // A settings file beside the program would be found before the empty places set up below, and
  // the viewer would not report a missing game directory. That case is therefore added only when
  // there is none.
  if (!fs::exists(settingsBesideProgram)) {
    // Neither a settings file nor a registry: the Wine prefix, the home and
    // the configuration folder are empty.
    std::vector<TEnvChange> env = Headless;
    env.push_back({"WINEPREFIX", nowhere.Path()});
    env.push_back({"HOME", nowhere.Path()});
    env.push_back({"XDG_CONFIG_HOME", nowhere.Path()});
    // The expected path follows from XDG_CONFIG_HOME set to the empty folder: the error line must
    // name the user's settings file below it.
    cases.push_back({"no game directory", {}, env, MessageNoInstallDir, nowhere.File("ZarnV2Item/ZarnV2.ini")});
  } else {
    // This marks the test as failed without leaving it, so the three other cases still run.
    ADD_FAILURE() << settingsBesideProgram << " exists; the locator case cannot be tested beside it";
  }

  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    // The case's description becomes the file name, as in "archive missing.json", which gives each
    // case a path of its own. The dump is requested so that its absence can be checked after the
    // failure.
    const std::string dump = output.File(std::string(c.What) + ".json");
    std::vector<std::string> args = c.Args;
    args.insert(args.end(), {"--dump-state", dump});
    const TProgramResult result = RunViewer(args, c.Env);
    EXPECT_EQ(result.ExitStatus, 1);
    // An English line for the terminal (the path, what to try), then the dialog's own sentence.
    const std::vector<std::string> lines = SplitLines(result.Err);
    // Both lines are indexed below, so a wrong count must stop the test here.
    ASSERT_EQ(lines.size(), 2u) << result.Err;
    EXPECT_NE(lines[0].find(c.Names), std::string::npos) << c.Names << " in " << lines[0];
    for (const std::string& word : c.Tries) EXPECT_NE(lines[0].find(word), std::string::npos) << word << " in " << lines[0];
    EXPECT_EQ(lines[1], c.Message);
    EXPECT_FALSE(fs::exists(dump));
    EXPECT_TRUE(result.Out.empty());
  }
}

// The game found through a Wine prefix's registry, as a player running the
// game under Wine has it: a drive path mapped through the prefix's drive links.
TEST(ScriptingStartUp, TheRegistryOfAWinePrefixLeadsToTheGame) {
  const fs::path settingsBesideProgram = fs::path(Binary).parent_path() / "ZarnV2.ini";
  // Unlike the test before, nothing here can be checked beside such a file, since all three cases
  // depend on the registry being consulted. The test stops at once.
  ASSERT_FALSE(fs::exists(settingsBesideProgram)) << "the settings file would win over the registry";
  const TTempDir prefix, home;
  fs::create_directories(fs::path(prefix.Path()) / "drive_c" / "Games");
  fs::create_directories(fs::path(prefix.Path()) / "dosdevices");
  // The link target is relative to the dosdevices folder, so "../drive_c" leads to the drive_c
  // folder of this prefix, the layout Wine itself uses for its drives.
  fs::create_directory_symlink("../drive_c", fs::path(prefix.Path()) / "dosdevices" / "c:");
  TGameFixture game;
  AddStandardSprites(game);
  game.Write();
  // The game stays in its own temporary folder and is reached by a link. The path C:\\Games\\Zarn
  // thus goes through the drive link, then Games, then this link.
  fs::create_directory_symlink(game.Temp.Path(), fs::path(prefix.Path()) / "drive_c" / "Games" / "Zarn");

  struct TCase {
    const char* What;
    // The text goes into the file as it stands, so quotes and doubled backslashes belong to it;
    // raw strings spare a second level of escaping. The number has no quotes and no path in it and
    // must end in status 1.
    const char* Value;  // the "path" value as system.reg writes it
    int Status;
  } cases[] = {
      {"a string value", R"("C:\\Games\\Zarn")", 0},
      {"an expandable string", R"(str(2):"C:\\Games\\Zarn")", 0},
      {"a number", "dword:00000001", 1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    // Opening the file anew truncates it, so each case replaces the value of the one before. The
    // four backslashes in the source become two in the file, which is how the registry file
    // separates the parts of a key.
    std::ofstream(fs::path(prefix.Path()) / "system.reg")
        << "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n"
        << "[Software\\\\Orvane\\\\Zarn] 1700000000\n\"Path\"=" << c.Value << "\n";
    std::vector<TEnvChange> env = Headless;
    env.push_back({"WINEPREFIX", prefix.Path()});
    // No settings file of the user's may win over the registry.
    env.push_back({"HOME", home.Path()});
    // Unset rather than pointed somewhere: by the XDG rules the configuration folder is then
    // .config below HOME, which is the empty folder given above. A value inherited from the
    // tester's own session could lead to real settings.
    env.push_back({"XDG_CONFIG_HOME", std::nullopt});
    const TProgramResult result = RunViewer({"--dump-state", "-"}, env);
    EXPECT_EQ(result.ExitStatus, c.Status) << result.Err;
    if (c.Status == 0) {
      const TJson dump = ParseDump(result.Out);
      EXPECT_EQ(Str(dump.at("game_dir")).back(), '/');
      // The path must show drive_c and not dosdevices/c:, so the drive link has been followed,
      // while the link named Zarn below it is still visible in the result.
      EXPECT_NE(Str(dump.at("game_dir")).find("drive_c/Games/Zarn"), std::string::npos) << Str(dump.at("game_dir"));
    } else {
      // The value is not a path at all: said in the window's line and in English, and the window closes.
      const std::vector<std::string> lines = SplitLines(result.Err);
      ASSERT_EQ(lines.size(), 2u) << result.Err;
      EXPECT_NE(lines[0].find("--game-dir DIR"), std::string::npos) << lines[0];
      EXPECT_TRUE(result.Out.empty());
    }
  }
}

// ---- the state dump of a normal start ---------------------------------------

void ExpectColumnsFitTheirContents(const TJson& Grid) {
  // Works out each column's width again from the measurements in the dump and compares it with the
  // width the grid reports. A fatal failure in here leaves only this helper; the calling test goes
  // on.
  const TJson cells = Grid.at("cells"), widths = Grid.at("col_widths");
  ASSERT_EQ(static_cast<int>(widths.size()), Int(Grid.at("col_count")));
  for (std::size_t col = 0; col < widths.size(); ++col) {
    int widest = 0;
    for (const TJson& row : cells) {
      const TJson cell = row.at(col);
      const std::string text = Str(cell.at("text"));
      const TJson textWidths = cell.at("text_widths");
      // One measured width is expected per line of text: none for an empty cell, one without a
      // line break, two with one. "A\\r\\nB" must therefore have two.
      const std::size_t lines = text.empty() ? 0 : text.find("\r\n") == std::string::npos ? 1 : 2;
      EXPECT_EQ(textWidths.size(), lines) << text;
      for (const TJson& w : textWidths) {
        EXPECT_GT(Int(w), 0) << text;
        // The widest single line counts, not the sum of the lines. The heading row is among the
        // cells, so a long heading can set the width of a column.
        widest = std::max(widest, Int(w));
      }
      // A picture competes with the text and is not added to it. With a 32-pixel icon and a
      // heading of 20, the content is 32 and the column 36. Cells without a picture hold null,
      // hence the test for an object.
      if (cell.at("bitmap").is_object()) widest = std::max(widest, Int(cell.at("bitmap").at("width")));
    }
    constexpr int emptyColumnContent = 60, columnPadding = 4;
    // A column with no text and no picture gets 60 + 4 = 64; zero is a safe sign of emptiness
    // because each measured text width was required to be above zero.
    EXPECT_EQ(Int(widths[col]), (widest == 0 ? emptyColumnContent : widest) + columnPadding) << "column " << col;
  }
}

TEST_F(ScriptingTest, DumpShowsEveryComponentInItsPlace) {
  const std::string dumpPath = Out("state.json");
  const TProgramResult result = RunViewer({"--game-dir", GameDirArg(), "--dump-state", dumpPath});
  ASSERT_EQ(result.ExitStatus, 0) << result.Err;
  EXPECT_TRUE(result.Err.empty()) << result.Err;
  EXPECT_TRUE(result.Out.empty());
  const TJson dump = ReadDump(dumpPath);

  EXPECT_EQ(Str(dump.at("caption")), "ZarnV2Item Ver.1.0c");
  // The argument is given without a trailing delimiter and the dump must show it with one.
  EXPECT_EQ(Str(dump.at("game_dir")), GameDirArg() + "/");
  const TJson client = dump.at("client"), frame = dump.at("frame"),
                    minSize = dump.at("min_size");
  const int clientWidth = Int(client.at("width")), clientHeight = Int(client.at("height"));
  // Adding the reported frame keeps the check independent of how much border the platform draws.
  EXPECT_EQ(clientWidth + Int(frame.at("width")), DesignWidth);
  EXPECT_EQ(clientHeight + Int(frame.at("height")), DesignHeight);
  EXPECT_EQ(Int(minSize.at("width")) - Int(frame.at("width")), MinClientWidth);
  EXPECT_EQ(Int(minSize.at("height")) - Int(frame.at("height")), MinClientHeight);

  const TJson buttons = dump.at("buttons");
  // The sizes must agree before the loop reads buttons by index, and the check also catches a
  // button that the table does not list.
  ASSERT_EQ(buttons.size(), ButtonPlaces.size());
  for (std::size_t i = 0; i < ButtonPlaces.size(); ++i) {
    const TButtonPlace& place = ButtonPlaces[i];
    const TJson button = buttons.at(i);
    SCOPED_TRACE(place.Name);
    EXPECT_EQ(Str(button.at("name")), place.Name);
    EXPECT_EQ(Int(button.at("left")), place.Left);
    EXPECT_EQ(Int(button.at("top")), place.Top);
    EXPECT_EQ(Int(button.at("width")), place.Width);
    EXPECT_EQ(Int(button.at("height")), place.Height);
    // Two buttons are down after start-up, one among the categories and one among the unit
    // classes; the others must be up.
    const bool pressedAtStart = std::string(place.Name) == "SpdBtnEngine" || std::string(place.Name) == "SpdBtnUnitsINF";
    EXPECT_EQ(button.at("down").get<bool>(), pressedAtStart);
    EXPECT_EQ(Int(button.at("num_glyphs")), 4);
    const TJson glyph = button.at("glyph");
    // The glyph is a strip of four pictures side by side, each the size of the button: the 82x31
    // engine button has one of 328x31.
    EXPECT_EQ(Int(glyph.at("width")), 4 * place.Width);
    EXPECT_EQ(Int(glyph.at("height")), place.Height);
    EXPECT_EQ(Str(glyph.at("sha256")).size(), 64u);
  }

  const TJson unitList = dump.at("unit_list");
  EXPECT_EQ(unitList.at("items").size(), static_cast<std::size_t>(InfUnitCount));
  EXPECT_EQ(Int(unitList.at("index")), 0);
  std::set<std::string> names;
  for (const TJson& name : unitList.at("items")) names.insert(Str(name));
  // The set drops duplicates, so 15 entries here mean that the 15 names all differ.
  EXPECT_EQ(names.size(), static_cast<std::size_t>(InfUnitCount));

  const TJson picture = dump.at("picture");
  EXPECT_EQ(Int(picture.at("width")), PictureWidth);
  EXPECT_EQ(Int(picture.at("height")), PictureHeight);
  EXPECT_EQ(Str(picture.at("rgb_sha256")).size(), 64u);

  const TJson grid = dump.at("grid");
  EXPECT_EQ(Int(grid.at("left")), GridLeft);
  EXPECT_EQ(Int(grid.at("top")), GridTop);
  EXPECT_EQ(Int(grid.at("width")), clientWidth - GridLeft - Margin);
  EXPECT_EQ(Int(grid.at("height")), clientHeight - GridTop - Margin);
  // The two engines come from the count that FillGame asks for. With the heading they make three
  // rows, which is also why three row heights are expected below.
  constexpr int engineColumns = 7, nameColumn = 2, enginesOfUnit0 = 2;
  EXPECT_EQ(Int(grid.at("col_count")), engineColumns);
  EXPECT_EQ(Int(grid.at("row_count")), 1 + enginesOfUnit0);
  EXPECT_EQ(Int(grid.at("fixed_rows")), 1);
  EXPECT_EQ(grid.at("row_heights"), TJson({32, 64, 64}));
  EXPECT_EQ(Int(grid.at("col")), 0);
  // Row 0 is the fixed heading, so the selection starts on the first item.
  EXPECT_EQ(Int(grid.at("row")), 1);
  const TJson cells = grid.at("cells");
  ASSERT_EQ(cells.size(), static_cast<std::size_t>(1 + enginesOfUnit0));
  for (const TJson& row : cells) EXPECT_EQ(row.size(), static_cast<std::size_t>(engineColumns));
  // The name was stored in code page 932 and is compared here as UTF-8, which covers the
  // conversion on the way from item data to dump.
  EXPECT_EQ(Str(cells.at(1).at(nameColumn).at("text")), JapaneseName);
  EXPECT_EQ(Str(cells.at(2).at(nameColumn).at("text")), AwkwardName);
  for (std::size_t row = 1; row < cells.size(); ++row) {
    const TJson icon = cells.at(row).at(0);
    EXPECT_EQ(Str(icon.at("text")), "");
    EXPECT_EQ(Int(icon.at("bitmap").at("width")), 32) << "row " << row;
  }
  EXPECT_TRUE(cells.at(0).at(0).at("bitmap").is_null());
  ExpectColumnsFitTheirContents(grid);

  const TJson icons = dump.at("icons");
  const TJson target = icons.at("target"), sensor = icons.at("sensor"),
                   command = icons.at("command");
  // These sizes are fatal checks because the icons are then read by fixed index.
  ASSERT_EQ(target.size(), 3u);
  ASSERT_EQ(sensor.size(), 2u);
  ASSERT_EQ(command.size(), 256u);
  EXPECT_EQ(Int(target.at(0).at("width")), 20);
  EXPECT_EQ(Int(target.at(1).at("width")), 20);
  EXPECT_EQ(Int(target.at(2).at("width")), 40);
  EXPECT_EQ(Int(target.at(2).at("height")), 16);
  EXPECT_NE(Str(target.at(0).at("sha256")), Str(target.at(1).at("sha256")));
  EXPECT_EQ(Int(sensor.at(0).at("width")), 18);
  EXPECT_NE(Str(sensor.at(0).at("sha256")), Str(sensor.at(1).at("sha256")));
  // All 256 slots must be present, filled or not. Slots 0 to 39 are 24 wide; from 40 on the width
  // is 0.
  for (std::size_t slot = 0; slot < command.size(); ++slot) {
    const TJson icon = command.at(slot);
    ASSERT_FALSE(icon.is_null()) << slot;
    const bool decoded = slot < static_cast<std::size_t>(CommandFrames);
    EXPECT_EQ(Int(icon.at("width")), decoded ? 24 : 0) << slot;
    // Compares two truth values, so it fails both when a filled slot has the empty hash and when
    // an unfilled one has some other hash.
    EXPECT_EQ(Str(icon.at("sha256")) == EmptySha256, !decoded) << slot;
  }
}

TEST_F(ScriptingTest, DumpToStandardOutput) {
  const TProgramResult result = RunViewer({"--game-dir", GameDirArg(), "--dump-state", "-"});
  ASSERT_EQ(result.ExitStatus, 0) << result.Err;
  EXPECT_EQ(Str(ParseDump(result.Out).at("caption")), "ZarnV2Item Ver.1.0c");
}

TEST_F(ScriptingTest, BatchRunChoosesTheHeadlessPlatformWithoutADisplay) {
  // Passed in place of Headless, so the viewer is told nothing about a platform and finds no
  // display either. It has to choose for itself, and without a word on standard error.
  const std::vector<TEnvChange> noDisplay = {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt},
                                             {"QT_QPA_PLATFORM", std::nullopt}};
  const TProgramResult result = RunViewer({"--game-dir", GameDirArg(), "--dump-state", "-"}, noDisplay);
  ASSERT_EQ(result.ExitStatus, 0) << result.Err;
  EXPECT_TRUE(result.Err.empty()) << result.Err;
  const TJson dump = ParseDump(result.Out);
  EXPECT_EQ(Int(dump.at("client").at("width")) + Int(dump.at("frame").at("width")), DesignWidth);
}

// ---- actions ----------------------------------------------------------------

TEST_F(ScriptingTest, ActionsTakeTheUsersPathAndDumpsGoOn) {
  // All steps run in one process, and each starts from the state left by the one before. The order
  // matters: back.json is taken after both the INF class and the Engine category are restored,
  // which is what allows it to be compared with start.json.
  const std::vector<std::string> steps = {
      "dump:" + Out("start.json"),   "click:SpdBtnUnitsMOB", "dump:" + Out("mob.json"),
      "pick:3",                      "dump:" + Out("mob3.json"), "click:SpdBtnWeapon",
      "dump:" + Out("weapon.json"),  "click:SpdBtnMisc",     "dump:" + Out("misc.json"),
      "click:SpdBtnUnitsINF", "click:SpdBtnEngine",
      "dump:" + Out("back.json"),    "click:SpdBtnEngine",   "dump:" + Out("again.json"),
      "resize:900x600",              "dump:" + Out("large.json"), "resize:100x100",
      "dump:" + Out("small.json")};
  std::string actions;
  // Actions are separated by commas, with none before the first, since an empty action is refused.
  for (const std::string& step : steps) actions += (actions.empty() ? "" : ",") + step;
  const TProgramResult result =
      RunViewer({"--game-dir", GameDirArg(), "--do", actions, "--dump-state", Out("final.json")});
  ASSERT_EQ(result.ExitStatus, 0) << result.Err;
  EXPECT_TRUE(result.Err.empty()) << result.Err;

  const TJson start = ReadDump(Out("start.json")), mob = ReadDump(Out("mob.json")),
                    mob3 = ReadDump(Out("mob3.json")), weapon = ReadDump(Out("weapon.json")),
                    misc = ReadDump(Out("misc.json")),
                    back = ReadDump(Out("back.json")), again = ReadDump(Out("again.json")),
                    large = ReadDump(Out("large.json")), small = ReadDump(Out("small.json")),
                    final = ReadDump(Out("final.json"));
  const auto pictureHash = [](const TJson& Dump) { return Str(Dump.at("picture").at("rgb_sha256")); };
  const auto unitList = [](const TJson& Dump) { return Dump.at("unit_list"); };
  const auto grid = [](const TJson& Dump) { return Dump.at("grid"); };

  // A class button refills the list, goes back to its first unit, keeps the category.
  EXPECT_EQ(unitList(mob).at("items").size(), 10u);
  EXPECT_EQ(Int(unitList(mob).at("index")), 0);
  EXPECT_TRUE(Down(mob, "SpdBtnUnitsMOB"));
  EXPECT_FALSE(Down(mob, "SpdBtnUnitsINF"));
  EXPECT_TRUE(Down(mob, "SpdBtnEngine"));
  // A changed picture shows that the class button really drew the new class's first unit and did
  // not merely refill the list.
  EXPECT_NE(pictureHash(mob), pictureHash(start));

  // A pick moves the list and shows that unit.
  EXPECT_EQ(Int(unitList(mob3).at("index")), 3);
  EXPECT_NE(pictureHash(mob3), pictureHash(mob));

  // A category button is the only one pressed and fills the grid for it.
  EXPECT_TRUE(Down(weapon, "SpdBtnWeapon"));
  EXPECT_FALSE(Down(weapon, "SpdBtnEngine"));
  constexpr int weaponColumns = 9;
  EXPECT_EQ(Int(grid(weapon).at("col_count")), weaponColumns);
  ExpectColumnsFitTheirContents(grid(weapon));
  constexpr int miscColumns = 8;
  EXPECT_EQ(Int(grid(misc).at("col_count")), miscColumns);
  ExpectColumnsFitTheirContents(grid(misc));

  // Back to where start-up left it, and a click on the pressed button changes nothing.
  for (const TJson* dump : {&back, &again}) {
    EXPECT_EQ((*dump).at("buttons"), start.at("buttons"));
    EXPECT_EQ((*dump).at("unit_list"), start.at("unit_list"));
    EXPECT_EQ((*dump).at("picture"), start.at("picture"));
    EXPECT_EQ(grid(*dump).at("cells"), grid(start).at("cells"));
  }

  // Resizing moves only the grid's right and bottom edges, and is held to the minimum.
  EXPECT_EQ(Unordered(large.at("client")), Unordered(TJson{{"width", 900}, {"height", 600}}));
  EXPECT_EQ(Int(grid(large).at("width")), 900 - GridLeft - Margin);
  EXPECT_EQ(Int(grid(large).at("height")), 600 - GridTop - Margin);
  // The request for 100x100 lies below the minimum in both directions. The grid then measures 649
  // - 296 - 8 = 345 by 456 - 48 - 8 = 400.
  EXPECT_EQ(Unordered(small.at("client")), Unordered(TJson{{"width", MinClientWidth}, {"height", MinClientHeight}}));
  EXPECT_EQ(Int(grid(small).at("width")), MinClientWidth - GridLeft - Margin);
  EXPECT_EQ(Int(grid(small).at("height")), MinClientHeight - GridTop - Margin);
  for (const TJson* dump : {&large, &small}) {
    EXPECT_EQ(Int(grid(*dump).at("left")), GridLeft);
    EXPECT_EQ(Int(grid(*dump).at("top")), GridTop);
    EXPECT_EQ((*dump).at("buttons"), start.at("buttons"));
    EXPECT_EQ((*dump).at("picture"), start.at("picture"));
  }
  // The --dump-state option is served after the last action, so it must repeat the dump taken by
  // that action in full.
  EXPECT_EQ(final, small);
}

TEST_F(ScriptingTest, PickOutsideTheUnitListExitsWith2) {
  struct TCase {
    std::string Actions;
    int ExitStatus;
  };
  // The limit follows the class shown when the pick is reached: 15 units after start-up, 10 after
  // the click on MOB. Each pair tries the last valid position and the one after it.
  const std::vector<TCase> cases = {
      {"pick:14", 0},                         // the last of 15 INF units
      {"pick:15", 2},
      {"click:SpdBtnUnitsMOB,pick:9", 0},     // the last of 10 MOB units
      {"click:SpdBtnUnitsMOB,pick:10", 2},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Actions);
    const std::string dump = Out("pick.json");
    // The cases share one file name. Without the removal, the dump of a case that succeeded would
    // still be there when the next one checks that none was written.
    fs::remove(dump);
    const TProgramResult result = RunViewer({"--game-dir", GameDirArg(), "--do", c.Actions, "--dump-state", dump});
    EXPECT_EQ(result.ExitStatus, c.ExitStatus);
    if (c.ExitStatus == 0) {
      EXPECT_TRUE(result.Err.empty()) << result.Err;
      // Takes what follows the last colon, so "click:SpdBtnUnitsMOB,pick:9" gives "9". This needs
      // the pick to be the last action of a case.
      const std::string last = c.Actions.substr(c.Actions.rfind(':') + 1);
      EXPECT_EQ(Int(ReadDump(dump).at("unit_list").at("index")), std::stoi(last));
    } else {
      EXPECT_EQ(SplitLines(result.Err).size(), 1u) << result.Err;
      EXPECT_NE(result.Err.find("pick:"), std::string::npos) << result.Err;
      EXPECT_FALSE(fs::exists(dump));
    }
  }
}

// ---- screenshots ------------------------------------------------------------

TEST_F(ScriptingTest, ScreenshotsArePngsOfTheClientArea) {
  // The first picture and the dump are taken at the starting size, before the resize; --screenshot
  // is served after the actions and so shows 900x600.
  const TProgramResult result =
      RunViewer({"--game-dir", GameDirArg(), "--do",
           "dump:" + Out("start.json") + ",shot:" + Out("start.png") + ",resize:900x600", "--screenshot",
           Out("large.png")});
  ASSERT_EQ(result.ExitStatus, 0) << result.Err;
  EXPECT_TRUE(result.Err.empty()) << result.Err;
  const TJson client = ReadDump(Out("start.json")).at("client");
  const TPngSize start = ReadPngSize(Out("start.png")), large = ReadPngSize(Out("large.png"));
  EXPECT_EQ(start.Width, Int(client.at("width")));
  EXPECT_EQ(start.Height, Int(client.at("height")));
  EXPECT_EQ(large.Width, 900);
  EXPECT_EQ(large.Height, 600);
}

TEST_F(ScriptingTest, UnwritableOutputExitsWith1) {
  const std::string intoNowhere = Out("no-such-folder/state.json");
  // Covers three ways of naming an output file: the two options and an action. The first element
  // spells out its type so that the list's type can be deduced.
  for (const std::vector<std::string>& output :
       {std::vector<std::string>{"--dump-state", intoNowhere}, {"--screenshot", Out("no-such-folder/x.png")},
        {"--do", "dump:" + intoNowhere}}) {
    std::vector<std::string> args = {"--game-dir", GameDirArg()};
    args.insert(args.end(), output.begin(), output.end());
    const TProgramResult result = RunViewer(args);
    SCOPED_TRACE(output.back());
    // The command line itself is valid, so the failure counts as one of the run, with status 1 and
    // not 2.
    EXPECT_EQ(result.ExitStatus, 1);
    EXPECT_EQ(SplitLines(result.Err).size(), 1u) << result.Err;
  }
}

// ---- errors reported while running -------------------------------------------

// The bytes of a picture entry that no JPEG decoder can read.
const TBytes NotAJpeg = {'n', 'o', 't', ' ', 'a', ' ', 'J', 'P', 'E', 'G'};

// Changes the archive in memory, so it has to be called after the sprites are added and before
// Write. It goes by file name: any other unit that uses the same picture file is damaged too.
void DamagePicture(TGameFixture& Game, int Unit) {
  const std::string picture = Game.Catalogue()->Units()[static_cast<std::size_t>(Unit)].PictureFile;
  bool found = false;
  for (TArchiveEntry& entry : Game.Archives[PictureArchive])
    if (entry.Name == picture) {
      entry.Data = NotAJpeg;
      found = true;
    }
  // Fails the test if the name is not in this archive, as otherwise the test would run against an
  // undamaged game. Being fatal inside a helper, it returns to the caller and does not end the
  // test.
  ASSERT_TRUE(found) << "unit " << Unit << " has no picture to damage";
}

std::string PictureHash(const TJson& Dump) { return Str(Dump.at("picture").at("rgb_sha256")); }

// The picture surface as start-up paints it, before any unit is drawn.
std::string BlackPictureHash() {
  // Three zero bytes for each pixel, 276 * 344 * 3 = 284,832 in all, without padding between rows.
  // This has to match the layout that the dump hashes.
  const QByteArray black(PictureWidth * PictureHeight * 3, '\0');
  return QCryptographicHash::hash(black, QCryptographicHash::Sha256).toHex().toStdString();
}

TEST_F(ScriptingTest, DamagedPictureIsOneErrorLineAndTheUnitsItemsStillShow) {
  TGameFixture damaged;
  FillGame(damaged);
  DamagePicture(damaged, 0);
  damaged.Write();
  // Lists are indexed from 0 and categories from 1, hence the subtraction. The expected engines
  // come from the fixture's own catalogue and not from a dump.
  const std::vector<int> engines = damaged.Catalogue()->Units()[0].ItemLists[CategoryEngine - 1];
  ASSERT_FALSE(engines.empty());

  // Unit 0 is shown at start-up and again by the last pick: two reports.
  const TProgramResult result =
      RunViewer({"--game-dir", damaged.Temp.Path(), "--do",
                 "dump:" + Out("start.json") + ",pick:1,dump:" + Out("one.json") + ",pick:0", "--dump-state",
                 Out("damaged.json")});
  // A picture that cannot be decoded is reported but does not make the run fail.
  EXPECT_EQ(result.ExitStatus, 0);
  const std::vector<std::string> lines = SplitLines(result.Err);
  ASSERT_EQ(lines.size(), 2u) << result.Err;
  for (const std::string& line : lines) EXPECT_FALSE(line.empty());

  const TJson start = ReadDump(Out("start.json")), one = ReadDump(Out("one.json")),
                    back = ReadDump(Out("damaged.json"));
  // Dump is a reference to one of the documents above, which outlive the loop. The expected
  // picture differs by case: black at start-up, as nothing was drawn before, and unit 1's picture
  // after the last pick.
  struct TCase {
    const char* What;
    const TJson& Dump;
    std::string Picture;  // as it was before the damaged one was asked for
  } cases[] = {
      {"at start-up", start, BlackPictureHash()},
      {"picked again", back, PictureHash(one)},
  };
  // If unit 1's picture were black as well, the second case could not tell a picture that was kept
  // from one that was cleared.
  ASSERT_NE(PictureHash(one), BlackPictureHash());
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    EXPECT_EQ(Int(c.Dump.at("unit_list").at("index")), 0);
    EXPECT_EQ(PictureHash(c.Dump), c.Picture);
    // The unit's own engines, in columns sized to them, as for any unit.
    EXPECT_EQ(RowItems(c.Dump), engines);
    ExpectColumnsFitTheirContents(c.Dump.at("grid"));
    EXPECT_EQ(Int(c.Dump.at("grid").at("row")), 1);
  }
}

// A find that lands on a unit whose picture cannot be decoded goes on from
// it to the next match like from any other, and wraps round.
TEST(ScriptingDamagedPicture, RepeatedFindGoesOnOverTheUnitAndWraps) {
  // One item per code of a category; the one found is of a code that three
  // units or more mount, and the damaged unit is a match whose table differs
  // from the match before it, so that a table left over from there would show.
  const auto& table = ItemAssignments();
  const std::string probeName = "Probe Part";
  TGameFixture game;
  int category = 0;
  std::vector<int> matchUnits;
  // Zero means that no suitable unit has been found yet. It can serve as that sign because the
  // search begins at index 1: the damaged unit needs a match before it to be compared with.
  std::size_t damagedAt = 0;
  TArrayUnitInfo lists;
  for (int c = CategoryEngine; c <= CategoryMisc && damagedAt == 0; ++c)
    for (const TItemAssignment& probe : table) {
      // Three units at least, so that there can be a match before the damaged one and the round is
      // longer than a mere back and forth.
      if (probe.Category != c || probe.Units.size() < 3) continue;
      // Each attempt starts from an empty item list, so parts made for a rejected probe do not
      // remain in the game.
      game.Items = TArrayItemInfo();
      int icon = 1;
      for (const TItemAssignment& assignment : table) {
        if (assignment.Category != c) continue;
        TItemInfo item;
        item.ItemCode = assignment.ItemCode;
        item.IconNo = static_cast<std::uint16_t>(icon++);
        // Compares addresses, not codes: both loops refer to entries of the same table, so this
        // holds for the probe's own entry alone.
        item.TechLevel = &assignment == &probe ? 1 : 2;  // the probe first in every list
        item.Name = &assignment == &probe ? probeName : "Part " + std::to_string(assignment.ItemCode);
        game.Items.push_back(item);
      }
      // The lists are read again for each attempt, since they depend on the items just made. Those
      // of the successful attempt are kept as the expected grid contents.
      lists = game.Catalogue()->Units();
      matchUnits.assign(probe.Units.begin(), probe.Units.end());
      std::sort(matchUnits.begin(), matchUnits.end());
      // Looks for the first match whose item list in this category differs from that of the match
      // before it. If two neighbours had equal lists, a grid that was not refilled would go
      // unnoticed.
      for (std::size_t k = 1; k < matchUnits.size() && damagedAt == 0; ++k)
        if (lists[static_cast<std::size_t>(matchUnits[k])].ItemLists[static_cast<std::size_t>(c - 1)] !=
            lists[static_cast<std::size_t>(matchUnits[k - 1])].ItemLists[static_cast<std::size_t>(c - 1)])
          damagedAt = k;
      if (damagedAt != 0) {
        category = c;
        // Leaves the inner loop; the outer one ends by its own condition. The game keeps the items
        // of this probe, and these are what Write puts on disk.
        break;
      }
    }
  ASSERT_NE(damagedAt, 0u) << "no code whose neighbouring units' tables differ";
  const auto listOf = [&](int Unit) {
    return lists[static_cast<std::size_t>(Unit)].ItemLists[static_cast<std::size_t>(category - 1)];
  };
  AddStandardSprites(game);
  const int damagedUnit = matchUnits[damagedAt];
  DamagePicture(game, damagedUnit);
  game.Write();

  // Start-up shows unit 0's engines; every match lies at or after that view,
  // so the first find goes to the first match (unit 0's own, in a category
  // after Engine, included).
  const std::size_t n = matchUnits.size();
  const std::size_t first = 0;
  // With three matches this makes five finds, which visit matches 0, 1, 2, 0 and 1. The wrap
  // happens at the fourth, and the fifth shows that the search goes on after it.
  const std::size_t finds = n + 2;  // round once and on past the wrap
  const TTempDir output;
  std::string actions;
  // A dump follows each find directly and is named by its number, so the state after each one can
  // be checked once the run is over.
  for (std::size_t i = 0; i < finds; ++i)
    actions += (i ? "," : "") + std::string("find:") + probeName + ",dump:" + output.File(std::to_string(i) + ".json");
  const TProgramResult result = RunViewer({"--game-dir", game.Temp.Path(), "--do", actions});
  ASSERT_EQ(result.ExitStatus, 0) << result.Err;

  std::size_t damagedVisits = 0;
  std::string previousPicture;
  for (std::size_t i = 0; i < finds; ++i) {
    const std::size_t at = (first + i) % n;
    const int unit = matchUnits[at];
    SCOPED_TRACE("find " + std::to_string(i + 1) + ": unit " + std::to_string(unit));
    const TJson dump = ReadDump(output.File(std::to_string(i) + ".json"));
    const TJson find = dump.at("find");
    // The dump counts matches from 1, while at counts from 0.
    EXPECT_EQ(Int(find.at("match")), static_cast<int>(at) + 1);
    EXPECT_EQ(Int(find.at("of")), static_cast<int>(n));
    // The first find also lands on match 0, but without having gone round, so it must not be
    // reported as a wrap.
    EXPECT_EQ(find.at("wrapped").get<bool>(), i > 0 && at == 0);
    const int unitClass = UnitClassOf(unit);
    EXPECT_TRUE(Down(dump, ButtonPlaces[7 + static_cast<std::size_t>(unitClass)].Name));
    // The list shows one class at a time, so the unit's overall number is reduced by the number at
    // which its class starts.
    EXPECT_EQ(Int(dump.at("unit_list").at("index")), unit - UnitClassStart[static_cast<std::size_t>(unitClass)]);
    EXPECT_TRUE(Down(dump, ButtonPlaces[static_cast<std::size_t>(category - 1)].Name));
    EXPECT_EQ(RowItems(dump), listOf(unit));
    ExpectColumnsFitTheirContents(dump.at("grid"));
    EXPECT_EQ(Int(dump.at("grid").at("row")), 1);  // the probe, first by its tech level
    EXPECT_EQ(Int(dump.at("grid").at("col")), 2);
    if (unit == damagedUnit) {
      ++damagedVisits;
      // The first find goes to match 0, which is not the damaged one, so there is an earlier
      // picture to compare with when the damaged unit comes up.
      if (!previousPicture.empty()) {
        EXPECT_EQ(PictureHash(dump), previousPicture) << "the picture stays as it was";
      }
    }
    previousPicture = PictureHash(dump);
  }
  EXPECT_GE(damagedVisits, 1u);
  // One error line per visit and none from start-up. Start-up shows unit 0, while the damaged unit
  // comes after another match in ascending order and so has a higher number.
  EXPECT_EQ(SplitLines(result.Err).size(), damagedVisits) << result.Err;
}

}  // namespace scripting_e2e
