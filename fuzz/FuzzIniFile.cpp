// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file's text: the install folder looked up as the locator does,
// and a second lookup whose names stress case and blanks. The reader reads
// files only, so the input becomes one.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "platform/win/IniFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  static const std::string file =
      (std::filesystem::temp_directory_path() / ("fuzz-ini-" + std::to_string(::getpid()) + ".ini")).string();
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(Data), static_cast<std::streamsize>(Size));
  (void)GetPrivateProfileString("Path", "ZarnDir", "", file);
  (void)GetPrivateProfileString(" path ", "ZARNDIR", "default \t", file);
  return 0;
}
