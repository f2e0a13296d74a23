// SPDX-License-Identifier: GPL-3.0-or-later
// A read-only file read at explicit offsets. It keeps no position of its own,
// so one open file can serve several readers, threads included.
#pragma once

#include <cstdint>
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
  // Up to count bytes from offset: what the file delivered, fewer at its end,
  // 0 for an offset outside the file, a count of 0 or less, or a failed read.
  std::int64_t ReadAt(void* buffer, std::int64_t count, std::int64_t offset) const;

 private:
  // The system's read of up to count bytes at offset, retried until it has them
  // all or meets the end: the bytes delivered, or -1 when nothing could be read.
  std::int64_t SystemReadAt(std::uint8_t* buffer, std::int64_t count, std::int64_t offset) const;

  // A file descriptor or a Windows HANDLE; -1 is "none" for both.
  static constexpr std::intptr_t NoFile = -1;
  std::intptr_t file_ = NoFile;
  std::int64_t size_ = 0;
};
