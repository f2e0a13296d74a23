// SPDX-License-Identifier: GPL-3.0-or-later
// A file opened read-only whose bytes are a mapping of it, made when they are
// first asked for: opening an install costs what it uses and not what its
// files weigh, and a file whose bytes nobody asks for is never mapped. Parts
// of it can also be read without the mapping (ReadAt), which is what a reader
// that outlives a change of the file needs: on Linux, a page of a mapping
// whose file was cut short under it faults, where a read comes back short.
// The file stays open until the object goes; on Windows share-deny-write, so
// that others may read it but nobody can change it under the reader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <variant>

class TMappedFile {
 public:
  ~TMappedFile();
  TMappedFile(const TMappedFile&) = delete;
  TMappedFile& operator=(const TMappedFile&) = delete;

  // The file's length when it was opened.
  std::size_t Size() const { return size_; }
  // The whole file, mapped on the first call (any thread). Empty for an
  // empty file, and when the system cannot map it.
  std::span<const std::uint8_t> Bytes() const {
    std::call_once(mapped_, [this] { Map(); });
    return data_ != nullptr ? std::span<const std::uint8_t>(data_, size_) : std::span<const std::uint8_t>();
  }
  // Up to Count bytes from Offset into Buffer, read from the file whether or
  // not it is mapped: how many there were (0 at or past the file's end).
  std::size_t ReadAt(std::uint8_t* Buffer, std::size_t Count, std::size_t Offset) const;

 private:
  friend struct TMappedFileAccess;
  TMappedFile() = default;
  // Each system's own mapping (or, in the browser, a read of the whole file).
  void Map() const;

  std::size_t size_ = 0;
  // A file descriptor or a Windows HANDLE; -1 is "none" for both.
  static constexpr std::intptr_t NoHandle = -1;
  std::intptr_t file_ = NoHandle;
  mutable std::intptr_t mapping_ = NoHandle;  // Windows: the mapping object
  mutable std::once_flag mapped_;
  mutable const std::uint8_t* data_ = nullptr;
};

// Why a file could not be opened, in the system's words, naming the file:
// "Cannot open file "<name>". <reason>".
struct TFileMappingFailure {
  std::string Message;
};

// The file, read-only; a missing or unreadable file, or one that is no
// regular file (a folder), is a failure. On Windows a file that someone holds
// open for writing is one too.
std::variant<std::shared_ptr<const TMappedFile>, TFileMappingFailure> OpenMappedFile(const std::string& FileName);
