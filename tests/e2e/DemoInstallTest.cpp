// SPDX-License-Identifier: GPL-3.0-or-later
// The demo game install: written the same way every time, and holding every
// file, sprite, icon and picture that the viewer looks for.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/ItemInfoManage.h"
#include "data/FileBytes.h"
#include "catalogue/UnitClasses.h"
#include "data/ZarnStream.h"
#include "e2e/ProgramRun.h"
#include "sprites/XPFDecoder.h"
#include "support/TempDir.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

namespace fs = std::filesystem;

#ifdef ZARN_DEMOGEN
const std::string DemoGenerator = ZARN_DEMOGEN;
#else
// A tree without the generator's sources builds no generator: nothing to check then.
const std::string DemoGenerator;
#endif
constexpr int CommandIconFrames = 240;
constexpr std::uint16_t Sentinel = 0x0841;  // a colour no button face uses
constexpr std::uint16_t Purple = 0x8010;    // see-through on buttons
constexpr int UnitPictureWidth = 276, UnitPictureHeight = 344;

std::vector<std::uint8_t> FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::map<std::string, std::vector<std::uint8_t>> DirectoryContents(const fs::path& dir) {
  std::map<std::string, std::vector<std::uint8_t>> files;
  for (const auto& entry : fs::recursive_directory_iterator(dir))
    if (entry.is_regular_file()) files[fs::relative(entry.path(), dir).string()] = FileBytes(entry.path());
  return files;
}

// The generator run twice into fresh folders, once for the whole suite.
struct TDemoRuns {
  fs::path First, Second;
  TProgramResult FirstRun, SecondRun;
};

const TDemoRuns& DemoRuns() {
  static const TDemoRuns runs = [] {
    const fs::path root = fs::path(ZARN_TEST_TMP) / "demo-install";
    fs::remove_all(root);
    TDemoRuns r{root / "first", root / "second", {}, {}};
    r.FirstRun = RunProgramAndWait(DemoGenerator, {r.First.string()});
    r.SecondRun = RunProgramAndWait(DemoGenerator, {r.Second.string()});
    return r;
  }();
  return runs;
}

class DemoInstallTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (DemoGenerator.empty()) GTEST_SKIP() << "this build has no demo generator";
    ASSERT_EQ(DemoRuns().FirstRun.ExitStatus, 0) << DemoRuns().FirstRun.Err;
    ASSERT_EQ(DemoRuns().SecondRun.ExitStatus, 0) << DemoRuns().SecondRun.Err;
  }

  static fs::path Dir() { return DemoRuns().First; }

  // Each archive of the install opened on its own, by archive number.
  static std::vector<TZarnStream> OpenArchives() {
    std::vector<TZarnStream> archives;
    for (const char* name : ArchiveFileNames) {
      TReadResult<TZarnStream> archive = OpenZarnStreamFile((Dir() / name).string());
      if (!archive) throw std::runtime_error(archive.Error().Detail);
      archives.push_back(std::move(*archive));
    }
    return archives;
  }
  // An entry's bytes when the archive holds it with a size above 0, as the viewer looks for it.
  static std::optional<std::vector<std::uint8_t>> Entry(const TZarnStream& archive, const std::string& name) {
    const TZarnStreamIndex* entry = archive.FindFile(name);
    if (entry == nullptr || entry->Size <= 0) return std::nullopt;
    return archive.ReadEntry(*entry);
  }

  static TArrayItemInfo Items() {
    TArrayItemInfo items;
    EXPECT_TRUE(LoadItemInfo(MapFile((Dir() / "IINF.udf").string())->Bytes(), items));
    return items;
  }
};

TEST_F(DemoInstallTest, TwoRunsWriteTheSameBytesAndOneSummaryLine) {
  const auto first = DirectoryContents(DemoRuns().First);
  const auto second = DirectoryContents(DemoRuns().Second);
  ASSERT_GE(first.size(), static_cast<std::size_t>(GameArchiveCount) + 2);
  ASSERT_EQ(first.size(), second.size());
  for (const auto& [name, bytes] : first) {
    ASSERT_TRUE(second.contains(name)) << name;
    EXPECT_TRUE(bytes == second.at(name)) << name << " differs between runs";
  }
  EXPECT_EQ(SplitLines(DemoRuns().FirstRun.Out).size(), 1u) << DemoRuns().FirstRun.Out;
}

