// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <optional>

#include "data/CommonPGM.h"
#include "platform/win/ModulePath.h"
#include "platform/win/Registry.h"
#include "support/EnvironmentOverride.h"
#include "support/TempDir.h"

namespace {

// Checks how the game folder is found from a command option, settings files and a Wine registry,
// and in which form it comes back. The fixture builds a throwaway Wine prefix with drives C and E
// and points WINEPREFIX at it. Prepare then writes one case's settings file and registry hive, and
// must run before the lookup that reads them. Expected folders use {C} and {E}, which Expand turns
// into the real directories of that run. The environment is shared by the whole process, so tests
// put back what they change.
constexpr const char* GameKeyLine = "[Software\\\\Orvane\\\\Zarn] 1700000000";
// The hive text doubles each backslash and the C++ literal doubles it again, so four here stand
// for one in the key's name.
constexpr const char* AppPathsKeyLine = "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\App Paths\\\\ZarnJP.exe] 1700000000";

// Follows links, so that expected folders compare by their real location even if the temporary
// directory is itself reached through a link. A path that cannot be resolved gives empty text.
std::string RealPath(const std::string& Path) {
  char resolved[PATH_MAX];
  return ::realpath(Path.c_str(), resolved) != nullptr ? resolved : "";
}

void ReplaceAll(std::string& Text, const std::string& From, const std::string& To) {
  // The search resumes behind the inserted text, so a To that contains From is not replaced again.
  // From must not be empty, or the loop would never end.
  for (std::size_t at = Text.find(From); at != std::string::npos; at = Text.find(From, at + To.size())) Text.replace(at, From.size(), To);
}

struct TLocatorCase {
  const char* description;
  std::optional<std::string> ini;        // nullopt: no settings file
  std::optional<std::string> gameValue;  // a value line under the game's key; nullopt: no key
  std::optional<std::string> appValue;   // the same under App Paths
  std::optional<std::string> expected;   // {C} and {E} stand for the prefix's drives; nullopt: the registry error
};

// A Wine prefix with drives C and E, and WINEPREFIX pointing at it for the test.
class LocatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* saved = std::getenv("WINEPREFIX");
    // Copied into a string before setenv runs, since the pointer from getenv may not survive a
    // change to the environment.
    savedPrefix_ = saved ? std::optional<std::string>(saved) : std::nullopt;
    ::setenv("WINEPREFIX", prefix.Path().c_str(), 1);
    ::mkdir((prefix / "drive_c").c_str(), 0755);
    ::mkdir((prefix / "dosdevices").c_str(), 0755);
    ::symlink("../drive_c", (prefix / "dosdevices/c:").c_str());
    ::symlink(other.Path().c_str(), (prefix / "dosdevices/e:").c_str());
  }
  void TearDown() override {
    // No saved value means the variable was not set at all, which differs from being set to empty,
    // so it is removed again.
    if (savedPrefix_) {
      ::setenv("WINEPREFIX", savedPrefix_->c_str(), 1);
    } else {
      ::unsetenv("WINEPREFIX");
    }
  }

  // Starts each case from nothing: the old settings file is deleted and the hive is truncated, so
  // no value leaks from one row into the next. An absent registry value leaves out its whole key,
  // not just the line.
  void Prepare(const TLocatorCase& C) {
    std::filesystem::remove(IniPath());
    if (C.ini) std::ofstream(IniPath(), std::ios::binary) << *C.ini;
    std::string hive = "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=win32\n\n";
    if (C.gameValue) hive += std::string(GameKeyLine) + "\n#time=1d9\n" + *C.gameValue + "\n\n";
    // The key also gets a default value naming the executable, so the lookup has to pick its value
    // by name and not take the first one.
    if (C.appValue) hive += std::string(AppPathsKeyLine) + "\n@=\"C:\\\\Zarn\\\\ZarnJP.exe\"\n" + *C.appValue + "\n\n";
    std::ofstream(prefix / "system.reg", std::ios::binary | std::ios::trunc) << hive;
  }

  std::string Expand(std::string Text) const {
    ReplaceAll(Text, "{C}", RealPath(prefix / "drive_c"));
    ReplaceAll(Text, "{E}", RealPath(other.Path()));
    return Text;
  }

  std::string IniPath() const { return settings / "ZarnV2.ini"; }

  // The prefix holds drive C and the hive, other is the target of drive E, and settings holds the
  // file beside the program. With separate directories, an answer from the wrong drive cannot
  // match by accident.
  TTempDir prefix;
  TTempDir other;
  TTempDir settings;

 private:
  std::optional<std::string> savedPrefix_;
};

