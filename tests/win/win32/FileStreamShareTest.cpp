// SPDX-License-Identifier: GPL-3.0-or-later
// The archives are held share-deny-write: others may read the game's files
// while the program has them open, nobody may change them under it, and a file
// someone is writing cannot be opened. Only Windows enforces share modes.
#include <gtest/gtest.h>

#include "platform/win/FileStream.h"
#include "win/FileStreamFixture.h"

#include <windows.h>

namespace {

constexpr DWORD ShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE;

// Opens with the given access, letting others do anything; the error when it fails.
DWORD TryOpen(const std::string& path, DWORD access) {
  const HANDLE handle = CreateFileA(path.c_str(), access, ShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return GetLastError();
  CloseHandle(handle);
  return ERROR_SUCCESS;
}

TEST_F(FileStreamTest, OthersMayReadButNotWriteWhileOpen) {
  {
    TFileStream stream(path);
    EXPECT_EQ(TryOpen(path, GENERIC_READ), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_EQ(TryOpen(path, GENERIC_WRITE), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    EXPECT_EQ(TryOpen(path, GENERIC_READ | GENERIC_WRITE), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
  }
  EXPECT_EQ(TryOpen(path, GENERIC_WRITE), static_cast<DWORD>(ERROR_SUCCESS));  // released with the stream
}

TEST_F(FileStreamTest, FileOpenForWritingElsewhereIsAFileOpenError) {
  const HANDLE writer = CreateFileA(path.c_str(), GENERIC_WRITE, ShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(writer, INVALID_HANDLE_VALUE);
  EXPECT_THROW(TFileStream{path}, EFOpenError);
  CloseHandle(writer);
  EXPECT_NO_THROW(TFileStream{path});
}

}  // namespace
