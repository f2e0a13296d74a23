// SPDX-License-Identifier: GPL-3.0-or-later
// A file's bytes as every reader takes them: read-only, and kept alive by
// whoever provides them, a file mapped when its bytes are first asked for
// (MapFile) or a buffer of the caller's own (a test, a fuzz harness, the
// browser's picked files). The name goes with the bytes for the messages
// about them.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "data/Result.h"

class TMappedFile;

class TFileBytes {
 public:
  TFileBytes() = default;
  // A buffer of the caller's, taken over; Name as messages should call it.
  explicit TFileBytes(std::vector<std::uint8_t> Buffer, std::string Name = {});
  // A file's bytes, mapped when first asked for.
  TFileBytes(std::shared_ptr<const TMappedFile> File, std::string Name);

  // All the bytes (a file's are mapped by the first call, from any thread).
  std::span<const std::uint8_t> Bytes() const;
  std::size_t Size() const;
  // Up to Count bytes from Offset (none at or past the end) into Into, which
  // they replace. A file's are read from the file and never through its
  // mapping: for readers that keep the bytes while the file may change, such
  // as an archive the window holds across a reload.
  void ReadAt(std::size_t Offset, std::size_t Count, std::vector<std::uint8_t>& Into) const;
  // The file system name the bytes were read from, or the name their giver
  // chose; empty when nobody named them.
  const std::string& Name() const { return name_; }

 private:
  std::shared_ptr<const std::vector<std::uint8_t>> buffer_;
  std::shared_ptr<const TMappedFile> file_;
  std::string name_;
};

// The file, opened read-only: nothing of it is read until it is used.
// CannotOpen, with the system's words and the path, when it cannot be.
TReadResult<TFileBytes> MapFile(const std::string& FileName);