TEST_F(LocatorTest, SourcesInOrder) {
  // A raw string, so the doubled backslash goes into the hive as it stands and reads back as the
  // single one in C:\FromRegistry.
  const std::string both = R"("path"="C:\\FromRegistry")";
  // An empty or missing value passes the search on, but a value of the wrong type ends it with an
  // error, even when the next source is good; a folder from the settings file is used before that
  // matters. The encoding rows guard the final delimiter. In code page 932 ソ is 83 5C, whose
  // second byte looks like a backslash. In UTF-8 ぁ is E3 81 81, and a walk in double-byte steps
  // would pair the last 81 with the slash after it and add a second slash.
  const TLocatorCase cases[] = {
      {"settings win over both registry values", "[Path]\nZarnDir=C:\\Games\\Test\n", both, R"("path"="E:\\App")", "{C}/Games/Test/"},
      {"no second delimiter", "[Path]\nZarnDir=C:\\Games\\Test\\\n", both, std::nullopt, "{C}/Games/Test/"},
      {"settings in Linux form", "[path]\nzarndir = \"/srv/zarn\"\n", both, std::nullopt, "/srv/zarn/"},
      {"settings win even over a bad registry value", "[Path]\nZarnDir=C:\\G\n", R"("path"=dword:00000001)", std::nullopt, "{C}/G/"},
      {"empty setting falls through", "[Path]\nZarnDir=\n", R"("path"="C:\\Reg1")", R"("path"="E:\\Reg2")", "{C}/Reg1/"},
      {"setting in another section falls through", "[Other]\nZarnDir=C:\\Wrong\n", R"("path"="C:\\Reg1")", std::nullopt, "{C}/Reg1/"},
      {"value 1 missing, value 2 set", std::nullopt, std::nullopt, R"("path"="E:\\Game")", "{E}/Game/"},
      {"value 1 key without the value", std::nullopt, R"("other"="C:\\X")", R"("Path"="E:\\Game")", "{E}/Game/"},
      {"value 1 empty falls through", std::nullopt, R"("path"="")", R"("path"="E:\\Game")", "{E}/Game/"},
      {"value 1 registered as Path", std::nullopt, R"("Path"="C:\\Cased")", R"("path"="E:\\Game")", "{C}/Cased/"},
      {"expandable string is not expanded", std::nullopt, R"("path"=str(2):"%ProgramFiles%\\Game")", std::nullopt,
       "%ProgramFiles%\\Game/"},
      {"expandable drive path", std::nullopt, R"("path"=str(2):"C:\\%Zarn%")", std::nullopt, "{C}/%Zarn%/"},
      {"drive root keeps its one delimiter", std::nullopt, R"("path"="E:\\")", std::nullopt, "{E}/"},
      // Code page 932 in the settings file, UTF-16 in the registry: both reach
      // the file system as its UTF-8 names, one delimiter after the last character.
      {"double-byte end with 0x5C (settings)", "[Path]\nZarnDir=C:\\Games\\\x83\x5C\n", std::nullopt, std::nullopt,
       "{C}/Games/ソ/"},
      {"double-byte end with 0x5C (registry)", std::nullopt, R"("path"="C:\\Games\\\x30bd")", std::nullopt,
       "{C}/Games/ソ/"},
      {"code page 932 folder and delimiter", "[Path]\nZarnDir=C:\\\x83\x51\x81\x5B\x83\x80" "2\\\x83\x5C\x83\x74\x83\x67\x95\x5C\\\n",
       std::nullopt, std::nullopt, "{C}/ゲーム2/ソフト表/"},
      {"UTF-8 settings, drive form", "[Path]\nZarnDir=C:\\ゲーム2\\ソフト表\n", both, std::nullopt, "{C}/ゲーム2/ソフト表/"},
      {"UTF-8 settings, Linux form", "\xEF\xBB\xBF[Path]\nZarnDir=/srv/Zarn – été\n", both, std::nullopt, "/srv/Zarn – été/"},
      {"UTF-8 settings ending in a lead-byte value", "[Path]\nZarnDir=/srv/ぁ/\n", both, std::nullopt, "/srv/ぁ/"},
      {"registry outside code page 932", std::nullopt, R"("path"="C:\\Zarn \x2013 \xe9t\xe9")", std::nullopt,
       "{C}/Zarn – été/"},
      {"registry with a delimiter after 表", std::nullopt, R"("path"="E:\\\x30b2\x30fc\x30e02\\\x30bd\x30d5\x30c8\x8868\\")",
       std::nullopt, "{E}/ゲーム2/ソフト表/"},
      {"nothing anywhere", std::nullopt, std::nullopt, std::nullopt, ""},
      {"keys without values", "[Path]\n", R"("x"="1")", R"("y"="2")", ""},
      {"value 1 a number", std::nullopt, R"("path"=dword:00000001)", R"("path"="E:\\Game")", std::nullopt},
      {"value 1 binary", std::nullopt, R"("path"=hex:43,3a,00)", R"("path"="E:\\Game")", std::nullopt},
      {"value 2 a number", std::nullopt, std::nullopt, R"("path"=dword:00000002)", std::nullopt},
  };
  for (const TLocatorCase& c : cases) {
    Prepare(c);
    const TReadResult<TGameDirLocation> found = GetGameDir("", {IniPath()});
    if (c.expected) {
      // Fatal, because the next line dereferences the result.
      ASSERT_TRUE(found.Ok()) << c.description;
      EXPECT_EQ(found->Dir, Expand(*c.expected)) << c.description;
    } else {
      ASSERT_FALSE(found.Ok()) << c.description;
      EXPECT_EQ(found.Error().Kind, TErrorKind::RegistryValue) << c.description;
      EXPECT_EQ(found.Error().Detail, "Invalid data type for 'path'") << c.description;
    }
  }
}

