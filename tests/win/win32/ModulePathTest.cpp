// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "platform/win/ModulePath.h"

#include <windows.h>

// windows.h names the ANSI or wide call so; here it is the header's own function.
#undef GetModuleFileName

namespace {

TEST(ModulePath, NamesThisExecutableAndItsFolder) {
  const std::string file = GetModuleFileName();
  const std::string folder = GetModuleDirectory();
  ASSERT_GT(file.size(), 3u);
  EXPECT_EQ(file.substr(1, 2), ":\\");  // a drive path
  EXPECT_EQ(file.substr(file.rfind('\\') + 1), "test_win.exe");
  EXPECT_EQ(folder + "\\test_win.exe", file);
  const DWORD attributes = GetFileAttributesA(folder.c_str());
  ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
  EXPECT_TRUE(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace
