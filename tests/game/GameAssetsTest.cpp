// SPDX-License-Identifier: GPL-3.0-or-later
// The game model's answers about pictures: which archive is asked first, what
// an empty entry counts as, what lies under a frame, and that an install held
// in memory and one read from its folder answer alike, from any thread.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <filesystem>
#include <thread>

#include "data/GameFiles.h"
#include "game/GameLocation.h"
#include "data/FileBytes.h"
#include "game/GameModel.h"
#include "support/TempDir.h"
#include "tools/writers/ArchiveWriter.h"
#include "tools/writers/ExeWriter.h"
#include "tools/writers/ItemFileWriter.h"
#include "tools/writers/XPFWriter.h"

namespace {

constexpr std::uint16_t FillGrey = 0x7BEF;

// A 4 x 3 frame: its left column uncoded, every other pixel its own colour.
TXPFFrameImage MarkedFrame(std::uint16_t Base) {
  TXPFFrameImage frame;
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) {
      frame.Coded.push_back(x != 0);
      frame.Pixels.push_back(static_cast<std::uint16_t>(Base + 16 * y + x));
    }
  return frame;
}

TBytes MarkedSprite(std::uint16_t Base, std::uint8_t Flags = 0x01, int Frames = 1) {
  TXPFSprite sprite;
  sprite.Flags = Flags;
  sprite.Width = 4;
  sprite.Height = 3;
  for (int k = 0; k < Frames; ++k) sprite.Frames.push_back(MarkedFrame(static_cast<std::uint16_t>(Base + 0x100 * k)));
  return EncodeXPF(sprite);
}

// The model hands a picture on as the archive stores it and never decodes it,
// so a picture here is only bytes that tell one from another (a JPEG's start
// and end markers around them, as a real one has).
TBytes Picture(std::uint8_t Grey) { return {0xFF, 0xD8, Grey, Grey, 0xFF, 0xD9}; }

// An install in memory, and the picture entries of roster units 0 and 1 as
// the roster names them.
struct TInstall {
  TGameFiles Files;
  TBytes Exe;  // the executable whose table Files holds
  std::string Picture0, Picture1;  // entry names of units 0 and 1
};

TItemInfo IconItem(std::uint16_t Icon) {
  TItemInfo item;
  item.ItemCode = 1001;
  item.IconNo = Icon;
  return item;
}

// Item icons: 1 in both 10 and 9, 2 only in 9, 3 empty in 10 and whole in 9,
// 4 fill-coded in 10. Pictures: unit 0 in both 9 and 10, unit 1 empty in 9.
TInstall SmallInstall() {
  TArrayUnitInfo roster;
  InitUnitInfo(roster);
  TInstall install;
  install.Picture0 = roster[0].PictureFile;
  install.Picture1 = roster[1].PictureFile;
  std::array<std::vector<TArchiveEntry>, GameArchiveCount> archives;
  archives[ArchiveRuk] = {{"aticon.xpf", MarkedSprite(0x1000, 0x01, 2)}, {"vwicon.xpf", MarkedSprite(0x2000, 0x01, 2)}};
  archives[ArchiveRuk2] = {{"NSC-Cicn.xpf", MarkedSprite(0x3000, 0x01, 3)}};
  archives[ArchiveZarn] = {{"ITEM-001.XPF", MarkedSprite(0x0900)},
                           {"ITEM-002.XPF", MarkedSprite(0x0920)},
                           {"ITEM-003.XPF", MarkedSprite(0x0930)},
                           {install.Picture0, Picture(0x90)},
                           {install.Picture1, {}}};
  archives[ArchiveZarn2] = {{"ITEM-001.XPF", MarkedSprite(0x0A00)},
                            {"ITEM-003.XPF", {}},
                            {"ITEM-004.XPF", MarkedSprite(0x0A40, 0x10)},
                            {install.Picture0, Picture(0xA0)},
                            {install.Picture1, Picture(0xA1)}};
  for (std::size_t i = 0; i < archives.size(); ++i) {
    if (archives[i].empty()) archives[i] = {{"FILLER", {1}}};
    install.Files.Archives[i] = TFileBytes(BuildArchive(archives[i]));
  }
  install.Files.ItemFile = TFileBytes(EncodeItemFile({IconItem(1), IconItem(2), IconItem(3), IconItem(4)}));
  // Record 0's caption is the table's signature, "M 移動".
  install.Exe = EncodeCommandTableExe({{"M \x88\xDA\x93\xAE", 0}, {"\x82\x61", 1}});
  install.Files.Executable = TFileBytes(install.Exe);
  return install;
}

