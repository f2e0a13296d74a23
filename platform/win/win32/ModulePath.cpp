// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/win/CharUpper932.h"
#include "platform/win/ModulePath.h"

#include <windows.h>

#include <vector>

#include "platform/win/PathDelimiter.h"

// The header's name is also the windows.h macro for the ANSI or wide call.
#undef GetModuleFileName

namespace {

constexpr DWORD InitialPathBuffer = MAX_PATH;

}  // namespace

std::string GetModuleFileName() {
  // A path cut to the buffer comes back filling it; grow until it fits.
  std::vector<char> buffer(InitialPathBuffer);
  for (;;) {
    const DWORD length = GetModuleFileNameA(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return {};
    if (length < buffer.size()) return std::string(buffer.data(), length);
    buffer.resize(buffer.size() * 2);
  }
}

std::string GetModuleDirectory() {
  const std::string path = GetModuleFileName();
  // The last delimiter that is a character of its own, not the second byte of one.
  std::size_t delimiter = std::string::npos;
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (IsLeadByte932(static_cast<unsigned char>(path[i])) && i + 1 < path.size()) {
      ++i;
    } else if (path[i] == PathDelimiter) {
      delimiter = i;
    }
  }
  if (delimiter == std::string::npos) return {};
  return path.substr(0, delimiter);
}
