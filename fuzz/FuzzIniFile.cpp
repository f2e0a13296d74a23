// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file's text: the install folder looked up as the locator does,
// and a second lookup whose names stress case and blanks.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/win/IniFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  (void)GetPrivateProfileStringFromText("Path", "ZarnDir", "", text);
  (void)GetPrivateProfileStringFromText(" path ", "ZARNDIR", "default \t", text);
  return 0;
}
