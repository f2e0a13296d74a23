// SPDX-License-Identifier: GPL-3.0-or-later
// A Wine prefix for end-to-end runs: drive C with its dosdevices link, and a
// system.reg written the way Wine writes its own.
#pragma once

#include <string>
#include <string_view>

#include "support/TempDir.h"

// A registry string as system.reg quotes it: backslash and quote escaped,
// every character outside ASCII as \x and its UTF-16 code unit in hex, four
// digits when a hex digit follows (the reader stops after four), else as few
// as it needs. The text is UTF-8.
std::string WineRegistryString(std::string_view Utf8);

class TWinePrefix {
 public:
  TWinePrefix();
  const std::string& Path() const { return temp_.Path(); }
  // The folder drive C stands for, as the file system resolves it.
  std::string DriveC() const;
  // system.reg with one key under HKEY_LOCAL_MACHINE and one value line
  // ("name"=data, data as Wine writes it); replaces any earlier one.
  void WriteSystemReg(std::string_view Key, std::string_view ValueName, std::string_view Data) const;

 private:
  TTempDir temp_;
};
