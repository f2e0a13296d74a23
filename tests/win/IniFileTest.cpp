// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <fstream>

#include "platform/win/IniFile.h"
#include "support/TempDir.h"

namespace {

// Runs a table of ini texts through two readers, one that opens a file and one that takes the text
// in memory, and expects the same value from both. Each row holds the text and the result for one
// fixed section and key. The rows fix how blanks, quotes, letter case, repeated names and overlong
// values are treated. A second test covers paths where no file can be read, which give the
// caller's default.
struct TIniCase {
  const char* description;
  std::string content;
  std::string expected;
};

// Differs from every value in the table, so a key that was not found can be told from one whose
// value is empty.
constexpr const char* Missing = "<default>";

TEST(IniFile, ReadsLikeTheWindowsCall) {
  const std::string longValue(3000, 'x');
  // 2046 single bytes, then a double-byte character that would straddle the limit.
  const std::string straddling = std::string(2046, 'y') + "\x83\x5C" + "z";
  const TIniCase cases[] = {
      {"plain", "[Path]\nZarnDir=C:\\Games\\Zarn\n", "C:\\Games\\Zarn"},
      {"section and key in other case", "[pATH]\nzarndir=C:\\A\n", "C:\\A"},
      {"blanks around everything", "  [ Path ]  \n\t ZarnDir \t=  C:\\Some Dir  \t\n", "C:\\Some Dir"},
      {"CRLF lines", "[Path]\r\nZarnDir=C:\\B\r\n", "C:\\B"},
      {"double quotes stripped", "[Path]\nZarnDir=\"C:\\Program Files\\Zarn\"\n", "C:\\Program Files\\Zarn"},
      {"single quotes stripped", "[Path]\nZarnDir='C:\\Q'\n", "C:\\Q"},
      {"only one pair of quotes", "[Path]\nZarnDir=\"\"C:\\Q\"\"\n", "\"C:\\Q\""},
      {"quotes blanks kept inside", "[Path]\nZarnDir=\" C:\\Q \"\n", " C:\\Q "},
      {"unmatched quotes kept", "[Path]\nZarnDir=\"C:\\Q'\n", "\"C:\\Q'"},
      {"one quote alone kept", "[Path]\nZarnDir=\"\n", "\""},
      {"equals sign inside the value", "[Path]\nZarnDir=a=b\n", "a=b"},
      {"empty value is empty, not the default", "[Path]\nZarnDir=\n", ""},
      {"first key wins", "[Path]\nZarnDir=first\nZarnDir=second\n", "first"},
      {"first section wins", "[Path]\nOther=1\n[Other]\n[Path]\nZarnDir=second\n", Missing},
      {"key in another section", "[Other]\nZarnDir=C:\\X\n[Path]\nKey=1\n", Missing},
      {"key before any section", "ZarnDir=C:\\X\n[Path]\n", Missing},
      {"commented key does not match", "[Path]\n;ZarnDir=C:\\X\n", Missing},
      {"no section", "", Missing},
      {"similar key name", "[Path]\nZarnDir2=C:\\X\nZarn=C:\\Y\n", Missing},
      {"inline semicolon is part of the value", "[Path]\nZarnDir=C:\\X ; note\n", "C:\\X ; note"},
      {"UTF-8 mark before the first section", "\xEF\xBB\xBF[Path]\nZarnDir=C:\\U\n", "C:\\U"},
      {"Shift-JIS value unchanged", "[Path]\nZarnDir=C:\\\x83\x5C\n", "C:\\\x83\x5C"},
#ifndef _WIN32
      // The stand-in hands on a UTF-8 file's bytes for the locator to decode.
      // The real call reads a file without a byte-order mark in the ANSI code
      // page and gives other bytes back, so a Windows user's file stays code page 932.
      {"UTF-8 value unchanged", "[Path]\nZarnDir=/g/ソフト表 – été\n", "/g/ソフト表 – été"},
#endif
      {"last line without newline", "[Path]\nZarnDir=C:\\Z", "C:\\Z"},
      {"value cut at 2047 bytes", "[Path]\nZarnDir=" + longValue + "\n", longValue.substr(0, 2047)},
      {"cut never splits a double-byte character", "[Path]\nZarnDir=" + straddling + "\n", straddling.substr(0, 2046)},
  };
  TTempDir dir;
  const std::string path = dir / "ZarnV2.ini";
  for (const TIniCase& c : cases) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << c.content;
    EXPECT_EQ(GetPrivateProfileString("Path", "ZarnDir", Missing, path), c.expected) << c.description;
  }
}

// An unreadable path is no error for the caller: the result is the default, whether that is empty
// or not.
TEST(IniFile, MissingFileGivesTheDefault) {
  TTempDir dir;
  EXPECT_EQ(GetPrivateProfileString("Path", "ZarnDir", "", dir / "nothing.ini"), "");
  EXPECT_EQ(GetPrivateProfileString("Path", "ZarnDir", "fallback", dir / "nothing.ini"), "fallback");
  // The Windows call drops the default's trailing blanks.
  EXPECT_EQ(GetPrivateProfileString("Path", "ZarnDir", " x  ", dir / "nothing.ini"), " x");
  EXPECT_EQ(GetPrivateProfileString("Path", "ZarnDir", "d", dir.Path()), "d");  // a folder, not a file
}

}  // namespace
