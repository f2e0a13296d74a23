// SPDX-License-Identifier: GPL-3.0-or-later
// A Wine prefix's system.reg text: the two keys the locator opens, their path
// value read as a string and mapped through the prefix's drives. The input
// becomes the hive of a prefix of its own, without drives, so drive letters
// map through the fall-back rules only.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <unistd.h>

#include "platform/win/Registry.h"

namespace {

constexpr const char* Keys[] = {"SOFTWARE\\Orvane\\Zarn",
                                "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\ZarnJP.exe"};

std::string FuzzPrefix() {
  const std::filesystem::path prefix =
      std::filesystem::temp_directory_path() / ("fuzz-registry-" + std::to_string(::getpid()));
  std::filesystem::create_directories(prefix);
  return prefix.string();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  static const std::string prefix = FuzzPrefix();
  std::ofstream(prefix + "/system.reg", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(Data), static_cast<std::streamsize>(Size));
  TRegistry registry(prefix);
  for (const char* key : Keys) {
    if (!registry.OpenKeyReadOnly(key)) continue;
    const std::optional<std::string> path = registry.ReadStringUtf8("path");
    if (path) (void)registry.MapDosPath(*path);
  }
  return 0;
}
