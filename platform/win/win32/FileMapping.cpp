// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/win/FileMapping.h"

#include <windows.h>

#include <utility>

namespace {

HANDLE Handle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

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

TFileMappingFailure CannotOpen(const std::string& fileName, const std::string& reason) {
  return {"Cannot open file \"" + fileName + "\". " + reason};
}

}  // namespace

struct TFileMappingAccess {
  static TFileMapping Make(HANDLE file, HANDLE mapping, const std::uint8_t* data, std::size_t size) {
    TFileMapping result;
    result.file_ = reinterpret_cast<std::intptr_t>(file);
    result.mapping_ = mapping != nullptr ? reinterpret_cast<std::intptr_t>(mapping) : TFileMapping::NoHandle;
    result.data_ = data;
    result.size_ = size;
    return result;
  }
};

TFileMapping::TFileMapping(TFileMapping&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      file_(std::exchange(other.file_, NoHandle)),
      mapping_(std::exchange(other.mapping_, NoHandle)) {}

TFileMapping& TFileMapping::operator=(TFileMapping&& other) noexcept {
  if (this != &other) {
    Release();
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    file_ = std::exchange(other.file_, NoHandle);
    mapping_ = std::exchange(other.mapping_, NoHandle);
  }
  return *this;
}

TFileMapping::~TFileMapping() { Release(); }

// The view, then the mapping object, then the file: the file is held to the
// end, so that its share mode keeps writers out while the bytes are in use.
void TFileMapping::Release() {
  if (data_ != nullptr) UnmapViewOfFile(data_);
  if (mapping_ != NoHandle) CloseHandle(Handle(mapping_));
  if (file_ != NoHandle) CloseHandle(Handle(file_));
  data_ = nullptr;
  size_ = 0;
  mapping_ = NoHandle;
  file_ = NoHandle;
}

std::variant<TFileMapping, TFileMappingFailure> MapFileReadOnly(const std::string& fileName) {
  // Read-only, and share-deny-write: others may read the game's files while we
  // have them open, nobody may change them under us.
  const HANDLE file = CreateFileA(fileName.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return CannotOpen(fileName, SystemMessage(GetLastError()));
  LARGE_INTEGER size{};
  if (GetFileType(file) != FILE_TYPE_DISK || !GetFileSizeEx(file, &size)) {
    CloseHandle(file);
    return CannotOpen(fileName, "Not a regular file");
  }
  // An empty file has no mapping (the system refuses one of length 0).
  if (size.QuadPart == 0) return TFileMappingAccess::Make(file, nullptr, nullptr, 0);
  const HANDLE mapping = CreateFileMappingA(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
  if (mapping == nullptr) {
    const DWORD error = GetLastError();
    CloseHandle(file);
    return CannotOpen(fileName, SystemMessage(error));
  }
  const void* view = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0);
  if (view == nullptr) {
    const DWORD error = GetLastError();
    CloseHandle(mapping);
    CloseHandle(file);
    return CannotOpen(fileName, SystemMessage(error));
  }
  return TFileMappingAccess::Make(file, mapping, static_cast<const std::uint8_t*>(view),
                                  static_cast<std::size_t>(size.QuadPart));
}
