// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <optional>

#include "platform/win/Registry.h"
#include "support/TempDir.h"

namespace {

// Reads keys and values out of a Wine prefix's system.reg and maps DOS paths to Linux ones through
// the prefix's drive links. Most tests write a hive into a temporary prefix, open a key by its
// Windows name and then read values, as ANSI bytes through QueryValue and as UTF-8 through
// ReadStringUtf8. Values come from the key opened last, so an open must precede the reads. The
// last test changes the process environment and puts it back.
constexpr const char* HiveHeader = "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=win32\n\n";
// Single backslashes, as a caller names the key. The hive texts below double each one, as the file
// format escapes them.
constexpr const char* GameKey = "SOFTWARE\\Orvane\\Zarn";

// Replaces the whole hive and closes it on return, so a test may call this again to change what
// the registry holds.
void WriteHive(const TTempDir& Prefix, const std::string& Body) {
  std::ofstream(Prefix / "system.reg", std::ios::binary | std::ios::trunc) << HiveHeader << Body;
}

// Expected paths go through this because the temporary directory may itself lie behind a symbolic
// link. A path that does not exist gives "".
std::string RealPath(const std::string& Path) {
  char resolved[PATH_MAX];
  return ::realpath(Path.c_str(), resolved) != nullptr ? resolved : "";
}

// A string value as the ANSI call hands it out ("" when there is none).
std::string AnsiText(const TRegistry& Registry, const std::string& Name) {
  std::uint32_t type = 0;
  std::string data;
  if (!Registry.QueryValue(Name, type, data)) return {};
  // A missing value and a value of another type both end up as "", so this helper cannot tell them
  // apart; the nullopt check on ReadStringUtf8 does.
  return type == REG_SZ || type == REG_EXPAND_SZ ? data : std::string();
}

// An expected "" covers both an empty string and a missing value, while nullopt stands for a value
// that exists but has a type other than string.
struct TValueCase {
  const char* description;
  std::string valueLine;
  std::optional<std::string> expected;  // as the ANSI call reads it (QueryValue); nullopt: no string at all
  std::optional<std::string> utf8 = std::nullopt;  // what ReadStringUtf8 gives; nullopt: the same bytes
};

TEST(Registry, ReadsValuesAsWineWritesThem) {
  // Raw literals leave the hive's own escapes to the reader. In \x41\x0042z the first escape stops
  // at the next backslash, the second takes its four digits and z stays, giving ABz. The pair
  // \xd83d\xde00 is one character, U+1F600, so the ANSI reading has a single question mark for it.
  // hex(1) holds little-endian units: e9,00 is é and bd,30 is ソ.
  const TValueCase cases[] = {
      {"plain string", R"("path"="C:\\Games\\Zarn")", "C:\\Games\\Zarn"},
      {"value name in other case", R"("Path"="C:\\P")", "C:\\P"},
      {"expandable string kept literally", R"("path"=str(2):"%ProgramFiles%\\Game")", "%ProgramFiles%\\Game"},
      {"escaped quote", R"("path"="a\"b")", "a\"b"},
      {"UTF-16 escape to Shift-JIS", R"("path"="C:\\\x30bd")", "C:\\\x83\x5C", "C:\\ソ"},
      {"four hex digits at most: ム then 2", R"("path"="C:\\\x30b2\x30fc\x30e02\\\x30bd\x30d5\x30c8\x8868")",
       "C:\\\x83\x51\x81\x5B\x83\x80" "2\\\x83\x5C\x83\x74\x83\x67\x95\x5C", "C:\\ゲーム2\\ソフト表"},
      {"no code-page-932 form", R"("path"="Zarn \x2013 \xe9t\xe9")", "Zarn ? ?t?", "Zarn – été"},
      {"surrogate pair", R"("path"="\xd83d\xde00!")", "?!", "\xF0\x9F\x98\x80!"},
      {"short and padded escapes", R"("path"="\x41\x0042z")", "ABz"},
      {"raw UTF-8 in the file", "\"path\"=\"C:\\\\\xE3\x82\xBD\"", "C:\\\x83\x5C", "C:\\ソ"},
      {"text ends at the first zero", R"("path"="C:\\A\0rest")", "C:\\A"},
      {"empty string", R"("path"="")", ""},
      {"string stored as hex(1), UTF-16LE", R"("path"=hex(1):43,00,3a,00,5c,00,41,00,00,00)", "C:\\A"},
      {"hex(1) with a character outside code page 932", R"("path"=hex(1):e9,00,bd,30,00,00)", "?\x83\x5C", "éソ"},
      {"hex(2) over continued lines", "\"path\"=hex(2):43,00,3a,00,\\\n  5c,00,42,00,00,00", "C:\\B"},
      {"empty binary reads as empty", R"("path"=hex:)", ""},
      {"number", R"("path"=dword:00000001)", std::nullopt},
      {"binary", R"("path"=hex:43,3a)", std::nullopt},
      {"other hex type", R"("path"=hex(7):41,00,00,00,00,00)", std::nullopt},
      {"multi-string", R"("path"=str(7):"C:\\A\0")", std::nullopt},
      {"missing value", R"("other"="C:\\X")", ""},
      {"default value is not \"path\"", R"(@="C:\\X")", ""},
      {"unparseable value counts as missing", R"("path"=C:\Games)", ""},
      {"unterminated string counts as missing", R"("path"="C:\\Games)", ""},
  };
  TTempDir prefix;
  for (const TValueCase& c : cases) {
    // The number after the bracket and the # line stand between the key and its value, and the
    // reader has to pass over both.
    const std::string hive = "[Software\\\\Orvane\\\\Zarn] 1700000000\n#time=1d9c0c4f1f5e2a0\n" + c.valueLine + "\n\n";
    WriteHive(prefix, hive);
    TRegistry registry(prefix.Path());
    // The key must open even when its value line cannot be parsed; only that value then counts as
    // missing.
    ASSERT_TRUE(registry.OpenKeyReadOnly(GameKey)) << c.description;
    if (c.expected) {
      EXPECT_EQ(AnsiText(registry, "path"), *c.expected) << c.description;
      // Falling back to the ANSI text works because the rows without a UTF-8 form are plain ASCII.
      EXPECT_EQ(registry.ReadStringUtf8("path"), c.utf8.value_or(*c.expected)) << c.description;
    } else {
      EXPECT_EQ(registry.ReadStringUtf8("path"), std::nullopt) << c.description;
    }
  }
}

