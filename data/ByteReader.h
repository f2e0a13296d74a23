// SPDX-License-Identifier: GPL-3.0-or-later
// Numbers and byte runs read from bytes in memory, every read checked.
//
// A read that would run past the end yields 0 (or no bytes), leaves the reader
// standing at the end and sets a failure flag that stays set. So a parser can
// read a whole record field by field and ask Ok() once: every field from the
// first short one on reads as 0, which is exactly the state a reader that
// stops at the first short field leaves behind in a zeroed record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

class TByteReader {
 public:
  TByteReader() = default;
  explicit TByteReader(std::span<const std::uint8_t> Bytes) : bytes_(Bytes) {}

  bool Ok() const { return ok_; }
  std::size_t Position() const { return position_; }
  std::size_t Size() const { return bytes_.size(); }
  std::size_t Remaining() const { return bytes_.size() - position_; }

  // Anywhere up to the end, the end included; beyond it the reader fails.
  void Seek(std::size_t Position) {
    if (Position > bytes_.size()) {
      Fail();
      return;
    }
    position_ = Position;
  }
  void Skip(std::size_t Count) { Take(Count); }

  std::uint8_t ReadU8() {
    const std::uint8_t* at = Take(1);
    return at != nullptr ? at[0] : 0;
  }
  std::uint16_t ReadLE16() {
    const std::uint8_t* at = Take(2);
    return at != nullptr ? static_cast<std::uint16_t>(at[0] | at[1] << 8) : 0;
  }
  std::uint32_t ReadLE32() {
    const std::uint8_t* at = Take(4);
    return at != nullptr ? static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
                               static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24
                         : 0;
  }
  std::uint16_t ReadBE16() {
    const std::uint8_t* at = Take(2);
    return at != nullptr ? static_cast<std::uint16_t>(at[0] << 8 | at[1]) : 0;
  }
  // The next Count bytes, or none at all when fewer remain.
  std::span<const std::uint8_t> ReadBytes(std::size_t Count) {
    const std::uint8_t* at = Take(Count);
    return at != nullptr ? std::span<const std::uint8_t>(at, Count) : std::span<const std::uint8_t>();
  }

 private:
  // Where the next Count bytes start, moving past them; nullptr when they are not all there.
  const std::uint8_t* Take(std::size_t Count) {
    if (Count > bytes_.size() - position_) {
      Fail();
      return nullptr;
    }
    const std::uint8_t* at = bytes_.data() + position_;
    position_ += Count;
    return at;
  }
  void Fail() {
    ok_ = false;
    position_ = bytes_.size();
  }

  std::span<const std::uint8_t> bytes_;
  std::size_t position_ = 0;
  bool ok_ = true;
};
