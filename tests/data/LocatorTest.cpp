#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <optional>

#include "data/CommonPGM.h"
#include "platform/win/Registry.h"
#include "support/TempDir.h"

namespace {

constexpr const char* GameKeyLine = "[Software\\\\Orvane\\\\Zarn] 1700000000";
constexpr const char* AppPathsKeyLine = "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\App Paths\\\\ZarnJP.exe] 1700000000";

std::string RealPath(const std::string& path) {
  char resolved[PATH_MAX];
  return ::realpath(path.c_str(), resolved) != nullptr ? resolved : "";
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) text.replace(at, from.size(), to);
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
    savedPrefix_ = saved ? std::optional<std::string>(saved) : std::nullopt;
    ::setenv("WINEPREFIX", prefix.Path().c_str(), 1);
    ::mkdir((prefix / "drive_c").c_str(), 0755);
    ::mkdir((prefix / "dosdevices").c_str(), 0755);
    ::symlink("../drive_c", (prefix / "dosdevices/c:").c_str());
    ::symlink(other.Path().c_str(), (prefix / "dosdevices/e:").c_str());
  }
  void TearDown() override {
    if (savedPrefix_) {
      ::setenv("WINEPREFIX", savedPrefix_->c_str(), 1);
    } else {
      ::unsetenv("WINEPREFIX");
    }
  }

  void Prepare(const TLocatorCase& c) {
    std::filesystem::remove(IniPath());
    if (c.ini) std::ofstream(IniPath(), std::ios::binary) << *c.ini;
    std::string hive = "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=win32\n\n";
    if (c.gameValue) hive += std::string(GameKeyLine) + "\n#time=1d9\n" + *c.gameValue + "\n\n";
    if (c.appValue) hive += std::string(AppPathsKeyLine) + "\n@=\"C:\\\\Zarn\\\\ZarnJP.exe\"\n" + *c.appValue + "\n\n";
    std::ofstream(prefix / "system.reg", std::ios::binary | std::ios::trunc) << hive;
  }

  std::string Expand(std::string text) const {
    ReplaceAll(text, "{C}", RealPath(prefix / "drive_c"));
    ReplaceAll(text, "{E}", RealPath(other.Path()));
    return text;
  }

  std::string IniPath() const { return settings / "ZarnV2.ini"; }

  TTempDir prefix;
  TTempDir other;
  TTempDir settings;

 private:
  std::optional<std::string> savedPrefix_;
};

TEST_F(LocatorTest, SourcesInOrder) {
  const std::string both = R"("path"="C:\\FromRegistry")";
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
      {"double-byte end with 0x5C (settings)", "[Path]\nZarnDir=C:\\Games\\\x83\x5C\n", std::nullopt, std::nullopt,
       "{C}/Games/\x83\x5C/"},
      {"double-byte end with 0x5C (registry)", std::nullopt, R"("path"="C:\\Games\\\x30bd")", std::nullopt,
       "{C}/Games/\x83\x5C/"},
      {"nothing anywhere", std::nullopt, std::nullopt, std::nullopt, ""},
      {"keys without values", "[Path]\n", R"("x"="1")", R"("y"="2")", ""},
      {"value 1 a number", std::nullopt, R"("path"=dword:00000001)", R"("path"="E:\\Game")", std::nullopt},
      {"value 1 binary", std::nullopt, R"("path"=hex:43,3a,00)", R"("path"="E:\\Game")", std::nullopt},
      {"value 2 a number", std::nullopt, std::nullopt, R"("path"=dword:00000002)", std::nullopt},
  };
  for (const TLocatorCase& c : cases) {
    Prepare(c);
    if (c.expected) {
      EXPECT_EQ(GetGameDir(IniPath()), Expand(*c.expected)) << c.description;
    } else {
      EXPECT_THROW(GetGameDir(IniPath()), ERegistryException) << c.description;
    }
  }
}

TEST_F(LocatorTest, NoHiveAtAll) {
  Prepare({"", std::nullopt, std::nullopt, std::nullopt, ""});
  std::filesystem::remove(prefix / "system.reg");
  EXPECT_EQ(GetGameDir(IniPath()), "");
}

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

}  // namespace