TBytes BytesOf(const TFileBytes& File) { return TBytes(File.Bytes().begin(), File.Bytes().end()); }

std::shared_ptr<const TGameModel> OpenInMemory(TGameFiles Files) {
  TGameModel::TOpenResult opened = TGameModel::Open(std::move(Files));
  EXPECT_TRUE(opened.Ok()) << (opened.Ok() ? "" : opened.Error().Detail);
  return opened.Ok() ? *opened : nullptr;
}

// The colour of the frame's pixel (1, 0), its first coded one.
std::uint16_t FirstCoded(const TSpriteImage& Image) { return Image.Pixel(1, 0); }

TEST(GameAssets, ItemIconsComeFromArchive10ThenArchive9) {
  const auto game = OpenInMemory(SmallInstall().Files);
  ASSERT_NE(game, nullptr);
  const struct {
    std::uint16_t Icon;
    std::uint16_t Colour;  // of pixel (1, 0): which sprite was taken
  } cases[] = {
      {1, 0x0A01},      // in both: archive 10 wins
      {10002, 0x0921},  // only in 9, and the icon number counts modulo 10000
      {3, 0x0931},      // an empty entry in 10 counts as missing
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Icon);
    const std::optional<TSpriteImage> icon = game->ItemIcon(c.Icon);
    ASSERT_TRUE(icon);
    EXPECT_EQ(FirstCoded(*icon), c.Colour);
  }
  EXPECT_FALSE(game->ItemIcon(5)) << "no sprite at all";
  EXPECT_FALSE(game->ItemIcon(0)) << "icon number 0 names no sprite";
  EXPECT_FALSE(game->ItemIcon(1177)) << "beyond the last icon";
}

TEST(GameAssets, AnIconIsItsFrameOverBlackWithWhatTheFrameCodedMarked) {
  const auto game = OpenInMemory(SmallInstall().Files);
  ASSERT_NE(game, nullptr);
  for (const std::uint16_t icon : {std::uint16_t{1}, std::uint16_t{4}}) {
    SCOPED_TRACE(icon);
    const std::optional<TSpriteImage> image = game->ItemIcon(icon);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->Width, 4);
    ASSERT_EQ(image->Height, 3);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(image->IsCoded(x, y), x != 0) << x << "," << y;
        const std::uint16_t drawn = icon == 4 ? FillGrey : static_cast<std::uint16_t>(0x0A00 + 16 * y + x);
        EXPECT_EQ(image->Pixel(x, y), x == 0 ? 0 : drawn) << x << "," << y;
      }
  }
}

TEST(GameAssets, UnitPicturesComeFromArchive9ThenArchive10) {
  const TInstall install = SmallInstall();
  const auto game = OpenInMemory(install.Files);
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->UnitPicture(0), std::optional<TBytes>(Picture(0x90)));
  EXPECT_EQ(game->UnitPicture(1), std::optional<TBytes>(Picture(0xA1))) << "an empty entry in 9 counts as missing";
  EXPECT_FALSE(game->UnitPicture(2));
  EXPECT_FALSE(game->UnitPicture(-1));
  EXPECT_FALSE(game->UnitPicture(UnitCount));
}