TEST(Registry, FindsKeysWithoutRegardToCase) {
  TTempDir prefix;
  // The parent and a child key come before the wanted one, each with its own "path". Matching only
  // part of the name would read "parent" or "child" instead of "self".
  WriteHive(prefix,
            "[Software\\\\Orvane] 1\n\"path\"=\"parent\"\n\n"
            "[software\\\\orvane\\\\zarn\\\\Sub] 1\n\"path\"=\"child\"\n\n"
            "[SOFTWARE\\\\ORVANE\\\\zarn] 1\n\"path\"=\"self\"\n\n"
            "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\App Paths\\\\ZarnJP.exe] 1\n"
            "@=\"C:\\\\Zarn\\\\ZarnJP.exe\"\n\"Path\"=\"C:\\\\Zarn\"\n");
  TRegistry registry(prefix.Path());
  ASSERT_TRUE(registry.OpenKeyReadOnly(GameKey));
  EXPECT_EQ(registry.ReadStringUtf8("path"), "self");
  ASSERT_TRUE(registry.OpenKeyReadOnly("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\ZarnJP.exe"));
  EXPECT_EQ(registry.ReadStringUtf8("path"), "C:\\Zarn");
  std::uint32_t type = 0;
  std::string data;
  // The empty name asks for the key's unnamed value, written as @ in the hive.
  ASSERT_TRUE(registry.QueryValue("", type, data));
  EXPECT_EQ(type, REG_SZ);
  EXPECT_EQ(data, "C:\\Zarn\\ZarnJP.exe");
  EXPECT_FALSE(registry.OpenKeyReadOnly("SOFTWARE\\Orvane\\Zarn2"));
  EXPECT_EQ(registry.ReadStringUtf8("path"), "");  // a failed open leaves no key open
}

TEST(Registry, ThirtyTwoBitViewOfA64BitPrefixIsTheFallBack) {
  TTempDir prefix;
  WriteHive(prefix, "[Software\\\\Wow6432Node\\\\Orvane\\\\Zarn] 1\n\"path\"=\"wow\"\n");
  TRegistry registry(prefix.Path());
  ASSERT_TRUE(registry.OpenKeyReadOnly(GameKey));
  EXPECT_EQ(registry.ReadStringUtf8("path"), "wow");
  // The hive changes under a TRegistry that has already read it, so the next open must see the new
  // text. The Wow6432Node key still comes first in the file, which shows that the native key wins
  // by rank and not by position.
  WriteHive(prefix, "[Software\\\\Wow6432Node\\\\Orvane\\\\Zarn] 1\n\"path\"=\"wow\"\n[Software\\\\Orvane\\\\Zarn] 1\n\"path\"=\"native\"\n");
  ASSERT_TRUE(registry.OpenKeyReadOnly(GameKey));
  EXPECT_EQ(registry.ReadStringUtf8("path"), "native");
}