TEST_F(DemoInstallTest, EveryFileTheViewerOpensExistsAndEveryArchiveOpens) {
  for (const char* name : ArchiveFileNames) EXPECT_TRUE(fs::is_regular_file(Dir() / name)) << name;
  EXPECT_TRUE(fs::is_regular_file(Dir() / "IINF.udf"));
  EXPECT_TRUE(fs::is_regular_file(Dir() / "ZarnJP.exe"));
  for (const char* name : ArchiveFileNames) {
    const TReadResult<TZarnStream> archive = OpenZarnStreamFile((Dir() / name).string());
    ASSERT_TRUE(archive.Ok()) << name << ": " << archive.Error().Detail;
    EXPECT_FALSE(archive->Index().empty()) << name;
  }
}

TEST_F(DemoInstallTest, GlyphAndIconSpritesHaveTheirFramesAndSizes) {
  struct TCase {
    int Archive;
    const char* Name;
    int Frames;
    int MinWidth, MinHeight;
  };
  const TCase cases[] = {
      {ArchiveRuk, "nsp-btn.xpf", 24, 113 + 1, 31 + 1},
      {ArchiveRuk2, "ft-but1J.xpf", 12, 69, 25},
      {ArchiveRuk, "aticon.xpf", 2, 1, 1},
      {ArchiveRuk, "vwicon.xpf", 2, 1, 1},
      {ArchiveRuk2, "NSC-Cicn.xpf", CommandIconFrames, 1, 1},
  };
  auto archives = OpenArchives();
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const auto sprite = Entry(archives[static_cast<std::size_t>(c.Archive)], c.Name);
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
  auto archives = OpenArchives();
  for (const TButtonSprite& s : sprites) {
    const auto found = Entry(archives[static_cast<std::size_t>(s.Archive)], s.Name);
    ASSERT_TRUE(found) << s.Name;
    const std::vector<std::uint8_t>& sprite = *found;
    const TReadResult<TXPFHeader> headerRead = ReadXPFHeader(sprite);
    ASSERT_TRUE(headerRead);
    TXPFHeader header = *headerRead;
    for (std::size_t b = 0; b < s.Widths.size(); ++b) {
      const int w = s.Widths[b], h = s.Height;
      const int x0 = s.Centred ? (header.Width - w) / 2 : 1;
      const int y0 = s.Centred ? (header.Height - h) / 2 : 1;
      std::vector<std::vector<std::uint16_t>> blocks;
      for (int look = 0; look < 3; ++look) {
        const int frame = s.FirstFrame + 3 * static_cast<int>(b) + look;
        SCOPED_TRACE(std::string(s.Name) + " frame " + std::to_string(frame));
        std::vector<std::uint16_t> pixels(static_cast<std::size_t>(header.Width) * header.Height, Sentinel);
        const TPixelRows16 rows{reinterpret_cast<std::uint8_t*>(pixels.data()), header.Width * 2, header.Width,
                                header.Height};
        DecodeXPFFrame(sprite, header, static_cast<std::uint16_t>(frame), rows);
        std::vector<std::uint16_t> block;
        for (int y = y0; y < y0 + h; ++y)
          for (int x = x0; x < x0 + w; ++x) block.push_back(rows.Row(y)[x]);
        EXPECT_EQ(std::count(block.begin(), block.end(), Sentinel), 0);
        EXPECT_EQ(std::count(block.begin(), block.end(), Purple), 0);
        blocks.push_back(std::move(block));
      }
      EXPECT_NE(blocks[0], blocks[1]) << s.Name << " button " << b << ": up and down look alike";
      EXPECT_NE(blocks[0], blocks[2]) << s.Name << " button " << b << ": up and disabled look alike";
      EXPECT_NE(blocks[1], blocks[2]) << s.Name << " button " << b << ": down and disabled look alike";
    }
  }
}

