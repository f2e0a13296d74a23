// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/win/FileMapping.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

// Opens a regular file read-only and hands it out as a shared object that owns the descriptor
// until its last holder lets go. Bytes are reached either through a mapping made on first demand
// or by reads on the descriptor, and both are bounded by the size taken at opening. The object's
// constructor is private, so a befriended factory fills in the descriptor and size.
struct TMappedFileAccess {
  static std::shared_ptr<TMappedFile> Make(int Fd, std::size_t Size) {
    std::shared_ptr<TMappedFile> file(new TMappedFile);
    file->file_ = Fd;
    file->size_ = Size;
    return file;
  }
};

TMappedFile::~TMappedFile() {
  if (data_ != nullptr) ::munmap(const_cast<std::uint8_t*>(data_), size_);
  if (file_ != NoHandle) ::close(static_cast<int>(file_));
}

void TMappedFile::Map() const {
  // mmap refuses a length of 0: an empty file has no bytes to map.
  if (size_ == 0) return;
  void* data = ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, static_cast<int>(file_), 0);
  // MAP_FAILED is not null, so it must not be stored: data_ stays null, Bytes() gives an empty
  // span, and the destructor skips munmap. The once_flag counts this as done, so the mapping is
  // not tried again.
  if (data != MAP_FAILED) data_ = static_cast<const std::uint8_t*>(data);
}

std::size_t TMappedFile::ReadAt(std::uint8_t* Buffer, std::size_t Count, std::size_t Offset) const {
  if (Offset >= size_) return 0;
  // Offset is below size_ here, so the subtraction cannot wrap: size 10, Offset 8 and Count 5
  // leave 2.
  Count = std::min(Count, size_ - Offset);
  std::size_t done = 0;
  while (done < Count) {
    const ssize_t got =
        ::pread(static_cast<int>(file_), Buffer + done, Count - done, static_cast<off_t>(Offset + done));
    if (got < 0 && errno == EINTR) continue;
    // Zero means the file now ends earlier than size_ says; after an error, the bytes already read
    // still count.
    if (got <= 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

namespace {

TFileMappingFailure CannotOpen(const std::string& FileName, const std::string& Reason) {
  return {"Cannot open file \"" + FileName + "\". " + Reason};
}

}  // namespace

std::variant<std::shared_ptr<const TMappedFile>, TFileMappingFailure> OpenMappedFile(const std::string& FileName) {
  // Read-only always: the game's files are never written, not even by accident.
  const int fd = ::open(FileName.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return CannotOpen(FileName, std::strerror(errno));
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    const std::string reason = S_ISDIR(info.st_mode) ? "Is a directory" : "Not a regular file";
    ::close(fd);
    return CannotOpen(FileName, reason);
  }
  return TMappedFileAccess::Make(fd, static_cast<std::size_t>(info.st_size));
}
