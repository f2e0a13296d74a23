// SPDX-License-Identifier: GPL-3.0-or-later
// Names on Windows: held in the ANSI code page, which is 932 on the game's
// machines (and under Wine in a Japanese locale); the folder found from UTF-8
// text must be the one the file system's UTF-16 name calls so.
#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <string>

#include "platform/win/ConfigDirectory.h"
#include "platform/win/FileSystemName.h"
#include "support/TempDir.h"

namespace {

constexpr UINT JapaneseCodePage = 932;

// One variable of the process environment, as the Unicode calls see it, for a scope.
class TWideEnvironmentOverride {
 public:
  TWideEnvironmentOverride(const wchar_t* Name, const std::optional<std::wstring>& Value) : name_(Name) {
    const DWORD size = GetEnvironmentVariableW(name_, nullptr, 0);
    if (size > 0) {
      std::wstring saved(size, L'\0');
      saved.resize(GetEnvironmentVariableW(name_, saved.data(), size));
      saved_ = std::move(saved);
    }
    SetEnvironmentVariableW(name_, Value ? Value->c_str() : nullptr);
  }
  ~TWideEnvironmentOverride() { SetEnvironmentVariableW(name_, saved_ ? saved_->c_str() : nullptr); }
  TWideEnvironmentOverride(const TWideEnvironmentOverride&) = delete;
  TWideEnvironmentOverride& operator=(const TWideEnvironmentOverride&) = delete;

 private:
  const wchar_t* name_;
  std::optional<std::wstring> saved_;
};

class FileSystemNameWin32 : public ::testing::Test {
 protected:
  void SetUp() override {
    if (GetACP() != JapaneseCodePage) GTEST_SKIP() << "the ANSI code page is not 932 here";
  }
};

// A 0x5C byte that ends ソ or 表 is half a character, not the delimiter.
TEST_F(FileSystemNameWin32, OneDelimiterAtTheEnd) {
  const struct {
    std::string name;
    std::string expected;
  } cases[] = {
      {"C:\\Games\\Zarn", "C:\\Games\\Zarn\\"},
      {"C:\\Games\\Zarn\\", "C:\\Games\\Zarn\\"},
      {"D:\\", "D:\\"},
      {"", "\\"},
      {"C:\\Games\\\x83\x5C", "C:\\Games\\\x83\x5C\\"},                  // ソ
      {"C:\\Games\\\x83\x5C\\", "C:\\Games\\\x83\x5C\\"},
      {"C:\\\x83\x5C\x83\x74\x83\x67\x95\x5C", "C:\\\x83\x5C\x83\x74\x83\x67\x95\x5C\\"},  // ソフト表
      {"C:\\\xB1\\", "C:\\\xB1\\"},  // a half-width katakana is one byte
  };
  for (const auto& c : cases) EXPECT_EQ(IncludeTrailingPathDelimiter(c.name), c.expected) << c.name;
}

// Where a name's last character ends: a 0x5C byte after a lead byte is the
// second half of a character, a lone lead byte at the end pairs with the
// delimiter appended.
TEST_F(FileSystemNameWin32, TrailingDelimiterIgnoresSecondBytes) {
  const struct {
    std::string text;
    bool endsWithBackslash;
  } cases[] = {
      {"\\", true},
      {"C:\\Games", false},
      {"\x83\x5C", false},                // ソ: its second byte is 0x5C
      {"\x83\x5C\\", true},               // ソ then a real backslash
      {"\x81\x81\x5C", true},              // a complete character, then a backslash
      {"\x81\x81\x81\x5C", false},        // pairs: 81 81, 81 5C
      {"\xB6\\", true},                    // half-width katakana is one byte
  };
  for (const auto& c : cases) {
    const std::string with = IncludeTrailingPathDelimiter(c.text);
    EXPECT_EQ(with, c.endsWithBackslash ? c.text : c.text + "\\") << c.text;
    EXPECT_EQ(IncludeTrailingPathDelimiter(with), with) << c.text;
  }
  // A lone lead byte at the end is no delimiter, and the appended one pairs with it.
  EXPECT_EQ(IncludeTrailingPathDelimiter("\x83"), "\x83\\");
}

// The same rule the other way: ソ keeps its second byte.
TEST_F(FileSystemNameWin32, NoDelimiterAtTheEnd) {
  const struct {
    std::string name;
    std::string expected;
  } cases[] = {
      {"C:\\Games\\Zarn\\", "C:\\Games\\Zarn"},
      {"C:\\Games\\Zarn\\\\", "C:\\Games\\Zarn"},
      {"C:\\Games\\\x83\x5C", "C:\\Games\\\x83\x5C"},
      {"C:\\Games\\\x83\x5C\\", "C:\\Games\\\x83\x5C"},
      {"C:\\\xB1\\", "C:\\\xB1"},
      {"\\", "\\"},
  };
  for (const auto& c : cases) EXPECT_EQ(ExcludeTrailingPathDelimiter(c.name), c.expected) << c.name;
}

TEST_F(FileSystemNameWin32, AnsiCodePageBothWays) {
  const struct {
    std::string name;
    std::string utf8;
  } cases[] = {
      {"C:\\Games\\Zarn\\", "C:\\Games\\Zarn\\"},
      {"C:\\\x83\x51\x81\x5B\x83\x80" "2\\\x83\x5C\x83\x74\x83\x67\x95\x5C\\", "C:\\ゲーム2\\ソフト表\\"},
      {"C:\\\xB1\xB2", "C:\\ｱｲ"},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FileSystemNameToUtf8(c.name), c.utf8) << c.utf8;
    EXPECT_EQ(FileSystemNameFromUtf8(c.utf8), c.name) << c.utf8;
  }
}