TEST_F(DemoInstallTest, EveryItemIconIsFoundWhereTheViewerLooks) {
  const TArrayItemInfo items = Items();
  ASSERT_FALSE(items.empty());
  auto archives = OpenArchives();
  const TZarnStream& zarn2 = archives[ArchiveZarn2];
  const TZarnStream& zarn = archives[ArchiveZarn];
  int onlyIn9 = 0, onlyIn10 = 0, inBoth = 0, raisedNumbers = 0;
  for (const TItemInfo& item : items) {
    const unsigned n = item.IconNo % ItemIconModulus;
    if (item.IconNo >= ItemIconModulus) ++raisedNumbers;
    ASSERT_GE(n, 1u) << item.IconNo;
    ASSERT_LE(n, LastItemIcon) << item.IconNo;
    const std::string name = ItemIconEntryName(n);
    const bool in10 = Entry(zarn2, name).has_value();
    const bool in9 = Entry(zarn, name).has_value();
    ASSERT_TRUE(in10 || in9) << name;
    onlyIn9 += in9 && !in10;
    onlyIn10 += in10 && !in9;
    inBoth += in9 && in10;
    const auto sprite = Entry(in10 ? zarn2 : zarn, name);
    ASSERT_TRUE(sprite);
    const TReadResult<TXPFHeader> headerRead = ReadXPFHeader(*sprite);
    ASSERT_TRUE(headerRead) << name;
    TXPFHeader header = *headerRead;
    EXPECT_GE(header.FrameCount, 1) << name;
  }
  EXPECT_GT(onlyIn9, 0);
  EXPECT_GT(onlyIn10, 0);
  EXPECT_GT(inBoth, 0);
  EXPECT_GT(raisedNumbers, 0) << "no icon number needs the reduction by 10000";
}

// The start of frame data of a baseline JPEG: marker FF C0, then length,
// precision, height and width.
bool BaselineSize(const std::vector<std::uint8_t>& jpeg, int& width, int& height) {
  for (std::size_t i = 2; i + 8 < jpeg.size(); ++i)
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
      height = jpeg[i + 5] << 8 | jpeg[i + 6];
      width = jpeg[i + 7] << 8 | jpeg[i + 8];
      return true;
    }
  return false;
}

TEST_F(DemoInstallTest, EveryRosterPictureIsABaselineJpegOfThePictureSize) {
  TArrayUnitInfo units;
  InitUnitInfo(units);
  auto archives = OpenArchives();
  for (const TUnitInfo& unit : units) {
    SCOPED_TRACE(unit.PictureFile);
    std::optional<std::vector<std::uint8_t>> found = Entry(archives[ArchiveZarn], unit.PictureFile);
    if (!found) found = Entry(archives[ArchiveZarn2], unit.PictureFile);
    ASSERT_TRUE(found);
    const std::vector<std::uint8_t>& jpeg = *found;
    ASSERT_GE(jpeg.size(), 2u);
    EXPECT_EQ(jpeg[0], 0xFF);
    EXPECT_EQ(jpeg[1], 0xD8);
    int width = 0, height = 0;
    ASSERT_TRUE(BaselineSize(jpeg, width, height));
    EXPECT_EQ(width, UnitPictureWidth);
    EXPECT_EQ(height, UnitPictureHeight);
  }
}

TEST_F(DemoInstallTest, EveryAssignmentCodeHasItemsAndSomeCodesAreUnknown) {
  const TArrayItemInfo items = Items();
  std::map<std::uint16_t, int> perCode;
  int unknown = 0;
  for (const TItemInfo& item : items) {
    ++perCode[item.ItemCode];
    unknown += FindItemAssignment(item.ItemCode) == nullptr;
  }
  for (const TItemAssignment& code : ItemAssignments()) EXPECT_GT(perCode[code.ItemCode], 0) << code.ItemCode;
  EXPECT_GT(unknown, 0);
}

