/*
 * Writes a full set of small archives to a temporary folder, opens it with OpenGameArchives and
 * inspects the global GameArchives slots. Opening goes through the slots in order and stops at the
 * first failure, so the state of the slots shows how far it got. FindFile selects an entry and
 * returns its size, and ReadBuf and SeekFile then work on that entry. The set stays open until
 * CloseGameArchives empties the slots. The last test compares the folder's files before and after
 * use and reads the process's open descriptors from /proc, which needs Linux.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <map>

#include "data/ZarnStream.h"
#include "tools/writers/ArchiveWriter.h"
#include "support/TempDir.h"

namespace {

std::string EntryName(int archive) { return "ARC" + std::to_string(archive) + ".BIN"; }

// Size and content both depend on the archive: number 0 has 10 bytes of 0xA0, number 10 has 20
// bytes of 0xAA. Archives opened in the wrong slot would therefore show.
TBytes EntryData(int archive) { return TBytes(10 + archive, static_cast<std::uint8_t>(0xA0 + archive)); }

// The entry that names the archive comes second, so reading it also needs the right offset, not
// just the start of the data.
void WriteGameArchives(const std::string& dir) {
  for (int i = 0; i < GameArchiveCount; ++i) {
    WriteBytes(dir + "/" + ArchiveFileNames[i], BuildArchive({{"FIRST.XPF", {1}}, {EntryName(i), EntryData(i)}}));
  }
}

// The set is process-wide; no test may leave it open for the next.
class GameArchivesTest : public ::testing::Test {
 protected:
  void TearDown() override { CloseGameArchives(); }

  // Index 2 counts the two entries written above, and -1 in Current means that no entry is
  // selected. The ASSERT guards the dereferences after it, but it leaves only this function, not
  // the calling test.
  void ExpectAllOpenWithNothingSelected() {
    for (int i = 0; i < GameArchiveCount; ++i) {
      ASSERT_NE(GameArchives[i], nullptr) << i;
      EXPECT_NE(GameArchives[i]->Stream, nullptr) << i;
      EXPECT_EQ(GameArchives[i]->Index.size(), 2u) << i;
      EXPECT_EQ(GameArchives[i]->Current, -1) << i;
    }
  }

  TTempDir dir;
};

TEST_F(GameArchivesTest, OpensElevenArchivesInTheirFixedOrder) {
  WriteGameArchives(dir.Path());
  ASSERT_TRUE(OpenGameArchives(dir.Path()));
  ExpectAllOpenWithNothingSelected();
  for (int i = 0; i < GameArchiveCount; ++i) {
    const TBytes expected = EntryData(i);
    // FindFile must come before ReadBuf, because it selects the entry that is read.
    ASSERT_EQ(GameArchives[i]->FindFile(EntryName(i)), static_cast<std::int32_t>(expected.size())) << i;
    TBytes got(expected.size());
    EXPECT_EQ(GameArchives[i]->ReadBuf(got.data(), static_cast<std::int32_t>(got.size())), static_cast<std::int32_t>(got.size()));
    EXPECT_EQ(got, expected) << i;
  }
  EXPECT_STREQ(ArchiveFileNames[ArchiveRuk], "ruk.dat");
  EXPECT_STREQ(ArchiveFileNames[ArchiveRuk2], "ruk2.dat");
  EXPECT_STREQ(ArchiveFileNames[ArchiveZarn], "zarn.dat");
  EXPECT_STREQ(ArchiveFileNames[ArchiveZarn2], "zarn2.dat");
  CloseGameArchives();
  for (const auto& archive : GameArchives) EXPECT_EQ(archive, nullptr);
}

// 0x5C is also the ASCII backslash. A check of the last byte alone would take this folder's name
// as already ending in a delimiter and join the file name without one. Each spelling is opened
// while the previous set is still open.
TEST_F(GameArchivesTest, DirectoryWithOrWithoutTrailingDelimiter) {
  // A folder whose name ends in a double-byte character with 0x5C as second byte.
  const std::string sjisDir = dir / "\x83\x5C";
  ASSERT_EQ(::mkdir(sjisDir.c_str(), 0755), 0);
  WriteGameArchives(dir.Path());
  WriteGameArchives(sjisDir);
  const std::string spellings[] = {dir.Path(), dir.Path() + "/", sjisDir, sjisDir + "/"};
  for (const std::string& spelling : spellings) {
    ASSERT_TRUE(OpenGameArchives(spelling)) << spelling;
    ExpectAllOpenWithNothingSelected();
    EXPECT_EQ(GameArchives[ArchiveZarn2]->FindFile(EntryName(ArchiveZarn2)), 10 + ArchiveZarn2) << spelling;
  }
}

// Puts each fault at each position in turn. Slots before the failing one stay open and usable, and
// slots after it stay null. The failing slot holds an object with an empty index in either case,
// and whether it has a stream depends on the fault.
TEST_F(GameArchivesTest, FailingArchiveLeavesTheEarlierOnesOpen) {
  enum class TFault { Missing, EmptyFile, OneRecord, Folder };
  const struct {
    const char* description;
    TFault fault;
    bool failingIsOpen;  // the failing archive kept its file (with an empty index)
  } faults[] = {
      {"missing file", TFault::Missing, false},
      {"folder in place of the file", TFault::Folder, false},
      {"empty file", TFault::EmptyFile, true},
      {"N = 1", TFault::OneRecord, true},
  };
  for (const auto& fault : faults) {
    for (int failing = 0; failing < GameArchiveCount; ++failing) {
      TTempDir game;
      WriteGameArchives(game.Path());
      const std::string victim = game / ArchiveFileNames[failing];
      // The good archive goes first, because a folder can't be created under a name that is still
      // taken. For the missing file this is the whole fault.
      std::filesystem::remove(victim);
      if (fault.fault == TFault::EmptyFile) WriteBytes(victim, {});
      // An archive whose only record is the end marker has no entries, so it opens as a file but
      // still counts as a failure.
      if (fault.fault == TFault::OneRecord) WriteBytes(victim, BuildRawArchive(1, {{21, "END"}}));
      if (fault.fault == TFault::Folder) std::filesystem::create_directory(victim);

      const std::string context = std::string(fault.description) + " at " + ArchiveFileNames[failing];
      ASSERT_FALSE(OpenGameArchives(game.Path())) << context;
      for (int i = 0; i < failing; ++i) {
        ASSERT_NE(GameArchives[i], nullptr) << context;
        EXPECT_NE(GameArchives[i]->Stream, nullptr) << context;
        EXPECT_EQ(GameArchives[i]->Index.size(), 2u) << context;
      }
      // The slot is filled even when the file can't be opened, so callers must look at Stream and
      // not only at the pointer.
      ASSERT_NE(GameArchives[failing], nullptr) << context;
      EXPECT_EQ(GameArchives[failing]->Stream != nullptr, fault.failingIsOpen) << context;
      EXPECT_TRUE(GameArchives[failing]->Index.empty()) << context;
      for (int i = failing + 1; i < GameArchiveCount; ++i) EXPECT_EQ(GameArchives[i], nullptr) << context << " slot " << i;
      // Closes the set before the temporary folder goes away and the next fault is tried.
      CloseGameArchives();
    }
  }
}

// tez.dat is in slot 4, so 0 to 3 open and 5 onwards must be null. Those later slots were filled
// by the good set, so null there proves that the old set was closed and not merely overwritten.
TEST_F(GameArchivesTest, MissingTezLeavesZeroToThreeOpen) {
  WriteGameArchives(dir.Path());
  std::filesystem::remove(dir / "tez.dat");
  // Open a good set first: a new attempt must start from a closed set.
  TTempDir good;
  WriteGameArchives(good.Path());
  ASSERT_TRUE(OpenGameArchives(good.Path()));
  EXPECT_FALSE(OpenGameArchives(dir.Path()));
  for (int i = 0; i <= 3; ++i) EXPECT_NE(GameArchives[i]->Stream, nullptr) << i;
  ASSERT_NE(GameArchives[4], nullptr);
  EXPECT_EQ(GameArchives[4]->Stream, nullptr);
  for (int i = 5; i < GameArchiveCount; ++i) EXPECT_EQ(GameArchives[i], nullptr) << i;
  CloseGameArchives();
  for (const auto& archive : GameArchives) EXPECT_EQ(archive, nullptr);
}

// What must not change in a file: its content, its modification time and its mode. Access time is
// left out, since reading may alter it.
struct TFileState {
  TBytes bytes;
  timespec modified;
  mode_t mode;
};

std::map<std::string, TFileState> Snapshot(const std::string& dir) {
  std::map<std::string, TFileState> state;
  for (const auto& item : std::filesystem::directory_iterator(dir)) {
    struct stat info {};
    ::stat(item.path().c_str(), &info);
    state[item.path().filename()] = {ReadBytes(item.path()), info.st_mtim, info.st_mode};
  }
  struct stat info {};
  ::stat(dir.c_str(), &info);
  // The folder itself is kept under ".". Its modification time changes when a file is created,
  // removed or renamed inside it, even if the final list of names is the same.
  state["."] = {{}, info.st_mtim, info.st_mode};
  return state;
}

// Every descriptor of this process that names a file inside `dir`, with its open flags.
std::map<std::string, int> OpenFilesUnder(const std::string& dir) {
  std::map<std::string, int> files;
  for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    const std::string target = std::filesystem::read_symlink(fd.path(), error);
    // Skips descriptors whose link can't be read and those that point elsewhere. The added "/"
    // keeps out sibling folders whose names merely start the same way.
    if (error || target.rfind(dir + "/", 0) != 0) continue;
    std::ifstream info("/proc/self/fdinfo/" + fd.path().filename().string());
    std::string key;
    std::string value;
    while (info >> key >> value) {
      // The kernel prints the flags in octal, so they have to be parsed with base 8.
      if (key == "flags:") files[target] = std::stoi(value, nullptr, 8);
    }
  }
  return files;
}

TEST_F(GameArchivesTest, NeverWritesTheGame) {
  WriteGameArchives(dir.Path());
  // Takes write permission from the files and then the folder, so that for an ordinary user an
  // attempt to write fails at once. The snapshot follows, as chmod changes the modes it records.
  for (const auto& item : std::filesystem::directory_iterator(dir.Path())) ::chmod(item.path().c_str(), 0444);
  ::chmod(dir.Path().c_str(), 0555);
  const auto before = Snapshot(dir.Path());

  ASSERT_TRUE(OpenGameArchives(dir.Path()));
  const auto files = OpenFilesUnder(dir.Path());
  EXPECT_EQ(files.size(), static_cast<std::size_t>(GameArchiveCount));
  // O_ACCMODE masks out the other open flags, leaving just read, write or both.
  for (const auto& [path, flags] : files) EXPECT_EQ(flags & O_ACCMODE, O_RDONLY) << path;
  for (int i = 0; i < GameArchiveCount; ++i) {
    ASSERT_GT(GameArchives[i]->FindFile(EntryName(i)), 0);
    std::uint8_t buffer[64];
    // The buffer has 64 bytes but the entry only 10 to 20, so the read must stop at the entry's
    // end.
    EXPECT_EQ(GameArchives[i]->ReadBuf(buffer, sizeof buffer), 10 + i);
    GameArchives[i]->SeekFile(3);
    EXPECT_EQ(GameArchives[i]->ReadBuf(buffer, 1), 1);
    // The entry was written as "FIRST.XPF" with one byte, so finding it by this name shows that
    // case is ignored.
    EXPECT_EQ(GameArchives[i]->FindFile("first.xpf"), 1);
  }
  CloseGameArchives();
  // Closing must release the descriptors too, not only empty the slots.
  EXPECT_TRUE(OpenFilesUnder(dir.Path()).empty());

  const auto after = Snapshot(dir.Path());
  // An equal count, with each old name looked up below, rules out added as well as missing files.
  ASSERT_EQ(after.size(), before.size());
  for (const auto& [name, state] : before) {
    const TFileState& now = after.at(name);
    EXPECT_EQ(now.bytes, state.bytes) << name;
    EXPECT_EQ(now.modified.tv_sec, state.modified.tv_sec) << name;
    EXPECT_EQ(now.modified.tv_nsec, state.modified.tv_nsec) << name;
    EXPECT_EQ(now.mode, state.mode) << name;
  }
}

}  // namespace
