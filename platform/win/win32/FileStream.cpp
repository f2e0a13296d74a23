// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/win/FileStream.h"

#include <windows.h>

#include <algorithm>

namespace {

HANDLE Handle(std::intptr_t file) { return reinterpret_cast<HANDLE>(file); }

// ReadFile takes a 32-bit count; bigger reads go in pieces of this size.
constexpr std::int64_t MaxReadPiece = 1 << 30;
// An OVERLAPPED offset comes as two 32-bit halves.
constexpr int HalfBits = 32;
constexpr std::int64_t LowHalfMask = 0xFFFFFFFF;

std::string SystemMessage(DWORD error) {
  char* text = nullptr;
  const DWORD length = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                          FORMAT_MESSAGE_IGNORE_INSERTS,
                                      nullptr, error, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string message = length > 0 ? std::string(text, length) : "error " + std::to_string(error);
  LocalFree(text);
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == ' ')) message.pop_back();
  return message;
}

}  // namespace

TFileStream::TFileStream(const std::string& fileName) {
  // Read-only, and share-deny-write: others may read the game's files while we
  // have them open, nobody may change them under us.
  const HANDLE handle = CreateFileA(fileName.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    throw EFOpenError("Cannot open file \"" + fileName + "\". " + SystemMessage(GetLastError()));
  }
  LARGE_INTEGER size{};
  if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileSizeEx(handle, &size)) {
    CloseHandle(handle);
    throw EFOpenError("Cannot open file \"" + fileName + "\". Not a regular file");
  }
  file_ = reinterpret_cast<std::intptr_t>(handle);
  size_ = size.QuadPart;
}

TFileStream::~TFileStream() {
  if (file_ != NoFile) CloseHandle(Handle(file_));
}

std::int64_t TFileStream::SystemReadAt(std::uint8_t* buffer, std::int64_t count, std::int64_t offset) const {
  std::int64_t done = 0;
  while (done < count) {
    // The offset travels with each read, so no shared file pointer is involved.
    OVERLAPPED at{};
    const std::int64_t where = offset + done;
    at.Offset = static_cast<DWORD>(where & LowHalfMask);
    at.OffsetHigh = static_cast<DWORD>(where >> HalfBits);
    const DWORD wanted = static_cast<DWORD>(std::min(count - done, MaxReadPiece));
    DWORD got = 0;
    if (!ReadFile(Handle(file_), buffer + done, wanted, &got, &at)) {
      if (GetLastError() == ERROR_HANDLE_EOF) break;
      return done > 0 ? done : -1;
    }
    if (got == 0) break;
    done += got;
  }
  return done;
}
