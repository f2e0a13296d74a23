// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/win/FileMapping.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

struct TFileMappingAccess {
  static TFileMapping Make(const std::uint8_t* data, std::size_t size) {
    TFileMapping mapping;
    mapping.data_ = data;
    mapping.size_ = size;
    return mapping;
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

// The mapping outlives its descriptor, which is closed as soon as it is made.
void TFileMapping::Release() {
  if (data_ != nullptr && size_ > 0) ::munmap(const_cast<std::uint8_t*>(data_), size_);
  data_ = nullptr;
  size_ = 0;
}

namespace {

TFileMappingFailure CannotOpen(const std::string& fileName, const std::string& reason) {
  return {"Cannot open file \"" + fileName + "\". " + reason};
}

}  // namespace

std::variant<TFileMapping, TFileMappingFailure> MapFileReadOnly(const std::string& fileName) {
  // Read-only always: the game's files are never written, not even by accident.
  const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return CannotOpen(fileName, std::strerror(errno));
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    const std::string reason = S_ISDIR(info.st_mode) ? "Is a directory" : "Not a regular file";
    ::close(fd);
    return CannotOpen(fileName, reason);
  }
  const auto size = static_cast<std::size_t>(info.st_size);
  // An empty file has nothing to map (mmap refuses a length of 0).
  if (size == 0) {
    ::close(fd);
    return TFileMappingAccess::Make(nullptr, 0);
  }
  void* data = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
  const int error = errno;
  ::close(fd);
  if (data == MAP_FAILED) return CannotOpen(fileName, std::strerror(error));
  return TFileMappingAccess::Make(static_cast<const std::uint8_t*>(data), size);
}
