// SPDX-License-Identifier: GPL-3.0-or-later
// A file's bytes as every reader takes them: read-only, and kept alive by
// whoever provides them, a mapping of the file (MapFile) or a buffer of the
// caller's own (a test, a fuzz harness, the browser's picked files). The
// name goes with the bytes for the messages about them.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "data/Result.h"

class TFileBytes {
 public:
  TFileBytes() = default;
  // A buffer of the caller's, taken over; Name as messages should call it.
  explicit TFileBytes(std::vector<std::uint8_t> Buffer, std::string Name = {});
  // Bytes that Owner keeps alive (a mapping, a buffer shared with others).
  TFileBytes(std::shared_ptr<const void> Owner, std::span<const std::uint8_t> Bytes, std::string Name);

  std::span<const std::uint8_t> Bytes() const { return bytes_; }
  std::size_t Size() const { return bytes_.size(); }
  // The file system name the bytes were read from, or the name their giver
  // chose; empty when nobody named them.
  const std::string& Name() const { return name_; }

 private:
  std::shared_ptr<const void> owner_;
  std::span<const std::uint8_t> bytes_;
  std::string name_;
};

// The file, mapped read-only: nothing of it is read until it is used.
// CannotOpen, with the system's words and the path, when it cannot be.
TReadResult<TFileBytes> MapFile(const std::string& FileName);