// A character code page 932 lacks cannot be named; it must not become a
// look-alike that names another file (the yen sign is no backslash).
TEST_F(FileSystemNameWin32, CharactersThePageLacksNameNothing) {
  const struct {
    std::string utf8;
    std::string name;
  } cases[] = {
      {"C:\\Zarn – été", "C:\\Zarn ? ?t?"},
      {"C:\\a¥b", "C:\\a?b"},
  };
  for (const auto& c : cases) EXPECT_EQ(FileSystemNameFromUtf8(c.utf8), c.name) << c.utf8;
}

// The folder the file system holds under its UTF-16 name is found from the
// same name in UTF-8, through the ANSI calls the program uses.
TEST_F(FileSystemNameWin32, FolderMadeInUtf16IsFoundFromUtf8) {
  const TTempDir root;
  const std::wstring wideRoot(root.Path().begin(), root.Path().end());  // the temporary folder's name is ASCII
  const std::wstring folder = wideRoot + L"\\\u30BD\u30D5\u30C8\u8868";  // ソフト表
  ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
  const std::string name = IncludeTrailingPathDelimiter(FileSystemNameFromUtf8(root.Path() + "\\ソフト表"));
  EXPECT_EQ(name, root.Path() + "\\\x83\x5C\x83\x74\x83\x67\x95\x5C\\");
  const DWORD attributes = GetFileAttributesA(name.c_str());
  ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
  EXPECT_TRUE(attributes & FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_EQ(FileSystemNameToUtf8(name), root.Path() + "\\ソフト表\\");
}

TEST_F(FileSystemNameWin32, ConfigDirectoryIsAppData) {
  const struct {
    const char* description;
    std::optional<std::wstring> appData;
    std::string expected;
  } cases[] = {
      {"set", L"C:\\Users\\u\\AppData\\Roaming", "C:\\Users\\u\\AppData\\Roaming"},
      {"with a delimiter", L"C:\\Users\\u\\AppData\\Roaming\\", "C:\\Users\\u\\AppData\\Roaming"},
      {"Japanese user name", L"C:\\Users\\\u30BD\\AppData", "C:\\Users\\\x83\x5C\\AppData"},
      {"unset", std::nullopt, ""},
  };
  for (const auto& c : cases) {
    TWideEnvironmentOverride appData(L"APPDATA", c.appData);
    EXPECT_EQ(GetUserConfigDirectory(), c.expected) << c.description;
  }
}

}  // namespace
