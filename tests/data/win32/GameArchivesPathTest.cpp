// The archive set on Windows paths: backslash delimiters, and a folder whose
// name ends in a double-byte character with 0x5C as its second byte.
#include <gtest/gtest.h>

#include "data/ZarnStream.h"
#include "support/TempDir.h"
#include "tools/writers/ArchiveWriter.h"

#include <windows.h>

namespace {

// Opens the game's set of archives from Windows folders and looks one entry up in each. The
// archives share the entry's name but not its size, so the size found tells which archive
// answered. OpenGameArchives fills the shared GameArchives array, which outlasts a test, so
// TearDown closes the set before the fixture's folder goes.
constexpr const char* EntryName = "ENTRY.BIN";

TBytes EntryData(int archive) { return TBytes(10 + archive, static_cast<std::uint8_t>(0xB0 + archive)); }

void WriteGameArchives(const std::string& dir) {
  for (int i = 0; i < GameArchiveCount; ++i) {
    WriteBytes(dir + "\\" + ArchiveFileNames[i], BuildArchive({{EntryName, EntryData(i)}}));
  }
}

class GameArchivesPathTest : public ::testing::Test {
 protected:
  void TearDown() override { CloseGameArchives(); }
  TTempDir dir;
};

TEST_F(GameArchivesPathTest, DirectoryWithOrWithoutTrailingBackslash) {
  // ソ is 0x83 0x5C: its second byte is no delimiter, so a backslash must still be added.
  const std::string sjisDir = dir.Path() + "\\\x83\x5C";
  ASSERT_TRUE(CreateDirectoryA(sjisDir.c_str(), nullptr)) << GetLastError();
  WriteGameArchives(dir.Path());
  WriteGameArchives(sjisDir);
  // The set is opened four times with no close in between. Without an added backslash the third
  // spelling would run ソ and the file name together and find nothing.
  const std::string spellings[] = {dir.Path(), dir.Path() + "\\", sjisDir, sjisDir + "\\"};
  for (const std::string& spelling : spellings) {
    ASSERT_TRUE(OpenGameArchives(spelling)) << spelling;
    for (int i = 0; i < GameArchiveCount; ++i) {
      ASSERT_NE(GameArchives[i], nullptr) << spelling << " " << i;
      EXPECT_EQ(GameArchives[i]->FindFile("entry.bin"), static_cast<std::int32_t>(EntryData(i).size())) << spelling << " " << i;
    }
  }
}

TEST_F(GameArchivesPathTest, AnArchiveBeingWrittenFailsTheSet) {
  WriteGameArchives(dir.Path());
  const std::string busy = dir.Path() + "\\" + ArchiveFileNames[4];
  // The writer shares reading and writing, so the refusal comes from the opening side, which does
  // not admit a writer. OPEN_EXISTING leaves the bytes alone, so the last open can succeed.
  const HANDLE writer = CreateFileA(busy.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(writer, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(OpenGameArchives(dir.Path()));
  // Opening goes in index order and stops at the first failure: archive 4 keeps an object without
  // a stream, and the places after it stay null.
  for (int i = 0; i < 4; ++i) EXPECT_NE(GameArchives[i]->Stream, nullptr) << i;
  ASSERT_NE(GameArchives[4], nullptr);
  EXPECT_EQ(GameArchives[4]->Stream, nullptr);
  for (int i = 5; i < GameArchiveCount; ++i) EXPECT_EQ(GameArchives[i], nullptr) << i;
  CloseHandle(writer);
  EXPECT_TRUE(OpenGameArchives(dir.Path()));
}

}  // namespace
