// SPDX-License-Identifier: GPL-3.0-or-later
// Opening an install's eleven archives: their fixed order, the folder's
// spellings, and the first one that fails ending the opening with its name.
#include <gtest/gtest.h>

#include <filesystem>

#include "data/GameFiles.h"
#include "game/GameLocation.h"
#include "game/GameModel.h"
#include "support/SmallInstall.h"
#include "support/TempDir.h"

namespace {

void ExpectTheElevenArchives(const TGameModel& Game) {
  for (int i = 0; i < GameArchiveCount; ++i) {
    SCOPED_TRACE(ArchiveFileNames[i]);
    const TGameArchive& archive = Game.Archive(i);
    EXPECT_EQ(archive.EntryCount(), 2u);
    const std::optional<TGameArchiveEntry> entry = archive.Find(SmallInstallEntryName(i));
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(archive.Read(*entry), SmallInstallEntryData(i));
  }
}

TEST(GameArchives, OpensElevenArchivesInTheirFixedOrder) {
  const TTempDir dir;
  WriteSmallInstall(dir.Path());
  const TGameModel::TOpenResult game = OpenInstall({dir.Path()});
  ASSERT_TRUE(game.Ok()) << game.Error().Detail;
  ExpectTheElevenArchives(**game);
  EXPECT_STREQ(ArchiveFileNames[ArchiveRuk], "ruk.dat");
  EXPECT_STREQ(ArchiveFileNames[ArchiveRuk2], "ruk2.dat");
  EXPECT_STREQ(ArchiveFileNames[ArchiveZarn], "zarn.dat");
  EXPECT_STREQ(ArchiveFileNames[ArchiveZarn2], "zarn2.dat");
}

TEST(GameArchives, DirectoryWithOrWithoutTrailingDelimiter) {
  const TTempDir dir;
  WriteSmallInstall(dir.Path());
  for (const std::string& spelling : {dir.Path(), dir.Path() + "/"}) {
    const TGameModel::TOpenResult game = OpenInstall({spelling});
    ASSERT_TRUE(game.Ok()) << spelling;
    ExpectTheElevenArchives(**game);
  }
}

// Whatever makes an archive unusable, the opening stops there and says which
// file it was; the archives after it are not even tried.
TEST(GameArchives, TheFirstFailingArchiveEndsTheOpening) {
  enum class TFault { Missing, EmptyFile, OneRecord, Folder };
  const struct {
    const char* description;
    TFault fault;
  } faults[] = {
      {"missing file", TFault::Missing},
      {"folder in place of the file", TFault::Folder},
      {"empty file", TFault::EmptyFile},
      {"N = 1", TFault::OneRecord},
  };
  for (const auto& fault : faults) {
    for (int failing = 0; failing < GameArchiveCount; ++failing) {
      const TTempDir game;
      WriteSmallInstall(game.Path());
      const std::string victim = game / ArchiveFileNames[failing];
      std::filesystem::remove(victim);
      if (fault.fault == TFault::EmptyFile) WriteBytes(victim, {});
      if (fault.fault == TFault::OneRecord) WriteBytes(victim, BuildRawArchive(1, {{21, "END"}}));
      if (fault.fault == TFault::Folder) std::filesystem::create_directory(victim);
      // A later archive that is missing too must not be the one named.
      if (failing + 1 < GameArchiveCount) std::filesystem::remove(game / ArchiveFileNames[failing + 1]);

      SCOPED_TRACE(std::string(fault.description) + " at " + ArchiveFileNames[failing]);
      const TGameModel::TOpenResult opened = OpenInstall({game.Path()});
      ASSERT_FALSE(opened.Ok());
      EXPECT_EQ(opened.Error().Kind, TErrorKind::NoArchives);
      EXPECT_NE(opened.Error().Detail.find(ArchiveFileNames[failing]), std::string::npos) << opened.Error().Detail;
      EXPECT_STREQ(StartUpMessage(opened.Error().Kind), "Zarnのデータファイルが見つかりません。");
    }
  }
}

// The archives come before the item file, and the catalogue alone needs no archive.
TEST(GameArchives, ArchivesAreReadBeforeTheItemFile) {
  const TTempDir dir;
  WriteSmallInstall(dir.Path());
  std::filesystem::remove(dir / "tez.dat");
  std::filesystem::remove(dir / ItemFileName);
  const TGameModel::TOpenResult everything = OpenInstall({dir.Path()});
  ASSERT_FALSE(everything.Ok());
  EXPECT_EQ(everything.Error().Kind, TErrorKind::NoArchives);
  const TGameModel::TOpenResult catalogue = OpenInstall({dir.Path()}, TGameScope::CatalogueOnly);
  ASSERT_FALSE(catalogue.Ok());
  EXPECT_EQ(catalogue.Error().Kind, TErrorKind::NoItemData);
  EXPECT_NE(catalogue.Error().Detail.find(ItemFileName), std::string::npos) << catalogue.Error().Detail;
  EXPECT_STREQ(StartUpMessage(catalogue.Error().Kind), "アイテムデータの読み込みに失敗しました。");

  WriteSmallInstall(dir.Path());
  std::filesystem::remove(dir / "tez.dat");
  const TGameModel::TOpenResult withoutArchives = OpenInstall({dir.Path()}, TGameScope::CatalogueOnly);
  ASSERT_TRUE(withoutArchives.Ok());
  EXPECT_EQ((*withoutArchives)->Items().size(), 1u);
  // No archives, so no picture of any kind.
  EXPECT_FALSE((*withoutArchives)->UnitPicture(0));
  EXPECT_FALSE((*withoutArchives)->ItemIcon(1));
}

}  // namespace
