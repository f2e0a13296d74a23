#include "platform/win/FileStream.h"

#include <algorithm>
#include <utility>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Large enough that a sprite or a whole archive table is usually one system call.
constexpr std::int64_t ReadBufferSize = 64 * 1024;

// pread that retries interrupted calls; -1 on error, else the bytes delivered.
std::int64_t PreadFully(int fd, std::uint8_t* buffer, std::int64_t count, std::int64_t offset) {
  std::int64_t done = 0;
  while (done < count) {
    const ssize_t got = ::pread(fd, buffer + done, static_cast<size_t>(count - done), offset + done);
    if (got < 0) {
      if (errno == EINTR) continue;
      return done > 0 ? done : -1;
    }
    if (got == 0) break;
    done += got;
  }
  return done;
}

}  // namespace

TFileStream::TFileStream(const std::string& fileName) {
  // Read-only always: the game's files are never written, not even by accident.
  fd_ = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) {
    throw EFOpenError("Cannot open file \"" + fileName + "\". " + std::strerror(errno));
  }
  struct stat info {};
  if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
    const std::string reason = S_ISDIR(info.st_mode) ? "Is a directory" : "Not a regular file";
    ::close(fd_);
    fd_ = -1;
    throw EFOpenError("Cannot open file \"" + fileName + "\". " + reason);
  }
  size_ = info.st_size;
}

TFileStream::~TFileStream() {
  if (fd_ >= 0) ::close(fd_);
}

std::int64_t TFileStream::ReadUnbuffered(void* buffer, std::int64_t count) {
  if (count <= 0 || position_ < 0 || position_ >= size_) return 0;
  count = std::min(count, size_ - position_);
  const std::int64_t got = PreadFully(fd_, static_cast<std::uint8_t*>(buffer), count, position_);
  if (got <= 0) return 0;
  position_ += got;
  return got;
}

std::int64_t TFileStream::ReadThroughFile(void* buffer, std::int64_t count) {
  if (count <= 0 || position_ < 0 || position_ >= size_) return 0;
  count = std::min(count, size_ - position_);
  auto* out = static_cast<std::uint8_t*>(buffer);
  std::int64_t delivered = 0;
  while (delivered < count) {
    const std::int64_t wanted = count - delivered;
    if (position_ >= bufferStart_ && position_ < bufferStart_ + bufferLength_) {
      const std::int64_t available = bufferStart_ + bufferLength_ - position_;
      const std::int64_t take = std::min(available, wanted);
      std::memcpy(out + delivered, buffer_.get() + (position_ - bufferStart_), static_cast<size_t>(take));
      delivered += take;
      position_ += take;
      continue;
    }
    if (position_ >= otherStart_ && position_ < otherStart_ + otherLength_) {
      SwapBuffers();
      continue;
    }
    if (wanted >= ReadBufferSize) {
      // A big read goes straight to the caller; copying it through the buffer gains nothing.
      const std::int64_t got = PreadFully(fd_, out + delivered, wanted, position_);
      if (got <= 0) break;
      delivered += got;
      position_ += got;
      continue;
    }
    // The current buffer's bytes stay at hand; the one used before it is refilled.
    if (buffer_) SwapBuffers();
    // Never more than the file holds, so that small archives keep small buffers.
    const std::int64_t capacity = std::min(ReadBufferSize, size_);
    if (!buffer_) buffer_.reset(new std::uint8_t[static_cast<size_t>(capacity)]);
    bufferLength_ = 0;
    const std::int64_t got = PreadFully(fd_, buffer_.get(), capacity, position_);
    if (got <= 0) break;
    bufferStart_ = position_;
    bufferLength_ = got;
  }
  return delivered;
}

void TFileStream::SwapBuffers() {
  std::swap(buffer_, otherBuffer_);
  std::swap(bufferStart_, otherStart_);
  std::swap(bufferLength_, otherLength_);
}

void TFileStream::CopyBytes(void* to, const void* from, std::int64_t count) {
  std::memcpy(to, from, static_cast<std::size_t>(count));
}
