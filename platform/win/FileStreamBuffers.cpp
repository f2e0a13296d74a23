#include "platform/win/FileStream.h"

#include <algorithm>
#include <cstring>
#include <utility>

// The buffering, the same on every system; only opening, closing and reading
// at an offset (ReadAt) are the system's.

namespace {

// Large enough that a sprite or a whole archive table is usually one system call.
constexpr std::int64_t ReadBufferSize = 64 * 1024;

}  // namespace

std::int64_t TFileStream::ReadUnbuffered(void* buffer, std::int64_t count) {
  if (count <= 0 || position_ < 0 || position_ >= size_) return 0;
  count = std::min(count, size_ - position_);
  const std::int64_t got = ReadAt(static_cast<std::uint8_t*>(buffer), count, position_);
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
      const std::int64_t got = ReadAt(out + delivered, wanted, position_);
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
    const std::int64_t got = ReadAt(buffer_.get(), capacity, position_);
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
