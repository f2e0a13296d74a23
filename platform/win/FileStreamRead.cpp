// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>

#include "platform/win/FileStream.h"

// The bounds, the same on every system; only opening, closing and the read
// itself (SystemReadAt) are the system's.
std::int64_t TFileStream::ReadAt(void* buffer, std::int64_t count, std::int64_t offset) const {
  if (count <= 0 || offset < 0 || offset >= size_) return 0;
  count = std::min(count, size_ - offset);
  const std::int64_t got = SystemReadAt(static_cast<std::uint8_t*>(buffer), count, offset);
  return got > 0 ? got : 0;
}
