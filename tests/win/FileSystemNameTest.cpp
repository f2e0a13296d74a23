// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <optional>

#include "platform/win/ConfigDirectory.h"
#include "platform/win/FileSystemName.h"
#include "support/EnvironmentOverride.h"
#include "support/TempDir.h"

namespace {

// Names are joined on the byte '/', whatever characters come before it: the
// code-page-932 rule would take the 0x81 that ends ぁ in UTF-8 for a lead byte
// and the delimiter after it for that character's second half.
TEST(FileSystemName, OneDelimiterAtTheEnd) {
  const struct {
    std::string name;
    std::string expected;
  } cases[] = {
      {"/games/zarn", "/games/zarn/"},
      {"/games/zarn/", "/games/zarn/"},
      {"/", "/"},
      {"/games/ぁ/", "/games/ぁ/"},
      {"/games/ぁ", "/games/ぁ/"},
      {"/games/ソフト表", "/games/ソフト表/"},
      {"/games/Zarn – été", "/games/Zarn – été/"},
      {"/games/\x83\x5C", "/games/\x83\x5C/"},  // a name that is not UTF-8 is joined the same way
      {"C:\\Games\\", "C:\\Games\\/"},          // a backslash is a character of a Linux name
  };
  for (const auto& c : cases) EXPECT_EQ(IncludeTrailingPathDelimiter(c.name), c.expected) << c.name;
}

TEST(FileSystemName, NoDelimiterAtTheEnd) {
  const struct {
    std::string name;
    std::string expected;
  } cases[] = {
      {"/games/zarn/", "/games/zarn"},
      {"/games/zarn//", "/games/zarn"},
      {"/games/zarn", "/games/zarn"},
      {"/", "/"},  // the root keeps its one
      {"/games/ぁ/", "/games/ぁ"},
      {"/games/\x83/", "/games/\x83"},  // a lead byte of code page 932 hides no delimiter on Linux
      {"C:\\Games\\", "C:\\Games\\"},
  };
  for (const auto& c : cases) EXPECT_EQ(ExcludeTrailingPathDelimiter(c.name), c.expected) << c.name;
}

TEST(FileSystemName, ShownInUtf8) {
  const struct {
    std::string name;
    std::string utf8;
  } cases[] = {
      {"/games/Zarn – été/", "/games/Zarn – été/"},
      {"/games/ゲーム2/ソフト表/", "/games/ゲーム2/ソフト表/"},
      {"/games/\x83\x5C\x83\x74\x83\x67\x95\x5C/", "/games/ソフト表/"},  // an old name in code page 932
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FileSystemNameToUtf8(c.name), c.utf8) << c.name;
    EXPECT_EQ(FileSystemNameFromUtf8(c.utf8), c.utf8) << c.name;
  }
}

TEST(ConfigDirectory, XdgConfigHomeElseDotConfig) {
  const TTempDir home;
  const struct {
    const char* description;
    std::optional<std::string> configHome;
    std::string expected;
  } cases[] = {
      {"set", "/etc/xdg-user", "/etc/xdg-user"},
      {"set with a delimiter", "/etc/xdg-user/", "/etc/xdg-user"},
      {"unset", std::nullopt, home / ".config"},
      {"empty", std::string(), home / ".config"},
      {"relative is ignored", std::string("cfg"), home / ".config"},
  };
  TEnvironmentOverride homeOverride("HOME", home.Path());
  for (const auto& c : cases) {
    TEnvironmentOverride configOverride("XDG_CONFIG_HOME", c.configHome);
    EXPECT_EQ(GetUserConfigDirectory(), c.expected) << c.description;
  }
}

}  // namespace
