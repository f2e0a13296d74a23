// SPDX-License-Identifier: GPL-3.0-or-later
// check: a small clean install, damaged by our own writers one fault at a
// time, must give exactly that fault's finding; the demo install's
// deliberate faults are warnings only.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>

#include "support/GameFixture.h"
#include "zarntool/ToolTestSupport.h"

namespace {

namespace fs = std::filesystem;

// Positions in the fixture's Archives. They must agree with the file names the findings report:
// Tez is tez.dat, Zarn2 is zarn2.dat.
constexpr int Ruk = 2, Ruk2 = 3, Tez = 4, Zarn = 9, Zarn2 = 10;
// Items lie category by category, so a category's first item has the index (Category - 1) *
// ItemsPerCategory, and items 0 and 1 are both engines. The case of two engines with one name
// needs at least two.
constexpr int ItemsPerCategory = 2;
// A frame for every command icon the table may name.
constexpr int CommandIconFrames = 256;

// The clean install's executable: the command table's signature record and
// nothing after it, so that the other slots keep the built-in captions.
const std::vector<TCommandRecord> ExeCommands = {{"M \x88\xDA\x93\xAE", 0}};

// The command table as the clean install's executable gives it: a slot with
// a caption for every misc item of the clean install, and one without.
TArrayMiscIconInfo BuiltInCommands() {
  // Encodes the same records that CleanInstall puts in the executable and reads them back from the
  // table's offset, so a slot picked here is the same slot in the installed game.
  const TBytes exe = EncodeCommandTableExe(ExeCommands);
  TArrayMiscIconInfo commands;
  ReadMiscIconInfo(commands, std::span<const std::uint8_t>(exe).subspan(CommandTableOffset));
  return commands;
}

// Gives the lowest slot whose caption is present or absent as asked: with true the test passes at
// the first caption that is not empty, with false at the first empty one. It throws when there is
// none, so a case can't go on with a slot of the wrong kind.
std::uint8_t SlotWhere(bool WithCaption) {
  const TArrayMiscIconInfo commands = BuiltInCommands();
  for (std::size_t slot = 0; slot < commands.size(); ++slot)
    if (commands[slot].Caption.empty() != WithCaption) return static_cast<std::uint8_t>(slot);
  throw std::logic_error("no such slot");
}

// Every item mounted by unit 0, named apart, with an icon of its own; every
// picture, glyph strip and icon set in place.
void CleanInstall(TGameFixture& Game) {
  Game.Commands = ExeCommands;
  // A misc item on a slot without a caption is itself a finding, so the clean install needs one
  // with a caption. All its misc items share this command.
  const std::uint8_t command = SlotWhere(true);
  AddItemsOfFirstUnit(Game, ItemsPerCategory, [&](TItemInfo& Item, int Category, int) {
    if (Category == CategoryMisc) Item.CommandNo = command;
  });
  AddStandardSprites(Game, CommandIconFrames);
}

// Finds the entry by its exact spelling, letter case included. The reference points into the
// archive's own list, so don't hold it while entries are added to or removed from that same
// archive.
TArchiveEntry& EntryNamed(TGameFixture& Game, int Archive, const std::string& Name) {
  auto& entries = Game.Archives[static_cast<std::size_t>(Archive)];
  const auto found = std::find_if(entries.begin(), entries.end(), [&](const TArchiveEntry& E) { return E.Name == Name; });
  // Throwing keeps a misspelled name from turning a fault case into one that damages nothing.
  if (found == entries.end()) throw std::logic_error(Name + " is not in archive " + std::to_string(Archive));
  return *found;
}

// Takes out every entry of that exact name. Unlike EntryNamed it says nothing when there is none;
// the case then fails for want of its finding.
void RemoveEntry(TGameFixture& Game, int Archive, const std::string& Name) {
  auto& entries = Game.Archives[static_cast<std::size_t>(Archive)];
  entries.erase(std::remove_if(entries.begin(), entries.end(), [&](const TArchiveEntry& E) { return E.Name == Name; }),
                entries.end());
}

// The name comes from the unit roster and not from the fixture, so the cases follow the roster if
// its picture names change.
std::string PictureOfUnit0() {
  TArrayUnitInfo units;
  InitUnitInfo(units);
  return units[0].PictureFile;
}

// An empty optional is an expectation too: the finding must then have null in that field, so a
// finding that names a unit where none is expected fails.
struct TExpectedFinding {
  const char* Code;
  const char* Severity;
  std::optional<int> Item, Unit;
  std::optional<std::string> Archive, Entry;
};

// Damage changes the fixture in memory before it is written; AfterWriting changes the files on
// disk, for faults that the writers would not produce. Either may be empty. The directory is
// joined to file names by plain concatenation, so it has to end in a separator.
struct TFault {
  const char* Name;
  std::function<void(TGameFixture&)> Damage;
  TExpectedFinding Finding;
  std::function<void(const std::string& Dir)> AfterWriting = {};
};

// Turns an expected value into what the JSON output holds for it, with null for an absent one.
TJson Nullable(const std::optional<int>& Value) { return Value ? TJson(*Value) : TJson(nullptr); }
TJson Nullable(const std::optional<std::string>& Value) { return Value ? TJson(*Value) : TJson(nullptr); }

// The options for the whole tool stand before the word check, those of the command itself after
// it.
TProgramResult Check(const std::string& Dir, const char* Format = "json", const std::vector<std::string>& Options = {}) {
  std::vector<std::string> args = {"--game-dir", Dir, "--format", Format, "check"};
  args.insert(args.end(), Options.begin(), Options.end());
  return RunTool(args);
}

const std::string Exe = GameExeName;

TEST(Check, TheCleanInstallHasNoFinding) {
  TGameFixture game;
  CleanInstall(game);
  game.Write();
  const TProgramResult result = Check(game.Dir());
  EXPECT_EQ(result.ExitStatus, 0) << result.Err;
  // With nothing to report the output is still a JSON document, an empty array, and not empty
  // text.
  EXPECT_EQ(TJson::parse(result.Out), TJson::array()) << result.Out;
}

TEST(Check, EachFaultGivesExactlyItsFinding) {
  const std::string icon0 = ItemIconEntryName(1);  // the first item's icon
  const std::string picture0 = PictureOfUnit0();
  const int lastItem = CategoryCount * ItemsPerCategory;  // the one a case appends
  // Each case must raise one finding and no second one, so some also repair what their damage
  // would set off besides. In the raw archive an entry ends where the next begins: BACKWARDS.BIN
  // starts at 60 and AHEAD.BIN at 56, which makes a size of -4, while AHEAD.BIN runs from 56 to
  // 64, the end of the 55 byte table and its 9 bytes of data.
  const TFault cases[] = {
      {"an entry cut short by the file's end", {}, {"entry-outside", "error", {}, {}, "tez.dat", "FILLER.BIN"},
       [](const std::string& Dir) { fs::resize_file(Dir + "tez.dat", fs::file_size(Dir + "tez.dat") - 2); }},
      {"an entry of negative size", {}, {"entry-outside", "error", {}, {}, "tez.dat", "BACKWARDS.BIN"},
       [](const std::string& Dir) {
         // Three records of 17 bytes behind the count: the table ends at 55.
         WriteBytes(Dir + "tez.dat",
                    BuildRawArchive(3, {{60, "BACKWARDS.BIN"}, {56, "AHEAD.BIN"}, {64, "END"}}, TBytes(9, 0xEE)));
       }},
      {"a name twice in one archive, in another case",
       [](TGameFixture& G) {
         G.Add(Tez, "TWICE.BIN", {1});
         // The finding is expected under the later entry's spelling, twice.bin.
         G.Add(Tez, "twice.bin", {2});
       },
       {"entry-repeated", "warning", {}, {}, "tez.dat", "twice.bin"}},
      {"an empty icon entry before the other archive's copy",
       [&](TGameFixture& G) {
         TArchiveEntry& icon = EntryNamed(G, Zarn2, icon0);
         // The picture is copied before it is cleared, so the other archive can still supply it.
         // That makes this an empty entry and not a missing icon.
         G.Add(Zarn, icon0, icon.Data);
         icon.Data.clear();
       },
       {"entry-empty", "warning", {}, {}, "zarn2.dat", icon0}},
      {"a unit picture in neither archive", [&](TGameFixture& G) { RemoveEntry(G, Zarn, picture0); },
       {"picture-missing", "warning", {}, 0, {}, picture0}},
      {"a unit picture that is no JPEG", [&](TGameFixture& G) { EntryNamed(G, Zarn, picture0).Data = {0xFF, 0xD8, 7, 7}; },
       {"picture-unreadable", "error", {}, 0, "zarn.dat", picture0}},
      {"an item icon in neither archive", [&](TGameFixture& G) { RemoveEntry(G, Zarn2, icon0); },
       {"icon-missing", "warning", 0, {}, {}, icon0}},
      {"an item icon of size 0 in both archives",
       [&](TGameFixture& G) {
         EntryNamed(G, Zarn2, icon0).Data.clear();
         // With both copies empty nothing backs the icon, and the one finding is the missing icon,
         // without an entry-empty for either archive.
         G.Add(Zarn, icon0, {});
       },
       {"icon-missing", "warning", 0, {}, {}, icon0}},
      {"an item icon without a sprite header", [&](TGameFixture& G) { EntryNamed(G, Zarn2, icon0).Data = {1, 2, 3}; },
       {"icon-unreadable", "error", 0, {}, "zarn2.dat", icon0}},
      {"an item whose code no unit mounts",
       [](TGameFixture& G) {
         // The other fields keep their defaults, and none of them may raise a finding of its own.
         // Being appended, the item gets the index lastItem.
         TItemInfo prototype;
         prototype.ItemCode = 1002;  // not in the assignment table
         prototype.Name = "Prototype";
         G.Items.push_back(prototype);
       },
       {"item-unmounted", "warning", lastItem, {}, {}, {}}},
      {"two engines of one name", [](TGameFixture& G) { G.Items[1].Name = G.Items[0].Name; },
       {"name-repeated", "warning", 1, {}, {}, {}}},
      {"a misc item on an empty command slot",
       [](TGameFixture& G) { G.Items[(CategoryMisc - 1) * ItemsPerCategory].CommandNo = SlotWhere(false); },
       {"command-empty", "warning", (CategoryMisc - 1) * ItemsPerCategory, {}, {}, {}}},
      {"a command whose icon the command icons' sprite has no frame for",
       [](TGameFixture& G) {
         // One misc item left; the sprite ends just before its command's icon.
         G.Items.resize(G.Items.size() - 1);
         // Misc items come last and share one command, which is why one was dropped above: two
         // would give two findings. A sprite of as many frames as this icon's number ends one
         // short, as frames count from 0; for icon 5 it would hold frames 0 to 4.
         const std::uint8_t icon = BuiltInCommands()[G.Items.back().CommandNo].FirstIcon;
         std::vector<std::uint16_t> colours(icon, 0x1234);
         EntryNamed(G, Ruk2, "NSC-Cicn.xpf").Data = SolidSprite(24, 24, colours);
       },
       {"command-icon-missing", "warning", (CategoryMisc - 1) * ItemsPerCategory, {}, {}, {}}},
      {"the target icons' sprite gone", [](TGameFixture& G) { RemoveEntry(G, Ruk, "aticon.xpf"); },
       {"sprite-missing", "warning", {}, {}, "ruk.dat", "aticon.xpf"}},
      {"an empty executable", {}, {"exe-unreadable", "warning", {}, {}, Exe, {}},
       [](const std::string& Dir) { fs::resize_file(Dir + Exe, 0); }},
      {"an executable that ends before its command table", {}, {"exe-unreadable", "warning", {}, {}, Exe, {}},
       [](const std::string& Dir) { fs::resize_file(Dir + Exe, CommandTableOffset - 1); }},
      {"a folder where the executable would be", {}, {"exe-unreadable", "warning", {}, {}, Exe, {}},
       [](const std::string& Dir) {
         // The file has to go first, since a folder can't be created over it. The path then exists
         // but can't be read as a file.
         fs::remove(Dir + Exe);
         fs::create_directory(Dir + Exe);
       }},
      {"no executable", [](TGameFixture& G) { G.Commands.clear(); }, {"exe-unreadable", "warning", {}, {}, Exe, {}}},
      {"an executable whose table lacks its signature",
       [](TGameFixture& G) { G.Commands = {{"X", 0}}; }, {"exe-unreadable", "warning", {}, {}, Exe, {}}},
      {"two engines of one name that no one unit lists together",
       [](TGameFixture& G) {
         // Item 1 goes to an engine code that none of item 0's units mounts.
         const std::vector<int>& units0 = FindItemAssignment(G.Items[0].ItemCode)->Units;
         // Looks for an engine code whose units are disjoint from item 0's. If item 0 were mounted
         // by units 0 and 1, a code for units 1 and 8 would be passed over because of unit 1, and
         // one for units 2 and 3 taken.
         const TItemAssignment* other = nullptr;
         for (const TItemAssignment& assignment : ItemAssignments())
           if (assignment.Category == CategoryEngine &&
               std::none_of(assignment.Units.begin(), assignment.Units.end(), [&](int U) {
                 return std::find(units0.begin(), units0.end(), U) != units0.end();
               })) {
             other = &assignment;
             break;
           }
         // ASSERT_NE returns from this lambda only, and the loop over the cases carries on with
         // the install as it is.
         ASSERT_NE(other, nullptr);
         G.Items[1].ItemCode = other->ItemCode;
         G.Items[1].Name = G.Items[0].Name;
         // and an unmounted item, so that the case has its one finding
         TItemInfo prototype;
         prototype.ItemCode = 1002;
         // The unmounted item bears the same name as well. Three items are now called alike, but
         // no unit lists two of them, so name-repeated must stay away.
         prototype.Name = G.Items[0].Name;
         G.Items.push_back(prototype);
       },
       {"item-unmounted", "warning", lastItem, {}, {}, {}}},
      {"class glyphs with too few frames",
       [](TGameFixture& G) { EntryNamed(G, Ruk2, "ft-but1J.xpf").Data = SolidSprite(71, 27, {FrameColour(0)}); },
       {"sprite-unreadable", "error", {}, {}, "ruk2.dat", "ft-but1J.xpf"}},
  };
  // Gathers the codes the cases have raised, for the comparison with the help text at the end.
  std::set<std::string> codes;
  for (const TFault& c : cases) {
    SCOPED_TRACE(c.Name);
    // A fresh install for each case, so that no damage carries over to the next.
    TGameFixture game;
    CleanInstall(game);
    // Calling an empty std::function throws, so both steps are tested first. Write stands between
    // them because AfterWriting needs the files to exist.
    if (c.Damage) c.Damage(game);
    game.Write();
    if (c.AfterWriting) c.AfterWriting(game.Dir());
    const TProgramResult result = Check(game.Dir());
    const bool error = std::string(c.Finding.Severity) == "error";
    // Warnings alone leave the exit status at 0; an error makes it 1.
    EXPECT_EQ(result.ExitStatus, error ? 1 : 0) << result.Err;
    const TJson findings = TJson::parse(result.Out);
    // An assertion, because findings[0] below needs an element. When it fails it ends the whole
    // test, so the remaining cases don't run.
    ASSERT_EQ(findings.size(), 1u) << findings.dump(1);
    const TJson& finding = findings[0];
    EXPECT_EQ(finding["code"], c.Finding.Code);
    EXPECT_EQ(finding["severity"], c.Finding.Severity);
    EXPECT_EQ(finding["item"], Nullable(c.Finding.Item));
    EXPECT_EQ(finding["unit"], Nullable(c.Finding.Unit));
    EXPECT_EQ(finding["archive"], Nullable(c.Finding.Archive));
    EXPECT_EQ(finding["entry"], Nullable(c.Finding.Entry));
    // The message names the thing and says what the window does.
    const std::string message = finding["message"];
    // The message has to name the most specific thing known: the entry, else the item by its
    // index, as in "item 0", else the archive, which for the exe cases is the executable's name.
    const std::string thing = c.Finding.Entry  ? *c.Finding.Entry
                              : c.Finding.Item ? "item " + std::to_string(*c.Finding.Item)
                                               : c.Finding.Archive.value_or("?");
    EXPECT_NE(message.find(thing), std::string::npos) << message;
    // One side is made a std::string, since comparing two char pointers would compare addresses
    // and not text.
    if (c.Finding.Code == std::string("exe-unreadable")) {
      EXPECT_NE(message.find("built-in"), std::string::npos) << message;
    }
    EXPECT_NE(message.find("the window"), std::string::npos) << message;
    codes.insert(c.Finding.Code);
  }
  // Every code that --help lists has its case here: the lines "  CODE  SEVERITY: ..."
  // under "What check finds", up to the next blank line.
  const TProgramResult help = RunTool({"--help"});
  const std::size_t section = help.Out.find("What check finds");
  ASSERT_NE(section, std::string::npos) << help.Out;
  std::set<std::string> listed;
  // Starts on the line after the heading and steps from line to line until a blank one. Each line
  // is taken as an entry, so an explanation wrapped onto a second line would count as a code.
  for (std::size_t at = help.Out.find('\n', section) + 1; at < help.Out.size() && help.Out[at] != '\n';
       at = help.Out.find('\n', at) + 1) {
    // The code lies between the two spaces of indent and the next double space: "  icon-missing
    // warning: ..." gives "icon-missing".
    const std::size_t gap = help.Out.find("  ", at + 2);
    listed.insert(help.Out.substr(at + 2, gap - at - 2));
  }
  // Equality works both ways: a listed code without a case fails, and so does a raised code that
  // the help leaves out.
  EXPECT_EQ(listed, codes);
}

// The same findings in every format: CSV has a row, text a line, for each.
TEST(Check, EveryFormatHasOneRowPerFinding) {
  TGameFixture game;
  CleanInstall(game);
  // The icon is removed before the picture, yet the picture is expected first below: the order
  // comes from the check and not from the damage.
  RemoveEntry(game, Zarn2, ItemIconEntryName(1));
  RemoveEntry(game, Zarn, PictureOfUnit0());
  game.Write();
  const TProgramResult csv = Check(game.Dir(), "csv");
  const auto rows = ParseCsv(csv.Out);
  // The header row and one row for each of the two findings.
  ASSERT_EQ(rows.size(), 3u) << csv.Out;
  EXPECT_EQ(rows[0], (std::vector<std::string>{"severity", "code", "message", "item", "unit", "archive", "entry"}));
  // Pictures come before items.
  EXPECT_EQ(rows[1][1], "picture-missing");
  EXPECT_EQ(rows[2][1], "icon-missing");
  const TProgramResult text = Check(game.Dir(), "text");
  // Two lines for the findings and one more besides.
  EXPECT_EQ(std::count(text.Out.begin(), text.Out.end(), '\n'), 3) << text.Out;
  EXPECT_NE(text.Out.find("icon-missing"), std::string::npos);
}

TEST(Check, TheDemosDeliberateFaultsAreWarnings) {
  const TProgramResult result = Check(DemoDir().string());
  EXPECT_EQ(result.ExitStatus, 0) << result.Err;
  const TJson findings = TJson::parse(result.Out);
  // A multiset, so that count() gives how often a code was raised; a plain set would stop at 1.
  std::multiset<std::string> codes;
  // Holds distinct names, which together with the count of entry-empty below shows that the two
  // findings are about two different entries.
  std::set<std::string> emptyEntries;
  for (const TJson& finding : findings) {
    EXPECT_EQ(finding["severity"], "warning") << finding.dump();
    codes.insert(finding["code"].get<std::string>());
    if (finding["code"] == "entry-empty") emptyEntries.insert(finding["entry"].get<std::string>());
  }
  // Its two zero-size icon entries that the older archive backs, its three
  // prototypes, three names twice in one unit's lists, 18 commands on an
  // empty slot: what the README says the demo gives.
  EXPECT_EQ(emptyEntries.size(), 2u);
  EXPECT_EQ(codes.count("entry-empty"), 2u);
  EXPECT_EQ(codes.count("item-unmounted"), 3u);
  EXPECT_EQ(codes.count("name-repeated"), 3u);
  EXPECT_EQ(codes.count("command-empty"), 18u);
  // 2 + 3 + 3 + 18 = 26, so the counts above leave no room for another code. A new deliberate
  // fault in the demo changes this sum too.
  EXPECT_EQ(findings.size(), 26u);
  EXPECT_EQ(codes.count("icon-missing") + codes.count("picture-missing"), 0u) << "the decoys are backed";
}

}  // namespace

