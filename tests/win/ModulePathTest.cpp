// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/win/ModulePath.h"

namespace {

// The executable's path must be absolute and end in test_win, so the program has to be built under
// that name. The folder comes without a trailing slash.
TEST(ModulePath, NamesThisExecutableAndItsFolder) {
  const std::string file = GetModuleFileName();
  const std::string folder = GetModuleDirectory();
  ASSERT_FALSE(file.empty());
  EXPECT_EQ(file.front(), '/');
  EXPECT_EQ(file.substr(file.rfind('/') + 1), "test_win");
  EXPECT_EQ(folder + "/test_win", file);
  struct stat info {};
  ASSERT_EQ(::stat(folder.c_str(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
}

}  // namespace
