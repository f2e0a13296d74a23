// SPDX-License-Identifier: GPL-3.0-or-later
// The locator on Windows, where the settings file and both registry values are
// read through the real calls and paths keep their drive-letter form.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "data/CommonPGM.h"
#include "platform/win/Registry.h"
#include "support/TempDir.h"
#include "tools/writers/RegistryWriter.h"

namespace {

// Runs GetGameDir against a table of settings texts and registry values and checks which source
// wins. The settings file comes first, then the game's key, then the App Paths key. A missing or
// empty source passes the search on, while a value of the wrong type is an error unless the
// settings have already answered. The cases share one writer and one directory, so each round
// clears both before it sets up its own sources.
constexpr const char* GameKey = "SOFTWARE\\Orvane\\Zarn";
constexpr const char* AppPathsKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\ZarnJP.exe";
constexpr const char* PathValue = "path";

struct TRegistryValue {
  std::uint32_t type;
  // The value's raw bytes, not always text. The number cases give a length of 4, as a plain
  // literal would end at its first zero byte.
  std::string data;
};

struct TLocatorCase {
  const char* description;
  std::optional<std::string> ini;             // nullopt: no settings file
  std::optional<TRegistryValue> gameValue;    // nullopt: no key
  std::optional<TRegistryValue> appValue;
  // An empty string is a success that found no directory, which is not the same as nullopt.
  std::optional<std::string> expected;        // nullopt: the registry error
};

bool KeyExists(const char* Key) {
  TRegistry registry;
  return registry.OpenKeyReadOnly(Key);
}

class LocatorTest : public ::testing::Test {
 protected:
  // A skip here also keeps the test body from running, so no value is written on such a machine.
  void SetUp() override {
    // The writer removes the keys it made: never run where the game is installed.
    if (KeyExists(GameKey) || KeyExists(AppPathsKey)) GTEST_SKIP() << "this machine has the game's own registry keys";
  }

  std::string IniPath() const { return settings / "ZarnV2.ini"; }

  TTempDir settings;
  TRegistryWriter writer{""};
};

TEST_F(LocatorTest, SourcesInOrder) {
  // Always the value that must lose: wherever it is used, a source ahead of it has an answer.
  const TRegistryValue both{REG_SZ, "C:\\FromRegistry"};
  const TLocatorCase cases[] = {
      {"settings win over both registry values", "[Path]\nZarnDir=C:\\Games\\Test\n", both, TRegistryValue{REG_SZ, "E:\\App"},
       "C:\\Games\\Test\\"},
      {"no second backslash", "[Path]\nZarnDir=C:\\Games\\Test\\\n", both, std::nullopt, "C:\\Games\\Test\\"},
      {"empty setting falls through", "[Path]\nZarnDir=\n", TRegistryValue{REG_SZ, "C:\\Reg1"}, both, "C:\\Reg1\\"},
      {"setting in another section falls through", "[Other]\nZarnDir=C:\\Wrong\n", TRegistryValue{REG_SZ, "C:\\Reg1"},
       std::nullopt, "C:\\Reg1\\"},
      {"value 1 missing, value 2 set", std::nullopt, std::nullopt, TRegistryValue{REG_SZ, "E:\\Game"}, "E:\\Game\\"},
      {"value 1 empty falls through", std::nullopt, TRegistryValue{REG_SZ, ""}, TRegistryValue{REG_SZ, "E:\\Game"},
       "E:\\Game\\"},
      {"expandable string is not expanded", std::nullopt, TRegistryValue{REG_EXPAND_SZ, "%ProgramFiles%\\Game"},
       std::nullopt, "%ProgramFiles%\\Game\\"},
      {"drive root keeps its one backslash", std::nullopt, TRegistryValue{REG_SZ, "D:\\"}, std::nullopt, "D:\\"},
      {"double-byte end with 0x5C (settings)", "[Path]\nZarnDir=C:\\Games\\\x83\x5C\n", std::nullopt, std::nullopt,
       "C:\\Games\\\x83\x5C\\"},
      {"double-byte end with 0x5C (registry)", std::nullopt, TRegistryValue{REG_SZ, "C:\\Games\\\x83\x5C"}, std::nullopt,
       "C:\\Games\\\x83\x5C\\"},
      {"nothing anywhere", std::nullopt, std::nullopt, std::nullopt, ""},
      {"value 1 a number", std::nullopt, TRegistryValue{REG_DWORD, std::string("\x01\x00\x00\x00", 4)},
       TRegistryValue{REG_SZ, "E:\\Game"}, std::nullopt},
      {"settings win even over a bad registry value", "[Path]\nZarnDir=C:\\G\n",
       TRegistryValue{REG_DWORD, std::string("\x01\x00\x00\x00", 4)}, std::nullopt, "C:\\G\\"},
  };
  for (const TLocatorCase& c : cases) {
    writer.Clear();
    std::filesystem::remove(IniPath());
    // Binary mode keeps the line ends as given, where text mode on Windows would write CR LF. The
    // temporary stream closes at the end of the statement, so the file is complete before
    // GetGameDir reads it.
    if (c.ini) std::ofstream(IniPath(), std::ios::binary) << *c.ini;
    if (c.gameValue) writer.SetValue(GameKey, PathValue, c.gameValue->type, c.gameValue->data);
    if (c.appValue) writer.SetValue(AppPathsKey, PathValue, c.appValue->type, c.appValue->data);
    const TReadResult<TGameDirLocation> found = GetGameDir("", {IniPath()});
    if (c.expected) {
      ASSERT_TRUE(found.Ok()) << c.description;
      EXPECT_EQ(found->Dir, *c.expected) << c.description;
    } else {
      ASSERT_FALSE(found.Ok()) << c.description;
      EXPECT_EQ(found.Error().Kind, TErrorKind::RegistryValue) << c.description;
    }
  }
}

}  // namespace