TEST(Registry, MissingHiveOrKeyReadsNothing) {
  TTempDir prefix;
  TRegistry registry(prefix.Path());
  EXPECT_FALSE(registry.OpenKeyReadOnly(GameKey));
  std::uint32_t type = 0;
  std::string data;
  // Querying with no key open fails quietly instead of needing a check by the caller.
  EXPECT_FALSE(registry.QueryValue("path", type, data));
  EXPECT_EQ(registry.ReadStringUtf8("path"), "");
  WriteHive(prefix, "[Software\\\\Other] 1\n\"path\"=\"x\"\n");
  EXPECT_FALSE(registry.OpenKeyReadOnly(GameKey));
}

TEST(Registry, DrivePathsMapThroughDosDevices) {
  TTempDir prefix;
  ::mkdir((prefix / "drive_c").c_str(), 0755);
  ::mkdir((prefix / "elsewhere").c_str(), 0755);
  ::mkdir((prefix / "dosdevices").c_str(), 0755);
  // A relative target, which resolves from dosdevices and not from the working directory. The next
  // two links are absolute.
  ASSERT_EQ(::symlink("../drive_c", (prefix / "dosdevices/c:").c_str()), 0);
  ASSERT_EQ(::symlink((prefix / "elsewhere").c_str(), (prefix / "dosdevices/e:").c_str()), 0);
  ASSERT_EQ(::symlink("/", (prefix / "dosdevices/z:").c_str()), 0);
  const std::string c = RealPath(prefix / "drive_c");
  const std::string e = RealPath(prefix / "elsewhere");
  // The drive's resolved folder is followed by the rest with its backslashes turned into slashes.
  // Z: resolves to "/", so adding "/srv/zarn" gives "//srv/zarn", which Linux opens as /srv/zarn.
  // The folders below the drive do not exist here, so mapping cannot depend on them. Text that
  // does not start with one letter and a colon comes back unchanged.
  const struct {
    std::string path;
    std::string expected;
  } cases[] = {
      {"C:\\Games\\Zarn", c + "/Games/Zarn"},
      {"c:\\Games\\Zarn\\", c + "/Games/Zarn/"},
      {"C:/Games", c + "/Games"},
      {"C:\\", c + "/"},
      {"C:", c},
      {"E:\\Game", e + "/Game"},
      {"Z:\\srv\\zarn", "//srv/zarn"},
      {"C:\\ソ\\x", c + "/ソ/x"},                // text is UTF-8: no byte of ソ is a delimiter
      {"C:\\ぁ\\x", c + "/ぁ/x"},                // ぁ ends in 0x81, a code-page-932 lead byte
      {"C:\\Zarn – été\\", c + "/Zarn – été/"},
      {"Q:\\Unknown", "Q:\\Unknown"},          // a drive the prefix lacks
      {"/srv/zarn", "/srv/zarn"},
      {"%ProgramFiles%\\Game", "%ProgramFiles%\\Game"},
      {"CD:\\x", "CD:\\x"},
      {"", ""},
  };
  // No hive is written and no key opened; mapping paths needs neither.
  TRegistry registry(prefix.Path());
  for (const auto& item : cases) EXPECT_EQ(registry.MapDosPath(item.path), item.expected) << item.path;

  // Without dosdevices, drive C still is the prefix's drive_c.
  TTempDir bare;
  ::mkdir((bare / "drive_c").c_str(), 0755);
  EXPECT_EQ(TRegistry(bare.Path()).MapDosPath("C:\\Games"), RealPath(bare / "drive_c") + "/Games");
  // Only C has this fallback; another drive without a link leaves the path as it was.
  EXPECT_EQ(TRegistry(bare.Path()).MapDosPath("D:\\Games"), "D:\\Games");
}

TEST(Registry, PrefixComesFromTheEnvironment) {
  const char* saved = std::getenv("WINEPREFIX");
  // Copied because setenv may invalidate the pointer getenv gave. Afterwards that pointer only
  // tells whether the variable was set.
  const std::string savedValue = saved ? saved : "";
  ::setenv("WINEPREFIX", "/some/prefix", 1);
  EXPECT_EQ(WinePrefix(), "/some/prefix");
  ::setenv("WINEPREFIX", "", 1);
  const char* home = std::getenv("HOME");
  if (home != nullptr && *home != '\0') {
    // An empty WINEPREFIX counts as unset, which leads to the default folder under HOME.
    EXPECT_EQ(WinePrefix(), std::string(home) + "/.wine");
  }
  // The checks above are EXPECT, not ASSERT, so a failing one still reaches this restore.
  if (saved) {
    ::setenv("WINEPREFIX", savedValue.c_str(), 1);
  } else {
    ::unsetenv("WINEPREFIX");
  }
}

}  // namespace
