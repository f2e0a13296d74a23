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

constexpr int Ruk = 2, Ruk2 = 3, Tez = 4, Zarn = 9, Zarn2 = 10;
constexpr int ItemsPerCategory = 2;
// A frame for every command icon the table may name.
constexpr int CommandIconFrames = 256;

// The built-in command table (no executable in the folder): a slot with a
// caption for every misc item of the clean install, and one without.
TArrayMiscIconInfo BuiltInCommands() {
  TArrayMiscIconInfo commands;
  ReadMiscIconInfo(commands, {});
  return commands;
}

std::uint8_t SlotWhere(bool withCaption) {
  const TArrayMiscIconInfo commands = BuiltInCommands();
  for (std::size_t slot = 0; slot < commands.size(); ++slot)
    if (commands[slot].Caption.empty() != withCaption) return static_cast<std::uint8_t>(slot);
  throw std::logic_error("no such slot");
}

// Every item mounted by unit 0, named apart, with an icon of its own; every
// picture, glyph strip and icon set in place.
void CleanInstall(TGameFixture& game) {
  const std::uint8_t command = SlotWhere(true);
  AddItemsOfFirstUnit(game, ItemsPerCategory, [&](TItemInfo& item, int category, int) {
    if (category == CategoryMisc) item.CommandNo = command;
  });
  AddStandardSprites(game, CommandIconFrames);
}

TArchiveEntry& EntryNamed(TGameFixture& game, int archive, const std::string& name) {
  auto& entries = game.Archives[static_cast<std::size_t>(archive)];
  const auto found = std::find_if(entries.begin(), entries.end(), [&](const TArchiveEntry& e) { return e.Name == name; });
  if (found == entries.end()) throw std::logic_error(name + " is not in archive " + std::to_string(archive));
  return *found;
}

void RemoveEntry(TGameFixture& game, int archive, const std::string& name) {
  auto& entries = game.Archives[static_cast<std::size_t>(archive)];
  entries.erase(std::remove_if(entries.begin(), entries.end(), [&](const TArchiveEntry& e) { return e.Name == name; }),
                entries.end());
}

std::string PictureOfUnit0() {
  TArrayUnitInfo units;
  InitUnitInfo(units);
  return units[0].PictureFile;
}

struct TExpectedFinding {
  const char* Code;
  const char* Severity;
  std::optional<int> Item, Unit;
  std::optional<std::string> Archive, Entry;
};

struct TFault {
  const char* Name;
  std::function<void(TGameFixture&)> Damage;
  TExpectedFinding Finding;
  std::function<void(const std::string& dir)> AfterWriting = {};
};

TJson Nullable(const std::optional<int>& value) { return value ? TJson(*value) : TJson(nullptr); }
TJson Nullable(const std::optional<std::string>& value) { return value ? TJson(*value) : TJson(nullptr); }

TProgramResult Check(const std::string& dir, const char* format = "json") {
  return RunTool({"--game-dir", dir, "--format", format, "check"});
}

TEST(Check, TheCleanInstallHasNoFinding) {
  TGameFixture game;
  CleanInstall(game);
  game.Write();
  const TProgramResult result = Check(game.Dir());
  EXPECT_EQ(result.ExitStatus, 0) << result.Err;
  EXPECT_EQ(TJson::parse(result.Out), TJson::array()) << result.Out;
}

