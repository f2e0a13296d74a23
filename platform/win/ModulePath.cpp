// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/win/ModulePath.h"

#include <limits.h>
#include <unistd.h>

#include <vector>

namespace {

// Finds the running program through the kernel's link to its executable and cuts the directory
// from that path; both functions return an empty string when the link cannot be read.
constexpr const char* SelfExeLink = "/proc/self/exe";
constexpr char Delimiter = '/';

}  // namespace

std::string GetModuleFileName() {
  // The link's length is not known in advance; grow until readlink leaves room.
  std::vector<char> buffer(PATH_MAX);
  for (;;) {
    const ssize_t length = ::readlink(SelfExeLink, buffer.data(), buffer.size());
    if (length < 0) return {};
    // readlink cuts a longer target without an error and adds no ending zero, so a completely
    // filled buffer counts as cut.
    if (static_cast<std::size_t>(length) < buffer.size()) return std::string(buffer.data(), static_cast<std::size_t>(length));
    buffer.resize(buffer.size() * 2);
  }
}

std::string GetModuleDirectory() {
  const std::string path = GetModuleFileName();
  const std::size_t slash = path.rfind(Delimiter);
  if (slash == std::string::npos) return {};
  return path.substr(0, slash);
}