TEST(GameAssets, CellIconsAreTheIconSetsAndCommandPairsSideBySide) {
  const auto game = OpenInMemory(SmallInstall().Files);
  ASSERT_NE(game, nullptr);
  const TIconSets& sets = game->IconSets();
  EXPECT_EQ(FirstCoded(sets.Target[1]), 0x1001);
  EXPECT_EQ(FirstCoded(sets.Target[2]), 0x1101);
  ASSERT_EQ(sets.Target[3].Width, 8) << "both kinds side by side";
  EXPECT_EQ(sets.Target[3].Pixel(1, 0), 0x1001);
  EXPECT_EQ(sets.Target[3].Pixel(5, 0), 0x1101);
  EXPECT_EQ(FirstCoded(sets.Sensor[1]), 0x2101) << "the sprite holds the second kind first";
  EXPECT_EQ(FirstCoded(sets.Sensor[2]), 0x2001);
  EXPECT_EQ(FirstCoded(sets.Command[2]), 0x3201);
  EXPECT_EQ(sets.Command[3].Width, 0) << "beyond the sprite's frames";

  EXPECT_EQ(game->CellIcon({TCellIconKind::Target, 2, NoSecondCommandIcon}), sets.Target[2]);
  EXPECT_EQ(game->CellIcon({TCellIconKind::Sensor, 1, NoSecondCommandIcon}), sets.Sensor[1]);
  EXPECT_EQ(game->CellIcon({TCellIconKind::Command, 1, NoSecondCommandIcon}), sets.Command[1]);
  EXPECT_EQ(game->CellIcon({TCellIconKind::Item, 1, NoSecondCommandIcon}), game->ItemIcon(1));
  EXPECT_FALSE(game->CellIcon({TCellIconKind::None, 0, NoSecondCommandIcon}));
  // A pair: the first icon, and the second in the right half of a doubled image.
  const std::optional<TSpriteImage> pair = game->CellIcon({TCellIconKind::Command, 0, 2});
  ASSERT_TRUE(pair);
  ASSERT_EQ(pair->Width, 8);
  EXPECT_EQ(pair->Pixel(1, 0), 0x3001);
  EXPECT_EQ(pair->Pixel(5, 0), 0x3201);
  // A second icon that the sprite lacks leaves the right half white.
  const std::optional<TSpriteImage> half = game->CellIcon({TCellIconKind::Command, 0, 9});
  ASSERT_TRUE(half);
  EXPECT_EQ(half->Pixel(5, 1), White565);
}

// The same install from its folder and from memory: one model either way.
TEST(GameAssets, AnInstallInMemoryAnswersAsItsFolderDoes) {
  const TInstall install = SmallInstall();
  const TTempDir dir;
  for (int i = 0; i < GameArchiveCount; ++i) WriteBytes(dir / ArchiveFileNames[i], BytesOf(*install.Files.Archives[i]));
  WriteBytes(dir / ItemFileName, BytesOf(*install.Files.ItemFile));
  WriteBytes(dir / GameExeName, install.Exe);

  const TGameModel::TOpenResult fromFolder = OpenInstall({dir.Path()});
  ASSERT_TRUE(fromFolder.Ok()) << fromFolder.Error().Detail;
  const auto fromMemory = OpenInMemory(install.Files);
  ASSERT_NE(fromMemory, nullptr);
  const TGameModel& a = **fromFolder;
  const TGameModel& b = *fromMemory;
  EXPECT_EQ(a.Items(), b.Items());
  EXPECT_EQ(a.MiscIcons(), b.MiscIcons());
  EXPECT_TRUE(a.HasCommandTable());
  EXPECT_EQ(a.HasCommandTable(), b.HasCommandTable());
  for (int u = 0; u < UnitCount; ++u) {
    EXPECT_EQ(a.Units()[static_cast<std::size_t>(u)].ItemLists, b.Units()[static_cast<std::size_t>(u)].ItemLists);
    EXPECT_EQ(a.UnitPicture(u), b.UnitPicture(u)) << u;
  }
  for (std::uint16_t icon = 0; icon <= 6; ++icon) EXPECT_EQ(a.ItemIcon(icon), b.ItemIcon(icon)) << icon;
  EXPECT_EQ(a.IconSets().Target, b.IconSets().Target);
  EXPECT_EQ(a.IconSets().Sensor, b.IconSets().Sensor);
  EXPECT_EQ(a.IconSets().Command, b.IconSets().Command);
}