TEST(Check, EachFaultGivesExactlyItsFinding) {
  const std::string icon0 = ItemIconEntryName(1);  // the first item's icon
  const std::string picture0 = PictureOfUnit0();
  const int lastItem = CategoryCount * ItemsPerCategory;  // the one a case appends
  const TFault cases[] = {
      {"an entry cut short by the file's end", {}, {"entry-outside", "error", {}, {}, "tez.dat", "FILLER.BIN"},
       [](const std::string& dir) { fs::resize_file(dir + "tez.dat", fs::file_size(dir + "tez.dat") - 2); }},
      {"an entry of negative size", {}, {"entry-outside", "error", {}, {}, "tez.dat", "BACKWARDS.BIN"},
       [](const std::string& dir) {
         // Three records of 17 bytes behind the count: the table ends at 55.
         WriteBytes(dir + "tez.dat",
                    BuildRawArchive(3, {{60, "BACKWARDS.BIN"}, {56, "AHEAD.BIN"}, {64, "END"}}, TBytes(9, 0xEE)));
       }},
      {"a name twice in one archive, in another case",
       [](TGameFixture& g) {
         g.Add(Tez, "TWICE.BIN", {1});
         g.Add(Tez, "twice.bin", {2});
       },
       {"entry-repeated", "warning", {}, {}, "tez.dat", "twice.bin"}},
      {"an empty icon entry before the other archive's copy",
       [&](TGameFixture& g) {
         TArchiveEntry& icon = EntryNamed(g, Zarn2, icon0);
         g.Add(Zarn, icon0, icon.Data);
         icon.Data.clear();
       },
       {"entry-empty", "warning", {}, {}, "zarn2.dat", icon0}},
      {"a unit picture in neither archive", [&](TGameFixture& g) { RemoveEntry(g, Zarn, picture0); },
       {"picture-missing", "warning", {}, 0, {}, picture0}},
      {"a unit picture that is no JPEG", [&](TGameFixture& g) { EntryNamed(g, Zarn, picture0).Data = {0xFF, 0xD8, 7, 7}; },
       {"picture-unreadable", "error", {}, 0, "zarn.dat", picture0}},
      {"an item icon in neither archive", [&](TGameFixture& g) { RemoveEntry(g, Zarn2, icon0); },
       {"icon-missing", "warning", 0, {}, {}, icon0}},
      {"an item icon of size 0 in both archives",
       [&](TGameFixture& g) {
         EntryNamed(g, Zarn2, icon0).Data.clear();
         g.Add(Zarn, icon0, {});
       },
       {"icon-missing", "warning", 0, {}, {}, icon0}},
      {"an item icon without a sprite header", [&](TGameFixture& g) { EntryNamed(g, Zarn2, icon0).Data = {1, 2, 3}; },
       {"icon-unreadable", "error", 0, {}, "zarn2.dat", icon0}},
      {"an item whose code no unit mounts",
       [](TGameFixture& g) {
         TItemInfo prototype;
         prototype.ItemCode = 1002;  // not in the assignment table
         prototype.Name = "Prototype";
         g.Items.push_back(prototype);
       },
       {"item-unmounted", "warning", lastItem, {}, {}, {}}},
      {"two engines of one name", [](TGameFixture& g) { g.Items[1].Name = g.Items[0].Name; },
       {"name-repeated", "warning", 1, {}, {}, {}}},
      {"a misc item on an empty command slot",
       [](TGameFixture& g) { g.Items[(CategoryMisc - 1) * ItemsPerCategory].CommandNo = SlotWhere(false); },
       {"command-empty", "warning", (CategoryMisc - 1) * ItemsPerCategory, {}, {}, {}}},
      {"a command whose icon the command icons' sprite has no frame for",
       [](TGameFixture& g) {
         // One misc item left; the sprite ends just before its command's icon.
         g.Items.resize(g.Items.size() - 1);
         const std::uint8_t icon = BuiltInCommands()[g.Items.back().CommandNo].FirstIcon;
         std::vector<std::uint16_t> colours(icon, 0x1234);
         EntryNamed(g, Ruk2, "NSC-Cicn.xpf").Data = SolidSprite(24, 24, colours);
       },
       {"command-icon-missing", "warning", (CategoryMisc - 1) * ItemsPerCategory, {}, {}, {}}},
      {"the target icons' sprite gone", [](TGameFixture& g) { RemoveEntry(g, Ruk, "aticon.xpf"); },
       {"sprite-missing", "warning", {}, {}, "ruk.dat", "aticon.xpf"}},
      {"class glyphs with too few frames",
       [](TGameFixture& g) { EntryNamed(g, Ruk2, "ft-but1J.xpf").Data = SolidSprite(71, 27, {FrameColour(0)}); },
       {"sprite-unreadable", "error", {}, {}, "ruk2.dat", "ft-but1J.xpf"}},
  };
  std::set<std::string> codes;
  for (const TFault& c : cases) {
    SCOPED_TRACE(c.Name);
    TGameFixture game;
    CleanInstall(game);
    if (c.Damage) c.Damage(game);
    game.Write();
    if (c.AfterWriting) c.AfterWriting(game.Dir());
    const TProgramResult result = Check(game.Dir());
    const bool error = std::string(c.Finding.Severity) == "error";
    EXPECT_EQ(result.ExitStatus, error ? 1 : 0) << result.Err;
    const TJson findings = TJson::parse(result.Out);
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
    EXPECT_NE(message.find(c.Finding.Entry.value_or("item " + std::to_string(c.Finding.Item.value_or(-1)))),
              std::string::npos)
        << message;
    EXPECT_NE(message.find("the window"), std::string::npos) << message;
    codes.insert(c.Finding.Code);
  }
  // Every code that --help lists has its case here: the lines "  CODE  SEVERITY: ..."
  // under "What check finds", up to the next blank line.
  const TProgramResult help = RunTool({"--help"});
  const std::size_t section = help.Out.find("What check finds");
  ASSERT_NE(section, std::string::npos) << help.Out;
  std::set<std::string> listed;
  for (std::size_t at = help.Out.find('\n', section) + 1; at < help.Out.size() && help.Out[at] != '\n';
       at = help.Out.find('\n', at) + 1) {
    const std::size_t gap = help.Out.find("  ", at + 2);
    listed.insert(help.Out.substr(at + 2, gap - at - 2));
  }
  EXPECT_EQ(listed, codes);
}

