// SPDX-License-Identifier: GPL-3.0-or-later
// The demo game install: written the same way every time, and holding every
// file, sprite, icon and picture that the viewer looks for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/ItemInfoManage.h"
#include "data/FileBytes.h"
#include "catalogue/UnitClasses.h"
#include "e2e/ProgramRun.h"
#include "sprites/XPFDecoder.h"
#include "support/DemoFixture.h"
#include "support/Json.h"
#include "support/TempDir.h"
#include "tools/writers/ArchiveWriter.h"

// Named, not anonymous: the suite's files share one unity build.
namespace demo_install_e2e {

namespace fs = std::filesystem;

// Used both as the frame count expected of NSC-Cicn.xpf and as the exclusive bound for icon
// numbers in the command table, so frame 239 is the highest a command may name.
constexpr int CommandIconFrames = 240;
// Fills the pixel buffer before a frame is decoded; a pixel that still holds it afterwards was not
// painted.
constexpr std::uint16_t Sentinel = 0x0841;  // a colour no button face uses
constexpr std::uint16_t Purple = 0x8010;    // see-through on buttons
constexpr int UnitPictureWidth = 276, UnitPictureHeight = 344;

// Maps paths relative to Dir to file bytes, so installs in two different folders compare equal
// when their names and contents match. Folders get no entry of their own, which means an empty one
// goes unnoticed.
std::map<std::string, std::vector<std::uint8_t>> DirectoryContents(const fs::path& Dir) {
  std::map<std::string, std::vector<std::uint8_t>> files;
  for (const auto& entry : fs::recursive_directory_iterator(Dir))
    if (entry.is_regular_file()) files[fs::relative(entry.path(), Dir).string()] = ReadBytes(entry.path().string());
  return files;
}

class DemoInstallTest : public ::testing::Test {
 protected:
  static fs::path Dir() { return DemoInstallDir(); }

  // An entry's bytes when the archive holds it with a size above 0, as the viewer looks for it.
  static std::optional<std::vector<std::uint8_t>> Entry(int ArchiveNo, const std::string& Name) {
    // The archive belongs to the model that the tests share; only the bytes read from it are
    // handed to the caller.
    const TGameArchive& archive = DemoModel().Archive(ArchiveNo);
    const std::optional<TGameArchiveEntry> entry = archive.Find(Name);
    // A present but empty entry is reported like a missing one, so a caller's single check covers
    // both.
    if (!entry || entry->Size <= 0) return std::nullopt;
    return archive.Read(*entry);
  }

