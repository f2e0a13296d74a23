// SPDX-License-Identifier: GPL-3.0-or-later
// The game installed in a folder whose name is not ASCII, found each way the
// viewer finds a game: the Wine prefix's registry, the settings file in UTF-8
// or in code page 932, and the command line. Every run must open the game and
// show what the same game shows from a plain folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "e2e/ProgramRun.h"
#include "e2e/WinePrefix.h"
#include "platform/win/CodePage932.h"
#include "support/Json.h"
#include "support/TempDir.h"
#include "tools/demo/DemoInstall.h"

// Named, not anonymous: the suite's files share one unity build.
namespace japanese_folder_e2e {

namespace fs = std::filesystem;

const std::string Viewer = ZARN_BINARY;
constexpr const char* GameKey = "Software\\Orvane\\Zarn";
constexpr const char* MessageNoArchives = "Zarnのデータファイルが見つかりません。";

// ソ (0x83 0x5C) and 表 (0x95 0x5C) end in a backslash byte in code page 932;
// ム is followed by a digit, which Wine's escape must not swallow.
const std::string JapaneseFolder = "ゲーム2/ソフト表";
// – and é have no code-page-932 form at all.
const std::string AccentedFolder = "Zarn – été";
// ぁ ends in 0x81 in UTF-8, a code-page-932 lead byte: a delimiter after it is
// still one, not the second half of a character.
const std::string LeadByteEndFolder = "Zarnぁ";

enum class TSource { Registry, RegistryWithDelimiter, IniUtf8, IniUtf8Linux, IniCp932, IniCp932WithDelimiter, Option, OptionWithDelimiter };

struct TRun {
  int ExitStatus = -1;
  std::string Err;
  TJson Dump;
};

std::string WindowsForm(const std::string& Folder) {
  std::string text = "C:\\" + Folder;
  for (char& c : text)
    if (c == '/') c = '\\';
  return text;
}

// A fresh prefix with the demo install written into drive C under `Folder`,
// a home and a configuration folder of its own, and no settings file.
class TInstall {
 public:
  explicit TInstall(const std::string& Folder) : folder_(Folder) {
    WriteDemoInstall(GameDir());
    generated_ = true;
  }
  bool Generated() const { return generated_; }
  std::string GameDir() const { return prefix_.DriveC() + "/" + folder_; }

  // One run of the viewer that finds the game through `Source`; the dump
  // is read from standard output.
  TRun Run(TSource Source, const std::vector<std::string>& ExtraArgs = {"--dump-state", "-"}) const {
    fs::remove(fs::path(prefix_.Path()) / "system.reg");
    fs::remove_all(configHome_.File("ZarnV2Item"));
    std::vector<std::string> args;
    switch (Source) {
      case TSource::Registry:
        prefix_.WriteSystemReg(GameKey, "Path", WineRegistryString(WindowsForm(folder_)));
        break;
      case TSource::RegistryWithDelimiter:
        prefix_.WriteSystemReg(GameKey, "Path", WineRegistryString(WindowsForm(folder_) + "\\"));
        break;
      case TSource::IniUtf8: WriteSettings(WindowsForm(folder_)); break;
      case TSource::IniUtf8Linux: WriteSettings(GameDir()); break;
      case TSource::IniCp932: WriteSettings(Utf8ToCp932(WindowsForm(folder_))); break;
      case TSource::IniCp932WithDelimiter: WriteSettings(Utf8ToCp932(WindowsForm(folder_) + "\\")); break;
      case TSource::Option: args = {"--game-dir", GameDir()}; break;
      case TSource::OptionWithDelimiter: args = {"--game-dir", GameDir() + "/"}; break;
    }
    args.insert(args.end(), ExtraArgs.begin(), ExtraArgs.end());
    const TProgramResult result = RunProgramAndWait(Viewer, args, Environment());
    return {result.ExitStatus, result.Err, result.ExitStatus == 0 && !result.Out.empty() ? ParseJson(result.Out) : TJson()};
  }

  TProgramResult Locate(TSource Source) const {
    Run(Source, {"--dump-state", "/dev/null"});  // leaves the source in place
    std::vector<std::string> args = {"--locate"};
    if (Source == TSource::Option) args.insert(args.begin(), {"--game-dir", GameDir()});
    return RunProgramAndWait(Viewer, args, Environment());
  }

  const std::string& Folder() const { return folder_; }
  std::string SettingsFile() const { return configHome_.File("ZarnV2Item/ZarnV2.ini"); }

 private:
  void WriteSettings(const std::string& ZarnDir) const {
    fs::create_directories(configHome_.File("ZarnV2Item"));
    std::ofstream(SettingsFile(), std::ios::binary) << "[Path]\r\nZarnDir=" << ZarnDir << "\r\n";
  }
  std::vector<TEnvChange> Environment() const {
    return {{"QT_QPA_PLATFORM", std::string("offscreen")},
            {"WINEPREFIX", prefix_.Path()},
            {"HOME", home_.Path()},
            {"XDG_CONFIG_HOME", configHome_.Path()}};
  }

  std::string folder_;
  TWinePrefix prefix_;
  TTempDir home_, configHome_;
  bool generated_ = false;
};

// The same demo install from a folder with a plain name: what every run must show.
const TRun& Reference() {
  static const TRun reference = [] {
    const TInstall plain("Games/Zarn");
    return plain.Generated() ? plain.Run(TSource::Option) : TRun{};
  }();
  return reference;
}

class JapaneseFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(fs::exists(fs::path(Viewer).parent_path() / "ZarnV2.ini")) << "a settings file beside the viewer would win";
    ASSERT_EQ(Reference().ExitStatus, 0) << Reference().Err;
    // The reference itself shows a picture and a table with items.
    ASSERT_GT(Reference().Dump.at("grid").at("row_count").get<int>(), 1);
    ASSERT_FALSE(Reference().Dump.at("picture").at("rgb_sha256").get<std::string>().empty());
  }
};

