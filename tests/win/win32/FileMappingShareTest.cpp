// SPDX-License-Identifier: GPL-3.0-or-later
// The game's files are held share-deny-write while mapped: others may read
// them, nobody may change them under the program, and a file someone is
// writing cannot be mapped. Only Windows enforces share modes.
#include <gtest/gtest.h>

#include <memory>
#include <variant>

#include "platform/win/FileMapping.h"
#include "win/FileMappingFixture.h"

#include <windows.h>

namespace {

constexpr DWORD ShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE;

// Opens with the given access, letting others do anything; the error when it fails.
DWORD TryOpen(const std::string& Path, DWORD Access) {
  const HANDLE handle = CreateFileA(Path.c_str(), Access, ShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return GetLastError();
  CloseHandle(handle);
  return ERROR_SUCCESS;
}

bool Opens(const std::string& Path) {
  return std::holds_alternative<std::shared_ptr<const TMappedFile>>(OpenMappedFile(Path));
}

TEST_F(FileMappingTest, OthersMayReadButNotWriteWhileMapped) {
  {
    const auto opened = OpenMappedFile(path);
    ASSERT_TRUE(std::holds_alternative<std::shared_ptr<const TMappedFile>>(opened));
    EXPECT_EQ(std::get<0>(opened)->Bytes().size(), PatternFileSize);
    EXPECT_EQ(TryOpen(path, GENERIC_READ), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_EQ(TryOpen(path, GENERIC_WRITE), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    EXPECT_EQ(TryOpen(path, GENERIC_READ | GENERIC_WRITE), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
  }
  EXPECT_EQ(TryOpen(path, GENERIC_WRITE), static_cast<DWORD>(ERROR_SUCCESS));  // released with the mapping
}

TEST_F(FileMappingTest, FileOpenForWritingElsewhereCannotBeOpened) {
  const HANDLE writer = CreateFileA(path.c_str(), GENERIC_WRITE, ShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(writer, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(Opens(path));
  CloseHandle(writer);
  EXPECT_TRUE(Opens(path));
}

}  // namespace
