// SPDX-License-Identifier: GPL-3.0-or-later
// The registry reader against values its own build's writer puts where it
// reads: on Linux a Wine prefix's system.reg and the stand-in, under Wine or
// on Windows the system's registry and the real calls. One table, one set of
// results for both.
#include <gtest/gtest.h>

#include <optional>

#include "platform/win/Registry.h"
#include "support/TempDir.h"
#include "tools/writers/RegistryWriter.h"

namespace {

// A key of our own, never the game's: on Windows this is the machine's registry.
constexpr const char* TestKey = "SOFTWARE\\ZarnV2ItemTests\\Registry";
constexpr const char* ValueName = "path";
constexpr std::uint32_t RegMultiSz = 7;

struct TRegistryCase {
  const char* description;
  std::uint32_t type;
  std::string data;
  std::optional<std::string> expected;  // as the ANSI call reads it; nullopt: the invalid-data-type error
  std::optional<std::string> utf8 = std::nullopt;  // what ReadStringUtf8 gives; nullopt: the same bytes
};

class RegistryParity : public ::testing::Test {
 protected:
  TTempDir prefix;
  TRegistryWriter writer{prefix.Path()};
};

TEST_F(RegistryParity, ValuesOfEveryType) {
  using namespace std::string_literals;
  const TRegistryCase cases[] = {
      {"plain string", REG_SZ, "C:\\Games\\Zarn", "C:\\Games\\Zarn"},
      {"empty string", REG_SZ, "", ""},
      {"double-byte character ending in 0x5C", REG_SZ, "C:\\\x83\x5C", "C:\\\x83\x5C", "C:\\ソ"},
      {"kanji and half-width katakana", REG_SZ, "D:\\\x83\x51\x81\x5B\x83\x80\\\xB1\xB2", "D:\\\x83\x51\x81\x5B\x83\x80\\\xB1\xB2",
       "D:\\ゲーム\\ｱｲ"},
      {"quote and backslashes", REG_SZ, "a\"b\\\\c", "a\"b\\\\c"},
      {"text ends at the first zero", REG_SZ, "C:\\A\0rest"s, "C:\\A"},
      {"expandable string kept literally", REG_EXPAND_SZ, "%ProgramFiles%\\Game", "%ProgramFiles%\\Game"},
      {"number", REG_DWORD, "\x01\x00\x00\x00"s, std::nullopt},
      {"binary", REG_BINARY, "C:", std::nullopt},
      {"empty binary reads as empty", REG_BINARY, "", ""},
      {"multi-string", RegMultiSz, "C:\\A\0\0"s, std::nullopt},
  };
  for (const TRegistryCase& c : cases) {
    writer.Clear();
    writer.SetValue(TestKey, ValueName, c.type, c.data);
    TRegistry registry(prefix.Path());
    ASSERT_TRUE(registry.OpenKeyReadOnly(TestKey)) << c.description;
    std::uint32_t type = 0;
    std::string data;
    ASSERT_TRUE(registry.QueryValue(ValueName, type, data)) << c.description;
    EXPECT_EQ(type, c.type) << c.description;
    if (c.expected) {
      if (c.type == REG_SZ || c.type == REG_EXPAND_SZ) {
        EXPECT_EQ(data, *c.expected) << c.description;
      }
      EXPECT_EQ(registry.ReadStringUtf8(ValueName), c.utf8.value_or(*c.expected)) << c.description;
    } else {
      EXPECT_EQ(registry.ReadStringUtf8(ValueName), std::nullopt) << c.description;
    }
  }
}

TEST_F(RegistryParity, KeysAndValueNamesWithoutRegardToCase) {
  writer.SetValue(TestKey, "Path", REG_SZ, "cased");
  writer.SetValue(TestKey, "", REG_SZ, "default");
  TRegistry registry(prefix.Path());
  ASSERT_TRUE(registry.OpenKeyReadOnly("software\\zarnv2itemtests\\REGISTRY"));
  EXPECT_EQ(registry.ReadStringUtf8("path"), "cased");
  EXPECT_EQ(registry.ReadStringUtf8("PATH"), "cased");
  EXPECT_EQ(registry.ReadStringUtf8(""), "default");  // the key's unnamed value
}

TEST_F(RegistryParity, MissingKeysAndValuesReadAsNothing) {
  writer.SetValue(TestKey, "other", REG_SZ, "x");
  TRegistry registry(prefix.Path());
  ASSERT_TRUE(registry.OpenKeyReadOnly(TestKey));
  std::uint32_t type = 0;
  std::string data;
  EXPECT_FALSE(registry.QueryValue(ValueName, type, data));
  EXPECT_EQ(registry.ReadStringUtf8(ValueName), "");
  EXPECT_FALSE(registry.OpenKeyReadOnly(std::string(TestKey) + "\\Missing"));
  EXPECT_EQ(registry.ReadStringUtf8("other"), "");  // a failed open leaves no key open
  writer.Clear();
  EXPECT_FALSE(registry.OpenKeyReadOnly(TestKey));
}

TEST_F(RegistryParity, ThirtyTwoBitViewIsTheFallBack) {
  writer.SetValue(TestKey, ValueName, REG_SZ, "32-bit", TRegistryView::ThirtyTwoBit);
  TRegistry registry(prefix.Path());
  ASSERT_TRUE(registry.OpenKeyReadOnly(TestKey));
  EXPECT_EQ(registry.ReadStringUtf8(ValueName), "32-bit");
  writer.SetValue(TestKey, ValueName, REG_SZ, "native");
  ASSERT_TRUE(registry.OpenKeyReadOnly(TestKey));
  EXPECT_EQ(registry.ReadStringUtf8(ValueName), "native");
}

}  // namespace