TEST_F(JapaneseFolderTest, EveryWayToTheFolderOpensTheGame) {
  const TInstall japanese(JapaneseFolder), accented(AccentedFolder), leadByteEnd(LeadByteEndFolder);
  ASSERT_TRUE(japanese.Generated());
  ASSERT_TRUE(accented.Generated());
  ASSERT_TRUE(leadByteEnd.Generated());
  const struct {
    const TInstall& install;
    TSource source;
    const char* what;
  } cases[] = {
      {japanese, TSource::Registry, "registry"},
      {japanese, TSource::RegistryWithDelimiter, "registry, delimiter after 表"},
      {japanese, TSource::IniUtf8, "UTF-8 settings, drive form"},
      {japanese, TSource::IniUtf8Linux, "UTF-8 settings, Linux form"},
      {japanese, TSource::IniCp932, "code-page-932 settings ending in 0x5C"},
      {japanese, TSource::IniCp932WithDelimiter, "code-page-932 settings, delimiter after 表"},
      {japanese, TSource::Option, "--game-dir"},
      {japanese, TSource::OptionWithDelimiter, "--game-dir with a delimiter"},
      {accented, TSource::Registry, "registry"},
      {accented, TSource::IniUtf8, "UTF-8 settings, drive form"},
      {accented, TSource::IniUtf8Linux, "UTF-8 settings, Linux form"},
      {accented, TSource::Option, "--game-dir"},
      {leadByteEnd, TSource::OptionWithDelimiter, "--game-dir with a delimiter"},
      {leadByteEnd, TSource::RegistryWithDelimiter, "registry with a delimiter"},
      {leadByteEnd, TSource::IniCp932, "code-page-932 settings"},
  };
  const TJson& expectedPicture = Reference().Dump.at("picture");
  const TJson& expectedGrid = Reference().Dump.at("grid");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.install.Folder() + ": " + c.what);
    const TRun run = c.install.Run(c.source);
    EXPECT_EQ(run.ExitStatus, 0) << run.Err;
    if (run.ExitStatus != 0) continue;  // no dump to look at; the other cases still run
    EXPECT_TRUE(run.Err.empty()) << run.Err;
    EXPECT_EQ(run.Dump.at("game_dir").get<std::string>(), c.install.GameDir() + "/");
    EXPECT_EQ(run.Dump.at("picture"), expectedPicture);
    EXPECT_EQ(run.Dump.at("grid").at("cells"), expectedGrid.at("cells"));
  }
}

// What a script learns before it opens anything: the folder in UTF-8 and the
// source, also when the folder holds no game.
TEST_F(JapaneseFolderTest, LocateNamesTheFolderAndHowItWasFound) {
  const TInstall japanese(JapaneseFolder);
  ASSERT_TRUE(japanese.Generated());
  const struct {
    TSource source;
    std::string foundBy;
  } cases[] = {
      {TSource::Registry, "registry HKLM\\SOFTWARE\\Orvane\\Zarn"},
      {TSource::IniCp932, "settings " + japanese.SettingsFile()},
      {TSource::Option, "option"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.foundBy);
    const TProgramResult result = japanese.Locate(c.source);
    EXPECT_EQ(result.ExitStatus, 0) << result.Err;
    EXPECT_EQ(result.Out, "game_dir: " + japanese.GameDir() + "/\nfound_by: " + c.foundBy + "\n");
  }
}

// A folder that is there but holds no game: found, then refused with the
// viewer's own message.
TEST_F(JapaneseFolderTest, FoundButNotAGame) {
  const TInstall japanese(JapaneseFolder);
  ASSERT_TRUE(japanese.Generated());
  fs::remove(japanese.GameDir() + "/qel.dat");
  const TRun run = japanese.Run(TSource::Registry);
  EXPECT_EQ(run.ExitStatus, 1);
  // The specified message, after one English line that names the folder and what to try.
  const std::vector<std::string> lines = SplitLines(run.Err);
  ASSERT_EQ(lines.size(), 2u) << run.Err;
  EXPECT_NE(lines[0].find(japanese.GameDir()), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("--game-dir"), std::string::npos) << lines[0];
  EXPECT_EQ(lines[1], MessageNoArchives);
  const TProgramResult located = japanese.Locate(TSource::Registry);
  EXPECT_EQ(located.ExitStatus, 0) << located.Err;
  EXPECT_EQ(SplitLines(located.Out).front(), "game_dir: " + japanese.GameDir() + "/");
}

// Nothing anywhere: one line that names every place looked at, and status 1.
TEST(Locate, SaysWhereItLookedWhenNothingIsFound) {
  const TTempDir prefix, configHome;
  const std::vector<TEnvChange> env = {{"WINEPREFIX", prefix.Path()}, {"XDG_CONFIG_HOME", configHome.Path()}};
  const TProgramResult result = RunProgramAndWait(Viewer, {"--locate"}, env);
  EXPECT_EQ(result.ExitStatus, 1);
  EXPECT_TRUE(result.Out.empty()) << result.Out;
  const std::vector<std::string> lines = SplitLines(result.Err);
  ASSERT_EQ(lines.size(), 1u) << result.Err;
  for (const std::string& place : {(fs::path(Viewer).parent_path() / "ZarnV2.ini").string(),
                                   configHome.File("ZarnV2Item/ZarnV2.ini"), prefix.Path()})
    EXPECT_NE(lines[0].find(place), std::string::npos) << place;
}

}  // namespace japanese_folder_e2e