  static const TArrayItemInfo& Items() { return DemoModel().Items(); }
};

TEST_F(DemoInstallTest, TwoWritingsWriteTheSameBytesAndSummariseWhatTheyWrote) {
  const TTempDir second;
  const TDemoSummary summary = WriteDemoInstall(second.Path());
  const auto first = DirectoryContents(Dir());
  const auto again = DirectoryContents(second.Path());
  // The archives plus at least IINF.udf and ZarnJP.exe. Without this floor, two empty folders
  // would pass as equal.
  ASSERT_GE(first.size(), static_cast<std::size_t>(GameArchiveCount) + 2);
  // The loop below only walks the first install's names; equal counts are what rule out an extra
  // file in the second.
  ASSERT_EQ(first.size(), again.size());
  for (const auto& [name, bytes] : first) {
    ASSERT_TRUE(again.contains(name)) << name;
    // Compared inside EXPECT_TRUE so that a difference names the file instead of printing its
    // bytes.
    EXPECT_TRUE(bytes == again.at(name)) << name << " differs between writings";
  }
  // The summary counts what the install holds, as the model reads it.
  EXPECT_EQ(summary.Archives, GameArchiveCount);
  EXPECT_EQ(static_cast<std::size_t>(summary.Items), Items().size());
  EXPECT_EQ(summary.UnitPictures, UnitCount);
  EXPECT_GT(summary.ItemIcons, 0);
}

TEST_F(DemoInstallTest, EveryFileTheViewerOpensExistsAndEveryArchiveOpens) {
  for (const char* name : ArchiveFileNames) EXPECT_TRUE(fs::is_regular_file(Dir() / name)) << name;
  EXPECT_TRUE(fs::is_regular_file(Dir() / "IINF.udf"));
  EXPECT_TRUE(fs::is_regular_file(Dir() / "ZarnJP.exe"));
  // The model opened them all (it would not open otherwise), each with entries.
  for (int a = 0; a < GameArchiveCount; ++a) EXPECT_GT(DemoModel().Archive(a).EntryCount(), 0u) << ArchiveFileNames[a];
}

TEST_F(DemoInstallTest, GlyphAndIconSpritesHaveTheirFramesAndSizes) {
  struct TCase {
    int Archive;
    const char* Name;
    int Frames;
    int MinWidth, MinHeight;
  };
  // The frame counts follow from three looks per button: nsp-btn.xpf has 3 leading frames and 7
  // buttons, 3 + 7 * 3 = 24, and ft-but1J.xpf has 4 * 3 = 12. The + 1 is the offset at which the
  // block starts: the widest button, 113 pixels copied from x = 1, ends at x = 113 and needs a
  // frame 114 wide.
  const TCase cases[] = {
      {ArchiveRuk, "nsp-btn.xpf", 24, 113 + 1, 31 + 1},
      {ArchiveRuk2, "ft-but1J.xpf", 12, 69, 25},
      {ArchiveRuk, "aticon.xpf", 2, 1, 1},
      {ArchiveRuk, "vwicon.xpf", 2, 1, 1},
      {ArchiveRuk2, "NSC-Cicn.xpf", CommandIconFrames, 1, 1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const auto sprite = Entry(c.Archive, c.Name);
    ASSERT_TRUE(sprite);
    const TReadResult<TXPFHeader> headerRead = ReadXPFHeader(*sprite);
    ASSERT_TRUE(headerRead);
    TXPFHeader header = *headerRead;
    EXPECT_EQ(header.FrameCount, c.Frames);
    EXPECT_GE(header.Width, c.MinWidth);
    EXPECT_GE(header.Height, c.MinHeight);
  }
}

// The window copies a fixed block out of every button frame: that block must
// be wholly painted, free of the see-through purple, and the three looks of a
// button (up, held down, disabled) must differ.
TEST_F(DemoInstallTest, ButtonFacesFillTheBlocksTheWindowCopies) {
  // Widths has one entry per button, and a button owns three consecutive frames counted from
  // FirstFrame. Centred chooses where its block lies: in the middle of the frame, or at pixel 1,1.
  struct TButtonSprite {
    int Archive;
    const char* Name;
    int FirstFrame;
    std::vector<int> Widths;
    int Height;
    bool Centred;
  };
  const TButtonSprite sprites[] = {
      {ArchiveRuk, "nsp-btn.xpf", 3, {82, 84, 113, 106, 83, 98, 67}, 31, false},
      {ArchiveRuk2, "ft-but1J.xpf", 0, {69, 69, 69, 69}, 25, true},
  };
  for (const TButtonSprite& s : sprites) {
    const auto found = Entry(s.Archive, s.Name);
    ASSERT_TRUE(found) << s.Name;
    const std::vector<std::uint8_t>& sprite = *found;
    const TReadResult<TXPFHeader> headerRead = ReadXPFHeader(sprite);
    ASSERT_TRUE(headerRead);
    TXPFHeader header = *headerRead;
    for (std::size_t b = 0; b < s.Widths.size(); ++b) {
      const int w = s.Widths[b], h = s.Height;
      // These origins must match the block the window copies, or the checks below would look at
      // the wrong pixels. A centred 69-pixel button in a frame 75 wide would start at (75 - 69) /
      // 2 = 3.
      const int x0 = s.Centred ? (header.Width - w) / 2 : 1;
      const int y0 = s.Centred ? (header.Height - h) / 2 : 1;
      std::vector<std::vector<std::uint16_t>> blocks;
      for (int look = 0; look < 3; ++look) {
        // Button 2 of nsp-btn.xpf held down is frame 3 + 3 * 2 + 1 = 10; the last button's
        // disabled look is 3 + 3 * 6 + 2 = 23, the last of its 24 frames.
        const int frame = s.FirstFrame + 3 * static_cast<int>(b) + look;
        SCOPED_TRACE(std::string(s.Name) + " frame " + std::to_string(frame));
        // A fresh buffer for every frame, so that pixels of the previous look cannot hide a gap in
        // this one.
        std::vector<std::uint16_t> pixels(static_cast<std::size_t>(header.Width) * header.Height, Sentinel);
        // The view does not own its pixels; the vector has to outlive it. The second value is the
        // row length in bytes, two for each 16-bit pixel.
        const TPixelRows16 rows{reinterpret_cast<std::uint8_t*>(pixels.data()), header.Width * 2, header.Width,
                                header.Height};
        DecodeXPFFrame(sprite, header, static_cast<std::uint16_t>(frame), rows);
        // Only the copied block is collected; what the frame holds outside it does not count for
        // the colour checks or for the comparison of looks.
        std::vector<std::uint16_t> block;
        for (int y = y0; y < y0 + h; ++y)
          for (int x = x0; x < x0 + w; ++x) block.push_back(rows.Row(y)[x]);
        EXPECT_EQ(std::count(block.begin(), block.end(), Sentinel), 0);
        EXPECT_EQ(std::count(block.begin(), block.end(), Purple), 0);
        blocks.push_back(std::move(block));
      }
      // All three pairs are compared, because up differing from both other looks does not show
      // that those two differ from each other.
      EXPECT_NE(blocks[0], blocks[1]) << s.Name << " button " << b << ": up and down look alike";
      EXPECT_NE(blocks[0], blocks[2]) << s.Name << " button " << b << ": up and disabled look alike";
      EXPECT_NE(blocks[1], blocks[2]) << s.Name << " button " << b << ": down and disabled look alike";
    }
  }
}

TEST_F(DemoInstallTest, EveryItemIconIsFoundWhereTheViewerLooks) {
  const TArrayItemInfo& items = Items();
  ASSERT_FALSE(items.empty());
  int onlyIn9 = 0, onlyIn10 = 0, inBoth = 0, raisedNumbers = 0;
  for (const TItemInfo& item : items) {
    // Reduced the way the viewer looks icons up: with a modulus of 10000, number 10012 means icon
    // 12. A number that reduces to 0 has no icon and fails the range check below.
    const unsigned n = item.IconNo % ItemIconModulus;
    if (item.IconNo >= ItemIconModulus) ++raisedNumbers;
    ASSERT_GE(n, 1u) << item.IconNo;
    ASSERT_LE(n, LastItemIcon) << item.IconNo;
    const std::string name = ItemIconEntryName(n);
    const bool in10 = Entry(ArchiveZarn2, name).has_value();
    const bool in9 = Entry(ArchiveZarn, name).has_value();
    ASSERT_TRUE(in10 || in9) << name;
    // The conditions add 0 or 1, and exactly one of the three counters grows per item. Items are
    // counted, not icons, so a shared icon counts once for each item using it.
    onlyIn9 += in9 && !in10;
    onlyIn10 += in10 && !in9;
    inBoth += in9 && in10;
    // When both archives hold the icon, the copy in ArchiveZarn2 is the one examined; ArchiveZarn
    // is the fallback.
    const auto sprite = Entry(in10 ? ArchiveZarn2 : ArchiveZarn, name);
    ASSERT_TRUE(sprite);
    const TReadResult<TXPFHeader> headerRead = ReadXPFHeader(*sprite);
    ASSERT_TRUE(headerRead) << name;
    TXPFHeader header = *headerRead;
    EXPECT_GE(header.FrameCount, 1) << name;
  }
  // The demo must contain every case of the lookup: an icon in one archive only, in the other
  // only, and in both. Otherwise a branch of the viewer's search would go unexercised.
  EXPECT_GT(onlyIn9, 0);
  EXPECT_GT(onlyIn10, 0);
  EXPECT_GT(inBoth, 0);
  EXPECT_GT(raisedNumbers, 0) << "no icon number needs the reduction by 10000";
}

// The start of frame data of a baseline JPEG: marker FF C0, then length,
// precision, height and width.
bool BaselineSize(const std::vector<std::uint8_t>& Jpeg, int& Width, int& Height) {
  // Starts behind the two-byte start marker. The bound keeps the furthest read, i + 8, inside the
  // data, so fewer than 11 bytes give false and leave Width and Height unchanged.
  for (std::size_t i = 2; i + 8 < Jpeg.size(); ++i)
    if (Jpeg[i] == 0xFF && Jpeg[i + 1] == 0xC0) {
      // Both numbers are stored high byte first: 01 58 is 1 * 256 + 88 = 344, and 01 14 is 276.
      Height = Jpeg[i + 5] << 8 | Jpeg[i + 6];
      Width = Jpeg[i + 7] << 8 | Jpeg[i + 8];
      return true;
    }
  return false;
}

TEST_F(DemoInstallTest, EveryRosterPictureIsABaselineJpegOfThePictureSize) {
  ASSERT_EQ(DemoModel().Units().size(), static_cast<std::size_t>(UnitCount));
  for (const TUnitInfo& unit : DemoModel().Units()) {
    SCOPED_TRACE(unit.PictureFile);
    // Either archive will do for a picture. ArchiveZarn is asked first here, the reverse of the
    // icon test.
    std::optional<std::vector<std::uint8_t>> found = Entry(ArchiveZarn, unit.PictureFile);
    if (!found) found = Entry(ArchiveZarn2, unit.PictureFile);
    ASSERT_TRUE(found);
    const std::vector<std::uint8_t>& jpeg = *found;
    ASSERT_GE(jpeg.size(), 2u);
    // FF D8 opens a JPEG; the size check before it keeps both reads in bounds.
    EXPECT_EQ(jpeg[0], 0xFF);
    EXPECT_EQ(jpeg[1], 0xD8);
    int width = 0, height = 0;
    ASSERT_TRUE(BaselineSize(jpeg, width, height));
    EXPECT_EQ(width, UnitPictureWidth);
    EXPECT_EQ(height, UnitPictureHeight);
  }
}

TEST_F(DemoInstallTest, EveryAssignmentCodeHasItemsAndSomeCodesAreUnknown) {
  const TArrayItemInfo& items = Items();
  std::map<std::uint16_t, int> perCode;
  int unknown = 0;
  for (const TItemInfo& item : items) {
    ++perCode[item.ItemCode];
    // A null result means that no assignment knows the code, and the comparison adds 1 for it. The
    // demo needs at least one such item so that the viewer meets unknown codes too.
    unknown += FindItemAssignment(item.ItemCode) == nullptr;
  }
  // Indexing the map creates a 0 for a code no item has, so a missing code fails the expectation
  // instead of throwing.
  for (const TItemAssignment& code : ItemAssignments()) EXPECT_GT(perCode[code.ItemCode], 0) << code.ItemCode;
  EXPECT_GT(unknown, 0);
}

TEST_F(DemoInstallTest, EveryCommandOfAMiscItemHasACaptionAndExistingIcons) {
  const TArrayItemInfo& items = Items();
  const TArrayMiscIconInfo& commands = DemoModel().MiscIcons();
  int withCommand = 0;
  for (const TItemInfo& item : items) {
    // Only items laid out as Misc are looked up in the command table, and number 0 is skipped as
    // having no command. withCommand shows afterwards that the loop did not skip everything.
    if (ItemLayoutOf(item.ItemCode) != TItemLayout::Misc || item.CommandNo == 0) continue;
    const TMiscIconInfo& entry = commands[item.CommandNo];
    SCOPED_TRACE("CommandNo " + std::to_string(item.CommandNo));
    EXPECT_FALSE(entry.Caption.empty());
    EXPECT_LT(entry.FirstIcon, CommandIconFrames);
    // 255 is accepted although it lies beyond the last frame; other values must name an existing
    // one.
    EXPECT_TRUE(entry.SecondIcon == 255 || entry.SecondIcon < CommandIconFrames);
    ++withCommand;
  }
  EXPECT_GT(withCommand, 0);
  // Without its signature the viewer ignores the executable's table and keeps
  // its built-in one, so the demo would never exercise reading it.
  EXPECT_TRUE(DemoModel().HasCommandTable());
  const std::vector<std::uint8_t> exe = ReadBytes((Dir() / "ZarnJP.exe").string());
  const std::vector<std::uint8_t> signature = {0x4D, 0x20, 0x88, 0xDA, 0x93, 0xAE, 0x00};
  // Has to come before the comparison, which reads signature.size() bytes from the offset without
  // checking the end of the file.
  ASSERT_GE(exe.size(), CommandTableOffset + signature.size());
  EXPECT_TRUE(std::equal(signature.begin(), signature.end(), exe.begin() + CommandTableOffset));
}


// Every one of the 315 views (45 units x 7 categories) in one batch run of the
// viewer: one row per item the assignment gives the unit, each with its icon,
// and nothing reported on the way.
TEST_F(DemoInstallTest, EveryViewOfEveryUnitListsItsItemsWithTheirIcons) {
  // The order matters in both tables: classButtons[k] goes with the units from UnitClassStart[k]
  // up to UnitClassStart[k + 1], and categoryButtons[c - 1] with category c.
  static const char* const classButtons[4] = {"SpdBtnUnitsINF", "SpdBtnUnitsMOB", "SpdBtnUnitsAVI",
                                              "SpdBtnUnitsSPE"};
  static const char* const categoryButtons[7] = {"SpdBtnEngine", "SpdBtnPower",  "SpdBtnComputer", "SpdBtnWeapon",
                                                 "SpdBtnArmor",  "SpdBtnSensor", "SpdBtnMisc"};
  const fs::path dumps = fs::path(ZARN_TEST_TMP) / "demo-views";
  // Cleared first, so that a dump from an earlier run cannot stand in for one this run failed to
  // write.
  fs::remove_all(dumps);
  fs::create_directories(dumps);

  std::string actions;
  auto add = [&](const std::string& Action) { actions += (actions.empty() ? "" : ",") + Action; };
  // Used for both writing and reading, which keeps the names in step: unit 12, category 3 is
  // u12c3.json.
  auto dumpOf = [&](int Unit, int Category) {
    return (dumps / ("u" + std::to_string(Unit) + "c" + std::to_string(Category) + ".json")).string();
  };
  for (int k = 0; k < 4; ++k) {
    add(std::string("click:") + classButtons[k]);
    for (int unit = UnitClassStart[k]; unit < UnitClassStart[k + 1]; ++unit) {
      // A pick counts from the start of the class list on screen, so the first unit of every class
      // is pick:0, whatever its roster number. The class button must therefore be clicked before
      // it.
      add("pick:" + std::to_string(unit - UnitClassStart[k]));
      for (int category = 1; category <= 7; ++category) {
        add(std::string("click:") + categoryButtons[category - 1]);
        add("dump:" + dumpOf(unit, category));
      }
    }
  }
  // One process goes through all the views, so state carried over from one view to the next is
  // tested as well. The long limit allows for the 315 dumps.
  const TProgramResult run =
      RunProgramAndWait(ZARN_BINARY, {"--game-dir", Dir().string(), "--do", actions}, {}, std::chrono::seconds(600));
  ASSERT_EQ(run.ExitStatus, 0) << run.Err;
  EXPECT_EQ(run.Err, "") << "nothing is reported on any view";

  const TArrayItemInfo& items = Items();
  const TArrayUnitInfo& units = DemoModel().Units();
  int views = 0;
  for (int unit = 0; unit < UnitCount; ++unit) {
    for (int category = 1; category <= 7; ++category) {
      SCOPED_TRACE("unit " + std::to_string(unit) + " category " + std::to_string(category));
      const TJson dump = ReadJsonObject(dumpOf(unit, category));
      ASSERT_FALSE(dump.empty());
      const TJson& grid = dump.at("grid");
      const TJson& rows = grid.at("cells");
      // The expected rows come from the model's own assignment, independently of what the window
      // dumped.
      const int n = UnitItemCount(units[static_cast<std::size_t>(unit)], category);
      if (n == 0) {
        // An empty category still has two rows: the header and one that says "Nothing".
        ASSERT_EQ(grid.at("row_count").get<int>(), 2);
        EXPECT_EQ(rows.at(1).at(2).at("text").get<std::string>(), "Nothing");
      } else {
        ASSERT_EQ(grid.at("row_count").get<int>(), n + 1);
        for (int i = 0; i < n; ++i) {
          // Row 0 is the header, so the item at position i is in row i + 1.
          const TJson& row = rows.at(static_cast<std::size_t>(i) + 1);
          EXPECT_TRUE(row.at(0).at("bitmap").is_object()) << "row " << i + 1 << " has its icon";
          const TItemInfo& item = items[static_cast<std::size_t>(
              units[static_cast<std::size_t>(unit)].ItemLists[static_cast<std::size_t>(category - 1)][static_cast<std::size_t>(i)])];
          // The tech level in column 1 ties the row to the item at the same position in the unit's
          // list, not merely to the right number of rows.
          EXPECT_EQ(row.at(1).at("text").get<std::string>(), std::to_string(item.TechLevel));
        }
      }
      ++views;
    }
  }
  EXPECT_EQ(views, 315);
  // A failed ASSERT returns before this and leaves the dumps in place for inspection.
  fs::remove_all(dumps);
}

// --demo on a home folder with nothing in it: the install is written into the
// cache folder once, whole, and shown; the next run reuses it as it is.
TEST_F(DemoInstallTest, DemoOptionWritesTheInstallIntoAnEmptyCacheOnceAndReusesIt) {
  struct TCase {
    const char* What;
    bool CacheHomeSet;
  } cases[] = {{"XDG_CACHE_HOME", true}, {"HOME's .cache", false}};
  // Both ways of finding the cache folder are run: XDG_CACHE_HOME given, and XDG_CACHE_HOME passed
  // as nullopt so that HOME's .cache is used instead of a value from the tester's own session.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    const TTempDir home;
    const fs::path cacheHome = fs::path(home.Path()) / (c.CacheHomeSet ? "cache" : ".cache");
    const std::vector<TEnvChange> env = {
        {"HOME", home.Path()},
        {"XDG_CACHE_HOME", c.CacheHomeSet ? std::optional<std::string>(cacheHome.string()) : std::nullopt},
        {"QT_QPA_PLATFORM", std::string("offscreen")}};
    const fs::path programCache = cacheHome / "ZarnV2Item", demo = programCache / "demo";
    // What a generation that was cut short left behind: its process is long gone.
    const fs::path abandoned = programCache / "demo.partial-2147483646";
    fs::create_directories(abandoned);
    // The temporary stream closes at the end of the statement, so the file is on disk before the
    // viewer starts.
    std::ofstream(abandoned / "IINF.udf") << "half";

    const std::string shot = home.File("demo.png");
    const TProgramResult first = RunProgramAndWait(ZARN_BINARY, {"--demo", "--screenshot", shot}, env);
    ASSERT_EQ(first.ExitStatus, 0) << first.Err;
    EXPECT_EQ(first.Err, "");
    const std::vector<std::uint8_t> png = ReadBytes(shot);
    ASSERT_GE(png.size(), 8u);
    // The letters are bytes 1 to 3 of a PNG's signature; byte 0 is not a letter.
    EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");
    // Whole: the generator's own output, file for file; nothing half-written beside it.
    EXPECT_EQ(DirectoryContents(demo), DirectoryContents(Dir()));
    std::vector<std::string> beside;
    for (const auto& entry : fs::directory_iterator(programCache)) beside.push_back(entry.path().filename().string());
    // Also shows that the abandoned partial folder is gone, not just that the new one was
    // completed.
    EXPECT_EQ(beside, std::vector<std::string>{"demo"});

    // Times are compared because contents cannot tell: the generator writes the same bytes every
    // time, so a needless second writing would look identical.
    std::map<std::string, fs::file_time_type> written;
    for (const auto& entry : fs::recursive_directory_iterator(demo)) written[entry.path().string()] = entry.last_write_time();
    const TProgramResult second = RunProgramAndWait(ZARN_BINARY, {"--demo", "--dump-state", "-"}, env);
    ASSERT_EQ(second.ExitStatus, 0) << second.Err;
    const TJson dump = ParseJson(second.Out);
    EXPECT_EQ(dump.at("game_dir").get<std::string>(), demo.string() + "/");
    // The start of the second class is also the number of units in the first.
    EXPECT_EQ(dump.at("unit_list").at("items").size(), static_cast<std::size_t>(UnitClassStart[1])) << "the demo's INF units";
    std::map<std::string, fs::file_time_type> reused;
    for (const auto& entry : fs::recursive_directory_iterator(demo)) reused[entry.path().string()] = entry.last_write_time();
    EXPECT_EQ(reused, written) << "the second run wrote nothing";
  }
}

TEST_F(DemoInstallTest, ACacheWrittenBeforeTheDemoHadItsNameOverlayIsWrittenAnew) {
  const TTempDir home;
  const fs::path programCache = fs::path(home.Path()) / "cache" / "ZarnV2Item", demo = programCache / "demo";
  fs::create_directories(programCache);
  // A copy of the shared install, so that removing a file from it cannot disturb the other tests.
  // The missing names-en.tsv is then the only difference from a current demo.
  fs::copy(Dir(), demo, fs::copy_options::recursive);
  fs::remove(demo / "names-en.tsv");
  const std::vector<TEnvChange> env = {{"HOME", home.Path()},
                                       {"XDG_CACHE_HOME", (fs::path(home.Path()) / "cache").string()},
                                       {"QT_QPA_PLATFORM", std::string("offscreen")}};
  const TProgramResult run = RunProgramAndWait(ZARN_BINARY, {"--demo", "--dump-state", "-"}, env);
  ASSERT_EQ(run.ExitStatus, 0) << run.Err;
  // Equality with the full install shows that the overlay is back and that the other files are
  // whole too.
  EXPECT_EQ(DirectoryContents(demo), DirectoryContents(Dir()));
  std::vector<std::string> beside;
  for (const auto& entry : fs::directory_iterator(programCache)) beside.push_back(entry.path().filename().string());
  EXPECT_EQ(beside, std::vector<std::string>{"demo"}) << "the earlier folder is not left beside it";
}

}  // namespace demo_install_e2e
