// SPDX-License-Identifier: GPL-3.0-or-later
// A file's bytes as a read-only mapping: nothing is read until a byte is
// touched, so opening an install costs what it uses and not what its files
// weigh. The mapping is the file's for as long as it lives; on Windows the
// file stays open share-deny-write meanwhile, so that others may read it but
// nobody can change it under the reader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <variant>

class TFileMapping {
 public:
  TFileMapping() = default;
  TFileMapping(TFileMapping&& other) noexcept;
  TFileMapping& operator=(TFileMapping&& other) noexcept;
  TFileMapping(const TFileMapping&) = delete;
  TFileMapping& operator=(const TFileMapping&) = delete;
  ~TFileMapping();

  // The whole file; empty for an empty file.
  std::span<const std::uint8_t> Bytes() const { return {data_, size_}; }

 private:
  friend struct TFileMappingAccess;
  void Release();

  const std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
  // A file descriptor (its mapping is data_ itself) or, on Windows, the file
  // and the mapping object's HANDLEs; -1 is "none" for both.
  static constexpr std::intptr_t NoHandle = -1;
  std::intptr_t file_ = NoHandle;
  std::intptr_t mapping_ = NoHandle;
};

// Why a file could not be mapped, in the system's words, naming the file:
// "Cannot open file "<name>". <reason>".
struct TFileMappingFailure {
  std::string Message;
};

// The file, mapped read-only; a missing or unreadable file, or one that is no
// regular file (a folder), is a failure. On Windows a file that someone holds
// open for writing is one too.
std::variant<TFileMapping, TFileMappingFailure> MapFileReadOnly(const std::string& fileName);