TEST_F(LocatorTest, NoHiveAtAll) {
  Prepare({"", std::nullopt, std::nullopt, std::nullopt, ""});
  // Prepare has just written a hive without keys; deleting it tests the missing file itself, which
  // counts as nothing found and not as an error.
  std::filesystem::remove(prefix / "system.reg");
  const TReadResult<TGameDirLocation> found = GetGameDir("", {IniPath()});
  ASSERT_TRUE(found.Ok());
  EXPECT_EQ(found->Dir, "");
  EXPECT_EQ(found->FoundBy, TGameDirSource::None);
}

// Loading overwrites the field only when the file gives a non-empty value, so the text set
// beforehand shows whether a call left it alone. The path also stays in its drive form here,
// whereas GetGameDir turns it into a Linux folder.
TEST_F(LocatorTest, SettingInfoKeepsTheTextAsWritten) {
  TSettingInfo info;
  info.InstallDir = "kept";
  LoadSettingInfo(info, IniPath());  // no file: unchanged
  EXPECT_EQ(info.InstallDir, "kept");
  std::ofstream(IniPath(), std::ios::binary) << "[Path]\nZarnDir=\n";
  LoadSettingInfo(info, IniPath());  // empty value: unchanged
  EXPECT_EQ(info.InstallDir, "kept");
  std::ofstream(IniPath(), std::ios::binary | std::ios::trunc) << "[Path]\nZarnDir=C:\\Games\\Test\n";
  LoadSettingInfo(info, IniPath());
  EXPECT_EQ(info.InstallDir, "C:\\Games\\Test");
  ClearSettingInfo(info);
  EXPECT_EQ(info.InstallDir, "");
}

// A leading "~/" is the home folder, as a shell reads it, for the game
// folder and the overlay alike; "~user/" and a "~" further in stay as written.
TEST_F(LocatorTest, SettingsReadALeadingTildeAsTheHomeFolder) {
  const TTempDir home;
  // Points HOME at an empty temporary folder, so the expected paths do not depend on who runs the
  // test.
  const TEnvironmentOverride homeVariable("HOME", home.Path());
  const struct {
    const char* Value;
    // The game folder always ends in one delimiter, while the names path is returned without one
    // being added: "~other/Zarn" gives "~other/Zarn/" here but "~other/Zarn" below.
    std::string Dir;          // what ZarnDir= gives
    std::string Names;        // what names= gives
  } cases[] = {
      {"~/Games/Zarn", home / "Games/Zarn/", home / "Games/Zarn"},
      {"~/", home.Path() + "/", home.Path() + "/"},
      {"~other/Zarn", "~other/Zarn/", "~other/Zarn"},
      {"/srv/~/Zarn", "/srv/~/Zarn/", "/srv/~/Zarn"},
      {"./~/Zarn", "./~/Zarn/", "./~/Zarn"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Value);
    // Both settings go into one file, so each row tries the same text in either role.
    Prepare({c.Value, "[Path]\nZarnDir=" + std::string(c.Value) + "\nnames=" + c.Value + "\n", std::nullopt,
             std::nullopt, ""});
    EXPECT_EQ(GetGameDir("", {IniPath()})->Dir, c.Dir);
    EXPECT_EQ(LoadNamesSetting(IniPath()), c.Names);
  }
  Prepare({"no names", "[Path]\nZarnDir=/srv/zarn\nnames=\n", std::nullopt, std::nullopt, ""});
  // An empty value and a missing file give the same answer, so callers cannot tell the two apart.
  EXPECT_EQ(LoadNamesSetting(IniPath()), std::nullopt);
  EXPECT_EQ(LoadNamesSetting(settings / "none.ini"), std::nullopt);
}