TEST(GameAssets, AnEntryTooLargeForAPictureIsRefusedBeforeItIsRead) {
  TInstall install = SmallInstall();
  // Archive 10's ITEM-001.XPF runs from the table's end to the end record,
  // one byte more than a picture may have; the file holds it all, as a hole
  // the file system does not store.
  constexpr std::int32_t TableEnd = 4 + 2 * 17;
  constexpr auto End = static_cast<std::int32_t>(TableEnd + MaxPictureEntryBytes + 1);
  const TTempDir dir;
  for (int i = 0; i < GameArchiveCount; ++i) WriteBytes(dir / ArchiveFileNames[i], BytesOf(*install.Files.Archives[i]));
  const std::string zarn2 = dir / ArchiveFileNames[ArchiveZarn2];
  WriteBytes(zarn2, BuildRawArchive(2, {{TableEnd, "ITEM-001.XPF"}, {End, "END"}}));
  std::filesystem::resize_file(zarn2, static_cast<std::uintmax_t>(End));
  WriteBytes(dir / ItemFileName, BytesOf(*install.Files.ItemFile));
  WriteBytes(dir / GameExeName, install.Exe);
  const TGameModel::TOpenResult game = OpenInstall({dir.Path()});
  ASSERT_TRUE(game.Ok()) << game.Error().Detail;

  // Found in archive 10, so archive 9's copy is not asked for: no icon.
  const TItemIconRead read = (*game)->ReadItemIcon(1);
  ASSERT_TRUE(read.Lookup.Found);
  EXPECT_EQ(read.Lookup.Found->ArchiveNo, ArchiveZarn2);
  EXPECT_FALSE(read.Icon);
  ASSERT_TRUE(read.Problem);
  EXPECT_EQ(read.Problem->Kind, TErrorKind::TooLarge);
  EXPECT_EQ(read.Problem->Path, "ITEM-001.XPF");
  EXPECT_FALSE((*game)->ItemIconSprite(1));
}

// A model never changes once open: threads may decode icons from one model at once.
TEST(GameAssets, ThreadsShareOneModel) {
  const auto game = OpenInMemory(SmallInstall().Files);
  ASSERT_NE(game, nullptr);
  std::vector<std::optional<TSpriteImage>> alone;
  for (std::uint16_t icon = 1; icon <= 4; ++icon) alone.push_back(game->ItemIcon(icon));
  std::atomic<int> mismatches{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int round = 0; round < 200; ++round)
        for (std::uint16_t icon = 1; icon <= 4; ++icon)
          if (game->ItemIcon(icon) != alone[icon - 1u]) ++mismatches;
    });
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(mismatches, 0);
}

