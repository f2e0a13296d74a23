// SPDX-License-Identifier: GPL-3.0-or-later
// The viewer and zarntool only ever read the game's install: run on an
// install whose folders and files are read-only (and owned by another user
// when the test runs as root, whom mode bits do not stop), they leave every
// byte, every modification time and the folder listing as they were.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "e2e/ProgramRun.h"
#include "support/TempDir.h"
#include "tools/demo/DemoInstall.h"

// Named, not anonymous: the suite's files share one unity build.
namespace read_only_install_e2e {

namespace fs = std::filesystem;

constexpr uid_t NobodyId = 65534;
constexpr fs::perms ReadOnlyFolder = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                     fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
constexpr fs::perms ReadOnlyFile = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;

struct TFileState {
  std::vector<char> Bytes;
  struct timespec Modified {};
  mode_t Mode = 0;
  bool operator==(const TFileState& Other) const {
    return Bytes == Other.Bytes && Modified.tv_sec == Other.Modified.tv_sec &&
           Modified.tv_nsec == Other.Modified.tv_nsec && Mode == Other.Mode;
  }
};

// Every entry under the folder, the folder itself included, by relative path.
std::map<std::string, TFileState> Snapshot(const fs::path& Root) {
  std::map<std::string, TFileState> state;
  auto add = [&](const fs::path& Path) {
    struct stat info {};
    EXPECT_EQ(::lstat(Path.c_str(), &info), 0) << Path;
    TFileState& entry = state[fs::relative(Path, Root).string()];
    entry.Modified = info.st_mtim;
    entry.Mode = info.st_mode;
    if (S_ISREG(info.st_mode)) {
      std::ifstream in(Path, std::ios::binary);
      entry.Bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
  };
  add(Root);
  for (const auto& item : fs::recursive_directory_iterator(Root)) add(item.path());
  return state;
}

void MakeReadOnly(const fs::path& Root) {
  const bool rootUser = ::geteuid() == 0;
  std::vector<fs::path> paths{Root};
  for (const auto& item : fs::recursive_directory_iterator(Root)) paths.push_back(item.path());
  // Deepest first, so that a folder is closed only after what is inside it.
  for (auto it = paths.rbegin(); it != paths.rend(); ++it) {
    if (rootUser) {
      ASSERT_EQ(::lchown(it->c_str(), NobodyId, NobodyId), 0) << *it;
    }
    fs::permissions(*it, fs::is_directory(*it) ? ReadOnlyFolder : ReadOnlyFile);
  }
}

TEST(ReadOnlyInstallTest, TheViewerAndToolChangeAndCreateNothingInTheInstall) {
  TTempDir temp;
  const fs::path game = fs::path(temp.Path()) / "game";
  // Its own install, not the fixture's: this one is made read-only.
  WriteDemoInstall(game.string());
  MakeReadOnly(game);
  const auto before = Snapshot(game);
  ASSERT_GT(before.size(), 13u) << "the install holds the archives, the item file and the executable";

  // A walk over every class and category of a few units, dumps and a picture
  // written elsewhere: everything the batch mode reads, nothing it may write.
  const fs::path out = fs::path(temp.Path()) / "out";
  fs::create_directories(out);
  std::string actions;
  for (const char* unitClass : {"SpdBtnUnitsINF", "SpdBtnUnitsMOB", "SpdBtnUnitsAVI", "SpdBtnUnitsSPE"}) {
    actions += std::string(actions.empty() ? "" : ",") + "click:" + unitClass + ",pick:1";
    for (const char* category : {"SpdBtnEngine", "SpdBtnPower", "SpdBtnComputer", "SpdBtnWeapon", "SpdBtnArmor",
                                 "SpdBtnSensor", "SpdBtnMisc"})
      actions += std::string(",click:") + category;
    actions += ",dump:" + (out / (std::string(unitClass) + ".json")).string();
  }
  const TProgramResult run = RunProgramAndWait(
      ZARN_BINARY,
      {"--game-dir", game.string(), "--do", actions, "--screenshot", (out / "window.png").string()});
  ASSERT_EQ(run.ExitStatus, 0) << run.Err;
  EXPECT_EQ(run.Err, "");
  EXPECT_TRUE(fs::exists(out / "window.png")) << "the run did reach its end";

#ifdef ZARN_TOOL
  // Every zarntool command once, its files written elsewhere: the reading ones
  // on the install, extract and sprite into the output folder, diff against
  // the install itself.
  const std::string gameDir = game.string();
  const std::vector<std::vector<std::string>> commands = {
      {"info"},
      {"--format", "json", "items"},
      {"--format", "csv", "units"},
      {"mounts", "#0"},
      {"commands"},
      {"diff", gameDir},
      {"archive", "list", "ruk.dat"},
      {"archive", "extract", "ruk.dat", "-o", (out / "ruk").string()},
      {"sprite", "ruk.dat", "nsp-btn.xpf", "-o", (out / "buttons.png").string()},
  };
  for (const auto& command : commands) {
    std::vector<std::string> args = {"--game-dir", gameDir};
    args.insert(args.end(), command.begin(), command.end());
    const TProgramResult tool = RunProgramAndWait(ZARN_TOOL, args);
    EXPECT_EQ(tool.ExitStatus, 0) << command.front() << ": " << tool.Err;
  }
  EXPECT_FALSE(fs::is_empty(out / "ruk")) << "extract did write the entries elsewhere";
  EXPECT_TRUE(fs::exists(out / "buttons.png"));
#endif

  const auto after = Snapshot(game);
  for (const auto& [name, state] : before) {
    const auto found = after.find(name);
    ASSERT_NE(found, after.end()) << name << " is gone";
    EXPECT_TRUE(found->second == state) << name << " changed";
  }
  for (const auto& [name, state] : after) EXPECT_TRUE(before.count(name) == 1) << name << " was created";
}

}  // namespace read_only_install_e2e
