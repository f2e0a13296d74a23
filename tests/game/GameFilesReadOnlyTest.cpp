// SPDX-License-Identifier: GPL-3.0-or-later
// What only the POSIX stand-ins can show: the open files of this process.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <map>

#include "data/GameFiles.h"
#include "game/GameLocation.h"
#include "game/GameModel.h"
#include "support/SmallInstall.h"
#include "support/TempDir.h"

namespace {

// A small install with an executable beside it, so that every file the model
// opens is there to be watched.
void WriteGameWithExe(const std::string& Dir) {
  WriteSmallInstall(Dir);
  WriteBytes(Dir + "/" + GameExeName, TBytes(64, 0));
}

struct TFileState {
  TBytes bytes;
  timespec modified;
  mode_t mode;
};

std::map<std::string, TFileState> Snapshot(const std::string& Dir) {
  std::map<std::string, TFileState> state;
  for (const auto& item : std::filesystem::directory_iterator(Dir)) {
    struct stat info {};
    ::stat(item.path().c_str(), &info);
    state[item.path().filename()] = {ReadBytes(item.path()), info.st_mtim, info.st_mode};
  }
  struct stat info {};
  ::stat(Dir.c_str(), &info);
  state["."] = {{}, info.st_mtim, info.st_mode};
  return state;
}

// Every descriptor of this process that names a file inside `Dir`, with its open flags.
std::map<std::string, int> OpenFilesUnder(const std::string& Dir) {
  std::map<std::string, int> files;
  for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    const std::string target = std::filesystem::read_symlink(fd.path(), error);
    if (error || target.rfind(Dir + "/", 0) != 0) continue;
    std::ifstream info("/proc/self/fdinfo/" + fd.path().filename().string());
    std::string key;
    std::string value;
    while (info >> key >> value) {
      if (key == "flags:") files[target] = std::stoi(value, nullptr, 8);
    }
  }
  return files;
}

// Every mapping of this process of a file inside `Dir`, with its permissions.
std::map<std::string, std::string> MappedFilesUnder(const std::string& Dir) {
  std::map<std::string, std::string> files;
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    const std::size_t path = line.find(Dir + "/");
    if (path == std::string::npos) continue;
    std::istringstream fields(line);
    std::string range, permissions;
    fields >> range >> permissions;
    files[line.substr(path)] = permissions;
  }
  return files;
}

TEST(GameFiles, NeverWritesTheGame) {
  const TTempDir dir;
  WriteGameWithExe(dir.Path());
  for (const auto& item : std::filesystem::directory_iterator(dir.Path())) ::chmod(item.path().c_str(), 0444);
  ::chmod(dir.Path().c_str(), 0555);
  const auto before = Snapshot(dir.Path());

  {
    const TGameModel::TOpenResult game = OpenInstall({dir.Path()});
    ASSERT_TRUE(game.Ok()) << game.Error().Detail;
    // The archives stay open, read-only, for as long as the model lives;
    // the item file and the executable are read at once and let go.
    const auto files = OpenFilesUnder(dir.Path());
    EXPECT_EQ(files.size(), static_cast<std::size_t>(GameArchiveCount));
    for (const auto& [path, flags] : files) EXPECT_EQ(flags & O_ACCMODE, O_RDONLY) << path;
    for (int i = 0; i < GameArchiveCount; ++i) {
      const TGameArchive& archive = (*game)->Archive(i);
      ASSERT_TRUE(archive.Find(SmallInstallEntryName(i)).has_value());
      EXPECT_EQ(archive.Read(*archive.Find(SmallInstallEntryName(i))).size(), SmallInstallEntryData(i).size());
      EXPECT_TRUE(archive.Find("first.xpf").has_value());
    }
    // The archives' entries are read, never mapped; the item file's and the
    // executable's mappings went with the opening.
    EXPECT_TRUE(MappedFilesUnder(dir.Path()).empty());
  }
  // The model gone, every file is let go.
  EXPECT_TRUE(OpenFilesUnder(dir.Path()).empty());
  EXPECT_TRUE(MappedFilesUnder(dir.Path()).empty());

  const auto after = Snapshot(dir.Path());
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
