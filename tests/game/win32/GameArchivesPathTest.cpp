// SPDX-License-Identifier: GPL-3.0-or-later
// The install's archives on Windows paths: backslash delimiters, a folder whose
// name ends in a double-byte character with 0x5C as its second byte, and an
// archive that another program holds open for writing.
#include <gtest/gtest.h>

#include "data/GameFiles.h"
#include "game/GameLocation.h"
#include "game/GameModel.h"
#include "support/TempDir.h"
#include "tools/writers/ArchiveWriter.h"
#include "tools/writers/ItemFileWriter.h"

#include <windows.h>

namespace {

constexpr const char* EntryName = "ENTRY.BIN";

TBytes EntryData(int Archive) { return TBytes(10 + Archive, static_cast<std::uint8_t>(0xB0 + Archive)); }

void WriteGame(const std::string& Dir) {
  for (int i = 0; i < GameArchiveCount; ++i) {
    WriteBytes(Dir + "\\" + ArchiveFileNames[i], BuildArchive({{EntryName, EntryData(i)}}));
  }
  TItemInfo item;
  item.ItemCode = 1001;
  WriteBytes(Dir + "\\" + ItemFileName, EncodeItemFile({item}));
}

TEST(GameArchivesPath, DirectoryWithOrWithoutTrailingBackslash) {
  const TTempDir dir;
  // ソ is 0x83 0x5C: its second byte is no delimiter, so a backslash must still be added.
  const std::string sjisDir = dir.Path() + "\\\x83\x5C";
  ASSERT_TRUE(CreateDirectoryA(sjisDir.c_str(), nullptr)) << GetLastError();
  WriteGame(dir.Path());
  WriteGame(sjisDir);
  const std::string spellings[] = {dir.Path(), dir.Path() + "\\", sjisDir, sjisDir + "\\"};
  for (const std::string& spelling : spellings) {
    const TGameModel::TOpenResult game = OpenInstall({spelling});
    ASSERT_TRUE(game.Ok()) << spelling << ": " << game.Error().Detail;
    for (int i = 0; i < GameArchiveCount; ++i) {
      const std::optional<TGameArchiveEntry> entry = (*game)->Archive(i).Find("entry.bin");
      ASSERT_TRUE(entry.has_value()) << spelling << " " << i;
      EXPECT_EQ(entry->Size, static_cast<std::int32_t>(EntryData(i).size())) << spelling << " " << i;
    }
  }
}

TEST(GameArchivesPath, AnArchiveBeingWrittenFailsTheOpening) {
  const TTempDir dir;
  WriteGame(dir.Path());
  const std::string busy = dir.Path() + "\\" + ArchiveFileNames[4];
  const HANDLE writer = CreateFileA(busy.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(writer, INVALID_HANDLE_VALUE);
  const TGameModel::TOpenResult refused = OpenInstall({dir.Path()});
  ASSERT_FALSE(refused.Ok());
  EXPECT_EQ(refused.Error().Kind, TErrorKind::NoArchives);
  EXPECT_NE(refused.Error().Detail.find(ArchiveFileNames[4]), std::string::npos) << refused.Error().Detail;
  CloseHandle(writer);
  EXPECT_TRUE(OpenInstall({dir.Path()}).Ok());
}

}  // namespace