// The same findings in every format: CSV has a row, text a line, for each.
TEST(Check, EveryFormatHasOneRowPerFinding) {
  TGameFixture game;
  CleanInstall(game);
  RemoveEntry(game, Zarn2, ItemIconEntryName(1));
  RemoveEntry(game, Zarn, PictureOfUnit0());
  game.Write();
  const TProgramResult csv = Check(game.Dir(), "csv");
  const auto rows = ParseCsv(csv.Out);
  ASSERT_EQ(rows.size(), 3u) << csv.Out;
  EXPECT_EQ(rows[0], (std::vector<std::string>{"severity", "code", "message", "item", "unit", "archive", "entry"}));
  // Pictures come before items.
  EXPECT_EQ(rows[1][1], "picture-missing");
  EXPECT_EQ(rows[2][1], "icon-missing");
  const TProgramResult text = Check(game.Dir(), "text");
  EXPECT_EQ(std::count(text.Out.begin(), text.Out.end(), '\n'), 3) << text.Out;
  EXPECT_NE(text.Out.find("icon-missing"), std::string::npos);
}

TEST(Check, TheDemosDeliberateFaultsAreWarnings) {
  const TProgramResult result = Check(DemoDir().string());
  EXPECT_EQ(result.ExitStatus, 0) << result.Err;
  const TJson findings = TJson::parse(result.Out);
  std::multiset<std::string> codes;
  std::set<std::string> emptyEntries;
  for (const TJson& finding : findings) {
    EXPECT_EQ(finding["severity"], "warning") << finding.dump();
    codes.insert(finding["code"].get<std::string>());
    if (finding["code"] == "entry-empty") emptyEntries.insert(finding["entry"].get<std::string>());
  }
  // Its two zero-size icon entries that the older archive backs, and its three prototypes.
  EXPECT_EQ(emptyEntries.size(), 2u);
  EXPECT_EQ(codes.count("item-unmounted"), 3u);
  EXPECT_EQ(codes.count("icon-missing") + codes.count("picture-missing"), 0u) << "the decoys are backed";
}

}  // namespace
