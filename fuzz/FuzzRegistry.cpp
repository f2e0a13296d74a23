// SPDX-License-Identifier: GPL-3.0-or-later
// A Wine prefix's system.reg text: the two keys the locator opens, their path
// value read as a string and mapped through the prefix's drives.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/win/Registry.h"

namespace {

// No such prefix: drive letters map through its fall-back rules only.
constexpr const char* AbsentPrefix = "/nonexistent/wine-prefix";
constexpr const char* Keys[] = {"SOFTWARE\\Orvane\\Zarn",
                                "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\ZarnJP.exe"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view hive(reinterpret_cast<const char*>(data), size);
  TRegistry registry(AbsentPrefix);
  for (const char* key : Keys) {
    if (!registry.OpenKeyReadOnlyFromText(key, hive)) continue;
    std::string path;
    try {
      path = registry.ReadString("path");
    } catch (const ERegistryException&) {
      continue;
    }
    (void)registry.MapDosPath(path);
  }
  return 0;
}