// The settings file beside the program first, then the user's, then the
// registry; the answer says which one gave the folder.
TEST_F(LocatorTest, SaysWhichSourceGaveTheFolder) {
  const TTempDir userConfig;
  const std::string userIni = userConfig / "ZarnV2.ini";
  const std::string registryValue = R"("path"="C:\\FromRegistry")";
  struct TSourceCase {
    const char* description;
    std::string option;
    // Empty text writes a file whose ZarnDir is blank, while nullopt writes no file; the search
    // has to move on in both cases.
    std::optional<std::string> besideProgram, user;  // ZarnDir values; nullopt: no file
    std::string expectedDir;
    TGameDirSource expectedSource;
    // The settings file's path or the registry key that answered; empty when the option did.
    std::string expectedWhere;
  } cases[] = {
      {"the option wins over all", "/opt/zarn", "C:\\A", "C:\\B", "/opt/zarn/", TGameDirSource::Option, ""},
      {"the option keeps its delimiter", "/opt/ぁ/", std::nullopt, std::nullopt, "/opt/ぁ/", TGameDirSource::Option, ""},
      {"beside the program first", "", "C:\\A", "C:\\B", "{C}/A/", TGameDirSource::SettingsFile, IniPath()},
      {"then the user's", "", std::nullopt, "C:\\B", "{C}/B/", TGameDirSource::SettingsFile, userIni},
      {"an empty value beside the program", "", "", "C:\\B", "{C}/B/", TGameDirSource::SettingsFile, userIni},
      {"then the registry", "", "", std::nullopt, "{C}/FromRegistry/", TGameDirSource::Registry,
       "HKLM\\SOFTWARE\\Orvane\\Zarn"},
  };
  for (const TSourceCase& c : cases) {
    // The registry value is present in every row, so a row that expects an earlier source also
    // proves that it beats the registry.
    Prepare({c.description, std::nullopt, registryValue, std::nullopt, ""});
    // Prepare knows only the file beside the program, so the user's file from the row before has
    // to be removed here.
    std::filesystem::remove(userIni);
    if (c.besideProgram) std::ofstream(IniPath(), std::ios::binary) << "[Path]\nZarnDir=" << *c.besideProgram << "\n";
    if (c.user) std::ofstream(userIni, std::ios::binary) << "[Path]\nZarnDir=" << *c.user << "\n";
    // The order of the list is the order of preference: the program's own file, then the user's.
    const TGameDirLocation location = *GetGameDir(c.option, {IniPath(), userIni});
    EXPECT_EQ(location.Dir, Expand(c.expectedDir)) << c.description;
    EXPECT_EQ(location.FoundBy, c.expectedSource) << c.description;
    EXPECT_EQ(location.Where, c.expectedWhere) << c.description;
  }
  // Clears the program's file and the registry keys but not the user's file. The last row above
  // leaves none behind, and this check relies on that.
  Prepare({"nothing", std::nullopt, std::nullopt, std::nullopt, ""});
  const TGameDirLocation none = *GetGameDir("", {IniPath(), userIni});
  EXPECT_EQ(none.Dir, "");
  EXPECT_EQ(none.FoundBy, TGameDirSource::None);
}

// The program's own list: beside the executable, then ZarnV2Item/ZarnV2.ini
// under $XDG_CONFIG_HOME or ~/.config.
TEST(LocatorSettingsFiles, BesideTheProgramThenTheUsersConfiguration) {
  const TTempDir home;
  const std::string beside = GetModuleDirectory() + "/ZarnV2.ini";
  const struct {
    std::optional<std::string> configHome;
    std::string expectedUserFile;
  } cases[] = {
      {home / "cfg", home / "cfg/ZarnV2Item/ZarnV2.ini"},
      {std::nullopt, home / ".config/ZarnV2Item/ZarnV2.ini"},
  };
  // Set for both rows, so the fallback to .config resolves inside the temporary folder and not in
  // the real home.
  TEnvironmentOverride homeOverride("HOME", home.Path());
  for (const auto& c : cases) {
    // Lives for one pass of the loop, so the second row starts without the first row's value and
    // has to fall back to HOME.
    TEnvironmentOverride configOverride("XDG_CONFIG_HOME", c.configHome);
    // Compares the whole list, so order and length count too. Neither user file has been created,
    // so the names must be listed whether or not the files exist.
    EXPECT_EQ(SettingsFileNames(), (std::vector<std::string>{beside, c.expectedUserFile}));
  }
}

}  // namespace