TEST_F(DemoInstallTest, EveryCommandOfAMiscItemHasACaptionAndExistingIcons) {
  const TArrayItemInfo items = Items();
  TArrayMiscIconInfo commands;
  LoadMiscIconInfo(commands, MapFile((Dir() / "ZarnJP.exe").string())->Bytes());
  int withCommand = 0;
  for (const TItemInfo& item : items) {
    if (ItemLayoutOf(item.ItemCode) != TItemLayout::Misc || item.CommandNo == 0) continue;
    const TMiscIconInfo& entry = commands[item.CommandNo];
    SCOPED_TRACE("CommandNo " + std::to_string(item.CommandNo));
    EXPECT_FALSE(entry.Caption.empty());
    EXPECT_LT(entry.FirstIcon, CommandIconFrames);
    EXPECT_TRUE(entry.SecondIcon == 255 || entry.SecondIcon < CommandIconFrames);
    ++withCommand;
  }
  EXPECT_GT(withCommand, 0);
  // Without its signature the viewer ignores the executable's table and keeps
  // its built-in one, so the demo would never exercise reading it.
  const std::vector<std::uint8_t> exe = FileBytes(Dir() / "ZarnJP.exe");
  const std::vector<std::uint8_t> signature = {0x4D, 0x20, 0x88, 0xDA, 0x93, 0xAE, 0x00};
  ASSERT_GE(exe.size(), CommandTableOffset + signature.size());
  EXPECT_TRUE(std::equal(signature.begin(), signature.end(), exe.begin() + CommandTableOffset));
}


// Every one of the 315 views (45 units x 7 categories) in one batch run of the
// viewer: one row per item the assignment gives the unit, each with its icon,
// and nothing reported on the way.
TEST_F(DemoInstallTest, EveryViewOfEveryUnitListsItsItemsWithTheirIcons) {
  static const char* const classButtons[4] = {"SpdBtnUnitsINF", "SpdBtnUnitsMOB", "SpdBtnUnitsAVI",
                                              "SpdBtnUnitsSPE"};
  static const char* const categoryButtons[7] = {"SpdBtnEngine", "SpdBtnPower",  "SpdBtnComputer", "SpdBtnWeapon",
                                                 "SpdBtnArmor",  "SpdBtnSensor", "SpdBtnMisc"};
  const fs::path dumps = fs::path(ZARN_TEST_TMP) / "demo-views";
  fs::remove_all(dumps);
  fs::create_directories(dumps);

  std::string actions;
  auto add = [&](const std::string& action) { actions += (actions.empty() ? "" : ",") + action; };
  auto dumpOf = [&](int unit, int category) {
    return (dumps / ("u" + std::to_string(unit) + "c" + std::to_string(category) + ".json")).string();
  };
  for (int k = 0; k < 4; ++k) {
    add(std::string("click:") + classButtons[k]);
    for (int unit = UnitClassStart[k]; unit < UnitClassStart[k + 1]; ++unit) {
      add("pick:" + std::to_string(unit - UnitClassStart[k]));
      for (int category = 1; category <= 7; ++category) {
        add(std::string("click:") + categoryButtons[category - 1]);
        add("dump:" + dumpOf(unit, category));
      }
    }
  }
  const TProgramResult run =
      RunProgramAndWait(ZARN_BINARY, {"--game-dir", Dir().string(), "--do", actions}, {}, std::chrono::seconds(600));
  ASSERT_EQ(run.ExitStatus, 0) << run.Err;
  EXPECT_EQ(run.Err, "") << "nothing is reported on any view";

  TArrayItemInfo items = Items();
  TArrayUnitInfo units;
  InitUnitInfo(units);
  BuildUnitItems(units, items);
  SortUnitItems(units, items);
  int views = 0;
  for (int unit = 0; unit < UnitCount; ++unit) {
    for (int category = 1; category <= 7; ++category) {
      SCOPED_TRACE("unit " + std::to_string(unit) + " category " + std::to_string(category));
      std::ifstream in(dumpOf(unit, category), std::ios::binary);
      const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      const QJsonObject dump = QJsonDocument::fromJson(QByteArray::fromStdString(text)).object();
      ASSERT_FALSE(dump.isEmpty());
      const QJsonObject grid = dump["grid"].toObject();
      const QJsonArray rows = grid["cells"].toArray();
      const int n = UnitItemCount(units[unit], category);
      if (n == 0) {
        ASSERT_EQ(grid["row_count"].toInt(), 2);
        EXPECT_EQ(rows[1].toArray()[2].toObject()["text"].toString().toStdString(), "Nothing");
      } else {
        ASSERT_EQ(grid["row_count"].toInt(), n + 1);
        for (int i = 0; i < n; ++i) {
          const QJsonArray row = rows[i + 1].toArray();
          EXPECT_TRUE(row[0].toObject()["bitmap"].isObject()) << "row " << i + 1 << " has its icon";
          const TItemInfo& item = items[units[unit].ItemLists[category - 1][i]];
          EXPECT_EQ(row[1].toObject()["text"].toString().toStdString(), std::to_string(item.TechLevel));
        }
      }
      ++views;
    }
  }
  EXPECT_EQ(views, 315);
  fs::remove_all(dumps);
}