namespace {

// An install with an error (unit 0's picture is no JPEG) and two warnings
// (item 0's icon gone, an item no unit mounts).
struct TThreeFindings {
  TGameFixture Game;
  TThreeFindings() {
    CleanInstall(Game);
    // The data opens with the two bytes that start a JPEG but holds no picture after them, so
    // looking at the start alone would not find the fault.
    EntryNamed(Game, Zarn, PictureOfUnit0()).Data = {0xFF, 0xD8, 7, 7};
    RemoveEntry(Game, Zarn2, ItemIconEntryName(1));
    TItemInfo prototype;
    prototype.ItemCode = 1002;
    prototype.Name = "Prototype";
    Game.Items.push_back(prototype);
    // Written last, as the files must contain all three faults; the tests then use just the
    // directory.
    Game.Write();
  }
};

// Keeps the order of the output, so comparing the result with a list also checks the sequence of
// the findings.
std::vector<std::string> CodesOf(const TProgramResult& Result) {
  std::vector<std::string> codes;
  for (const TJson& finding : TJson::parse(Result.Out)) codes.push_back(finding["code"]);
  return codes;
}

TEST(Check, CodesAndSeveritiesChooseTheFindingsAndTheExitFollowsThoseKept) {
  // One install serves all the cases, since they vary only the options.
  const TThreeFindings install;
  const std::string dir = install.Game.Dir();
  struct TCase {
    std::vector<std::string> Options;
    std::vector<std::string> Codes;
    int Exit;
  };
  // A repeated option widens the choice, while --code and --severity narrow it together:
  // icon-missing is a warning, so asking for it among the errors leaves nothing and exits with 0.
  // The output keeps the check's own order, whatever the order of the options.
  const TCase cases[] = {
      {{}, {"picture-unreadable", "icon-missing", "item-unmounted"}, 1},
      {{"--code", "icon-missing"}, {"icon-missing"}, 0},
      {{"--code", "item-unmounted", "--code", "picture-unreadable"}, {"picture-unreadable", "item-unmounted"}, 1},
      {{"--severity", "error"}, {"picture-unreadable"}, 1},
      {{"--severity", "warning"}, {"icon-missing", "item-unmounted"}, 0},
      {{"--severity", "warning", "--severity", "error"}, {"picture-unreadable", "icon-missing", "item-unmounted"}, 1},
      {{"--severity", "error", "--code", "icon-missing"}, {}, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.Options));
    const TProgramResult result = Check(dir, "json", c.Options);
    EXPECT_EQ(result.ExitStatus, c.Exit) << result.Err;
    EXPECT_EQ(CodesOf(result), c.Codes);
  }
  // An unknown code, an unknown severity and an option without its value are errors of usage, with
  // the exit status 2, which sets them apart from the 1 of an error finding.
  for (const std::vector<std::string>& bad :
       {std::vector<std::string>{"--code", "no-such-code"}, {"--severity", "fatal"}, {"--code"}}) {
    SCOPED_TRACE(testing::PrintToString(bad));
    const TProgramResult result = Check(dir, "json", bad);
    EXPECT_EQ(result.ExitStatus, 2) << result.Out;
    EXPECT_NE(result.Err.find("usage: "), std::string::npos) << result.Err;
  }
}

