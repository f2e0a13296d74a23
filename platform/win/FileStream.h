// A read-only file with a position, read through a buffer (and the one used
// before it) so that reads of one or two bytes cost no system call each.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

// The platform's file-open error.
class EFOpenError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TFileStream {
 public:
  // Opens read-only; throws EFOpenError (message names the file and the reason).
  explicit TFileStream(const std::string& fileName);
  ~TFileStream();
  TFileStream(const TFileStream&) = delete;
  TFileStream& operator=(const TFileStream&) = delete;

  std::int64_t Size() const { return size_; }
  std::int64_t Position() const { return position_; }
  // Any position, also beyond the end or negative; reads there deliver nothing.
  void Seek(std::int64_t position) { position_ = position; }
  // Up to count bytes from the position; returns what was delivered (fewer at the end).
  std::int64_t Read(void* buffer, std::int64_t count) {
    // Sprites are read a few bytes at a time: serve those from the buffer inline.
    if (count > 0 && position_ >= bufferStart_ && count <= bufferStart_ + bufferLength_ - position_) {
      const std::uint8_t* from = buffer_.get() + (position_ - bufferStart_);
      // A lone byte (a run length, a skip) is not worth a call to memcpy.
      if (count == 1)
        *static_cast<std::uint8_t*>(buffer) = *from;
      else
        CopyBytes(buffer, from, count);
      position_ += count;
      return count;
    }
    return ReadThroughFile(buffer, count);
  }
  // Up to count bytes from the position straight from the file into the
  // caller's memory, leaving the buffer alone: for reads that happen once.
  std::int64_t ReadUnbuffered(void* buffer, std::int64_t count);

 private:
  // The system's read of up to count bytes at offset, retried until it has them
  // all or meets the end: the bytes delivered, or -1 when nothing could be read.
  std::int64_t ReadAt(std::uint8_t* buffer, std::int64_t count, std::int64_t offset) const;
  std::int64_t ReadThroughFile(void* buffer, std::int64_t count);

  // Out of line on purpose: inlined into a caller whose buffer size it can see,
  // the copy of a pixel run becomes a string instruction far slower than memcpy.
  static void CopyBytes(void* to, const void* from, std::int64_t count);
  // Makes the other buffer the current one, keeping both.
  void SwapBuffers();

  // A file descriptor or a Windows HANDLE; -1 is "none" for both.
  static constexpr std::intptr_t NoFile = -1;
  std::intptr_t file_ = NoFile;
  std::int64_t size_ = 0;
  std::int64_t position_ = 0;
  std::unique_ptr<std::uint8_t[]> buffer_;  // allocated at the first buffered read
  std::int64_t bufferStart_ = 0;            // file offset of buffer_[0]
  std::int64_t bufferLength_ = 0;
  // The buffer used before the current one. A sprite's frame table and its
  // frame data usually lie far apart; with two buffers, going back and forth
  // between them costs no refill each time.
  std::unique_ptr<std::uint8_t[]> otherBuffer_;
  std::int64_t otherStart_ = 0;
  std::int64_t otherLength_ = 0;
};