// --demo on a home folder with nothing in it: the install is written into the
// cache folder once, whole, and shown; the next run reuses it as it is.
TEST_F(DemoInstallTest, DemoOptionWritesTheInstallIntoAnEmptyCacheOnceAndReusesIt) {
  struct TCase {
    const char* What;
    bool CacheHomeSet;
  } cases[] = {{"XDG_CACHE_HOME", true}, {"HOME's .cache", false}};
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
    std::ofstream(abandoned / "IINF.udf") << "half";

    const std::string shot = home.File("demo.png");
    const TProgramResult first = RunProgramAndWait(ZARN_BINARY, {"--demo", "--screenshot", shot}, env);
    ASSERT_EQ(first.ExitStatus, 0) << first.Err;
    EXPECT_EQ(first.Err, "");
    const std::vector<std::uint8_t> png = FileBytes(shot);
    ASSERT_GE(png.size(), 8u);
    EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");
    // Whole: the generator's own output, file for file; nothing half-written beside it.
    EXPECT_EQ(DirectoryContents(demo), DirectoryContents(Dir()));
    std::vector<std::string> beside;
    for (const auto& entry : fs::directory_iterator(programCache)) beside.push_back(entry.path().filename().string());
    EXPECT_EQ(beside, std::vector<std::string>{"demo"});

    std::map<std::string, fs::file_time_type> written;
    for (const auto& entry : fs::recursive_directory_iterator(demo)) written[entry.path().string()] = entry.last_write_time();
    const TProgramResult second = RunProgramAndWait(ZARN_BINARY, {"--demo", "--dump-state", "-"}, env);
    ASSERT_EQ(second.ExitStatus, 0) << second.Err;
    const QJsonObject dump = QJsonDocument::fromJson(QByteArray::fromStdString(second.Out)).object();
    EXPECT_EQ(dump["game_dir"].toString().toStdString(), demo.string() + "/");
    EXPECT_EQ(dump["unit_list"].toObject()["items"].toArray().size(), 15) << "the demo's INF units";
    std::map<std::string, fs::file_time_type> reused;
    for (const auto& entry : fs::recursive_directory_iterator(demo)) reused[entry.path().string()] = entry.last_write_time();
    EXPECT_EQ(reused, written) << "the second run wrote nothing";
  }
}

TEST_F(DemoInstallTest, ACacheWrittenBeforeTheDemoHadItsNameOverlayIsWrittenAnew) {
  const TTempDir home;
  const fs::path programCache = fs::path(home.Path()) / "cache" / "ZarnV2Item", demo = programCache / "demo";
  fs::create_directories(programCache);
  fs::copy(Dir(), demo, fs::copy_options::recursive);
  fs::remove(demo / "names-en.tsv");
  const std::vector<TEnvChange> env = {{"HOME", home.Path()},
                                       {"XDG_CACHE_HOME", (fs::path(home.Path()) / "cache").string()},
                                       {"QT_QPA_PLATFORM", std::string("offscreen")}};
  const TProgramResult run = RunProgramAndWait(ZARN_BINARY, {"--demo", "--dump-state", "-"}, env);
  ASSERT_EQ(run.ExitStatus, 0) << run.Err;
  EXPECT_EQ(DirectoryContents(demo), DirectoryContents(Dir()));
  std::vector<std::string> beside;
  for (const auto& entry : fs::directory_iterator(programCache)) beside.push_back(entry.path().filename().string());
  EXPECT_EQ(beside, std::vector<std::string>{"demo"}) << "the earlier folder is not left beside it";
}

}  // namespace