TEST(Check, AnIgnoreFileLeavesOutWhatItNames) {
  const TThreeFindings install;
  const std::string dir = install.Game.Dir();
  // The ignore file lies in a folder of its own, so the install being checked stays as it was
  // written.
  TTempDir project;
  const std::string ignore = project.File("zarn-check.ignore");
  struct TCase {
    const char* Name;
    std::string Text;
    std::vector<std::string> Codes;
    int Exit;
  };
  // All fields on a line must match for the finding to be left out: the right code with another
  // unit or archive keeps it. In the last case the appended item has the index CategoryCount *
  // ItemsPerCategory, the line names the one after it, and so item-unmounted stays. The exit is 0
  // just where the picture error is left out.
  const TCase cases[] = {
      {"comments and blank lines only", "# nothing kept\n\n   \t\n", {"picture-unreadable", "icon-missing", "item-unmounted"}, 1},
      {"a code", "item-unmounted\n", {"picture-unreadable", "icon-missing"}, 1},
      {"a code and its unit, CR LF line ends and a comment after",
       "picture-unreadable unit=0   # the mod's picture is next release's\r\n", {"icon-missing", "item-unmounted"}, 0},
      {"a code and another unit", "picture-unreadable unit=1\n", {"picture-unreadable", "icon-missing", "item-unmounted"}, 1},
      {"the entry and the archive, letter case aside", "picture-unreadable\tarchive=ZARN.DAT entry=" + PictureOfUnit0() + "\n",
       {"icon-missing", "item-unmounted"}, 0},
      {"an entry in the wrong archive", "picture-unreadable archive=zarn2.dat\n",
       {"picture-unreadable", "icon-missing", "item-unmounted"}, 1},
      {"items by index", "icon-missing item=0\nitem-unmounted item=" + std::to_string(CategoryCount * ItemsPerCategory + 1) + "\n",
       {"picture-unreadable", "item-unmounted"}, 1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Copied byte for byte, so that the CR LF and the tab reach the parser as they stand here.
    WriteBytes(ignore, TBytes(c.Text.begin(), c.Text.end()));
    const TProgramResult result = Check(dir, "json", {"--ignore", ignore});
    EXPECT_EQ(result.ExitStatus, c.Exit) << result.Err;
    EXPECT_EQ(CodesOf(result), c.Codes);
  }
  // A malformed file names itself and its line, and no finding is written.
  const struct {
    std::string Text;
    const char* Says;
  } malformed[] = {
      {"# fine\nitem-unmounted\nicon-mising item=0\n", "line 3: unknown code \"icon-mising\""},
      {"icon-missing item=0x1\n", "line 1: item takes a record or roster index"}, {"icon-missing item=#0\n", "line 1: \"item=\" is no FIELD=VALUE"},
      {"icon-missing colour=red\n", "line 1: unknown field \"colour\""},
      {"icon-missing item\n", "line 1: \"item\" is no FIELD=VALUE"},
      {"\x0dicon-missing\n", "line 1: unknown code \"\\x0dicon-missing\""},
  };
  for (const auto& m : malformed) {
    SCOPED_TRACE(m.Text);
    WriteBytes(ignore, TBytes(m.Text.begin(), m.Text.end()));
    const TProgramResult result = Check(dir, "json", {"--ignore", ignore});
    // A malformed file gives 1, not the 2 of a bad option.
    EXPECT_EQ(result.ExitStatus, 1);
    // Not even an empty array is written, so the output can't be mistaken for that of an install
    // without findings.
    EXPECT_EQ(result.Out, "");
    EXPECT_NE(result.Err.find(ignore), std::string::npos) << result.Err;
    EXPECT_NE(result.Err.find(m.Says), std::string::npos) << result.Err;
  }
  // A named ignore file that doesn't exist is an error and not an empty list, or a mistyped path
  // would go unnoticed.
  const TProgramResult missing = Check(dir, "json", {"--ignore", project.File("none")});
  EXPECT_EQ(missing.ExitStatus, 1);
  EXPECT_NE(missing.Err.find("none"), std::string::npos) << missing.Err;
}

}  // namespace