TEST(GameAssets, SpriteFramesSideBySideAndWhyNone) {
  std::vector<TArchiveEntry> entries = {{"THREE.XPF", MarkedSprite(0x4000, 0x01, 3)},
                                        {"EMPTY.XPF", {}},
                                        {"JUNK.XPF", {1, 2, 3}}};
  TBytes huge = MarkedSprite(0x5000);
  huge[2] = huge[3] = huge[4] = huge[5] = 0xFF;  // 65535 x 65535
  entries.push_back({"HUGE.XPF", huge});
  const TReadResult<TGameArchive> archive = TGameArchive::Open(TFileBytes(BuildArchive(entries)));
  ASSERT_TRUE(archive.Ok());

  const auto all = archive->DecodeSprite("three.xpf", std::nullopt);
  ASSERT_TRUE(all.Ok());
  ASSERT_EQ(all->Image.Width, 12);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(all->Image.Pixel(4 * k + 1, 0), 0x4001 + 0x100 * k) << k;
    EXPECT_FALSE(all->Image.IsCoded(4 * k, 0)) << k;
  }
  const auto second = archive->DecodeSprite("THREE.XPF", 1);
  ASSERT_TRUE(second.Ok());
  EXPECT_EQ(second->Image.Width, 4);
  EXPECT_EQ(FirstCoded(second->Image), 0x4101);

  const struct {
    const char* Name;
    std::optional<int> Frame;
    TErrorKind Kind;
  } failures[] = {
      {"NONE.XPF", std::nullopt, TErrorKind::NoEntry},
      {"EMPTY.XPF", std::nullopt, TErrorKind::NoEntry},
      {"JUNK.XPF", std::nullopt, TErrorKind::Malformed},
      {"THREE.XPF", 3, TErrorKind::NoFrame},
      {"THREE.XPF", -1, TErrorKind::NoFrame},
      {"HUGE.XPF", 0, TErrorKind::TooLarge},
  };
  for (const auto& f : failures) {
    SCOPED_TRACE(f.Name);
    const auto decoded = archive->DecodeSprite(f.Name, f.Frame);
    ASSERT_FALSE(decoded.Ok());
    EXPECT_EQ(decoded.Error().Kind, f.Kind);
  }
  EXPECT_EQ(archive->DecodeSprite("THREE.XPF", 3).Error().Detail, "3 frames");
  EXPECT_EQ(archive->DecodeSprite("THREE.XPF", 3).Error().Path, "THREE.XPF");
  // The header's reader knows no entry; the archive names it.
  const auto junk = archive->DecodeSprite("JUNK.XPF", std::nullopt);
  EXPECT_EQ(junk.Error().Detail, "no readable sprite header");
  EXPECT_EQ(junk.Error().Path, "JUNK.XPF");
}

TEST(GameAssets, AGlyphStripTooLargeForOneBitmapIsRefusedBeforeItIsMade) {
  TInstall install = SmallInstall();
  // Buttons k = 0..2 of the category row draw frames 3 (k + 1) to 3 (k + 1) + 2.
  install.Files.Archives[ArchiveRuk] = TFileBytes(
      BuildArchive({{"nsp-btn.xpf", MarkedSprite(0x6000, 0x01, 12)}, {"aticon.xpf", MarkedSprite(0x1000, 0x01, 2)}}));
  const auto game = OpenInMemory(install.Files);
  ASSERT_NE(game, nullptr);
  const TGlyphExtent small{2, 2};
  const std::array<TGlyphExtent, 3> fits = {small, small, small};
  const TGlyphStrips all = game->CategoryGlyphStrips(fits);
  EXPECT_EQ(all.Strips.size(), 3u);
  EXPECT_FALSE(all.Sprite.Problem);
  // Four cells of 4096 x 4096 are more pixels than a bitmap may hold: that
  // button and the ones after it stay plain.
  const std::array<TGlyphExtent, 3> oneTooLarge = {small, TGlyphExtent{4096, 4096}, small};
  const TGlyphStrips cut = game->CategoryGlyphStrips(oneTooLarge);
  ASSERT_EQ(cut.Strips.size(), 1u);
  EXPECT_EQ(cut.Strips[0], all.Strips[0]);
  ASSERT_TRUE(cut.Sprite.Problem);
  EXPECT_EQ(cut.Sprite.Problem->Kind, TErrorKind::TooLarge);
  EXPECT_EQ(cut.Sprite.Problem->Path, "nsp-btn.xpf");
}

}  // namespace
