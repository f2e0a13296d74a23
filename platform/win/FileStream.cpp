// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/win/FileStream.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// pread that retries interrupted calls; -1 on error, else the bytes delivered.
std::int64_t PreadFully(int fd, std::uint8_t* buffer, std::int64_t count, std::int64_t offset) {
  std::int64_t done = 0;
  while (done < count) {
    // A read may deliver less than asked, so the next one starts behind the bytes already held.
    const ssize_t got = ::pread(fd, buffer + done, static_cast<size_t>(count - done), offset + done);
    if (got < 0) {
      if (errno == EINTR) continue;
      // An error after some bytes still hands those over; the caller sees -1 only when nothing
      // arrived.
      return done > 0 ? done : -1;
    }
    // Zero means end of file; without this the loop would never end.
    if (got == 0) break;
    done += got;
  }
  return done;
}

}  // namespace

TFileStream::TFileStream(const std::string& fileName) {
  // Read-only always: the game's files are never written, not even by accident.
  const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    throw EFOpenError("Cannot open file \"" + fileName + "\". " + std::strerror(errno));
  }
  struct stat info {};
  // Opening a directory read-only succeeds on POSIX, so the type has to be checked here. The
  // destructor does not run when a constructor throws, hence the explicit close.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    const std::string reason = S_ISDIR(info.st_mode) ? "Is a directory" : "Not a regular file";
    ::close(fd);
    throw EFOpenError("Cannot open file \"" + fileName + "\". " + reason);
  }
  file_ = fd;
  size_ = info.st_size;
}

TFileStream::~TFileStream() {
  if (file_ != NoFile) ::close(static_cast<int>(file_));
}

std::int64_t TFileStream::SystemReadAt(std::uint8_t* buffer, std::int64_t count, std::int64_t offset) const {
  return PreadFully(static_cast<int>(file_), buffer, count, offset);
}
