// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/win/FileMapping.h"

#include <windows.h>

#include <algorithm>

namespace {

HANDLE Handle(std::intptr_t Handle) { return reinterpret_cast<HANDLE>(Handle); }

// ReadFile takes a 32-bit count; bigger reads go in pieces of this size.
constexpr std::size_t MaxReadPiece = 1 << 30;
// An OVERLAPPED offset comes as two 32-bit halves.
constexpr int HalfBits = 32;
constexpr std::uint64_t LowHalfMask = 0xFFFFFFFF;

std::string SystemMessage(DWORD Error) {
  char* text = nullptr;
  const DWORD length = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                          FORMAT_MESSAGE_IGNORE_INSERTS,
                                      nullptr, Error, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string message = length > 0 ? std::string(text, length) : "error " + std::to_string(Error);
  LocalFree(text);
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == ' ')) message.pop_back();
  return message;
}

TFileMappingFailure CannotOpen(const std::string& FileName, const std::string& Reason) {
  return {"Cannot open file \"" + FileName + "\". " + Reason};
}

}  // namespace

struct TMappedFileAccess {
  static std::shared_ptr<TMappedFile> Make(HANDLE File, std::size_t Size) {
    std::shared_ptr<TMappedFile> result(new TMappedFile);
    result->file_ = reinterpret_cast<std::intptr_t>(File);
    result->size_ = Size;
    return result;
  }
};

// The view, then the mapping object, then the file: the file is held to the
// end, so that its share mode keeps writers out while the bytes are in use.
TMappedFile::~TMappedFile() {
  if (data_ != nullptr) UnmapViewOfFile(data_);
  if (mapping_ != NoHandle) CloseHandle(Handle(mapping_));
  if (file_ != NoHandle) CloseHandle(Handle(file_));
}

void TMappedFile::Map() const {
  // The system refuses a mapping of length 0: an empty file has no bytes to map.
  if (size_ == 0) return;
  const HANDLE mapping = CreateFileMappingA(Handle(file_), nullptr, PAGE_READONLY, 0, 0, nullptr);
  if (mapping == nullptr) return;
  const void* view = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0);
  if (view == nullptr) {
    CloseHandle(mapping);
    return;
  }
  mapping_ = reinterpret_cast<std::intptr_t>(mapping);
  data_ = static_cast<const std::uint8_t*>(view);
}

std::size_t TMappedFile::ReadAt(std::uint8_t* Buffer, std::size_t Count, std::size_t Offset) const {
  if (Offset >= size_) return 0;
  Count = std::min(Count, size_ - Offset);
  std::size_t done = 0;
  while (done < Count) {
    // The offset travels with each read, so no shared file pointer is involved.
    OVERLAPPED at{};
    const std::uint64_t where = Offset + done;
    at.Offset = static_cast<DWORD>(where & LowHalfMask);
    at.OffsetHigh = static_cast<DWORD>(where >> HalfBits);
    const DWORD wanted = static_cast<DWORD>(std::min(Count - done, MaxReadPiece));
    DWORD got = 0;
    if (!ReadFile(Handle(file_), Buffer + done, wanted, &got, &at) || got == 0) break;
    done += got;
  }
  return done;
}

std::variant<std::shared_ptr<const TMappedFile>, TFileMappingFailure> OpenMappedFile(const std::string& FileName) {
  // Read-only, and share-deny-write: others may read the game's files while we
  // have them open, nobody may change them under us.
  const HANDLE file = CreateFileA(FileName.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return CannotOpen(FileName, SystemMessage(GetLastError()));
  LARGE_INTEGER size{};
  if (GetFileType(file) != FILE_TYPE_DISK || !GetFileSizeEx(file, &size)) {
    CloseHandle(file);
    return CannotOpen(FileName, "Not a regular file");
  }
  return TMappedFileAccess::Make(file, static_cast<std::size_t>(size.QuadPart));
}
