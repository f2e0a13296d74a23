// SPDX-License-Identifier: GPL-3.0-or-later
// The machine registry, read only: on Windows the system's own, on Linux the
// one a Wine prefix keeps (system.reg).
#pragma once

#include <cstdint>
#include <stdexcept>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

// The registry's invalid-data-type error.
class ERegistryException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

constexpr std::uint32_t REG_SZ = 1;
constexpr std::uint32_t REG_EXPAND_SZ = 2;
constexpr std::uint32_t REG_BINARY = 3;
constexpr std::uint32_t REG_DWORD = 4;

// $WINEPREFIX, else ~/.wine; empty on Windows, where the registry is the system's.
std::string WinePrefix();

// A reader for keys under HKEY_LOCAL_MACHINE of one prefix (Windows has one
// registry and ignores the prefix).
class TRegistry {
 public:
  explicit TRegistry(std::string prefix = WinePrefix());
  ~TRegistry() { CloseKey(); }
  TRegistry(const TRegistry&) = delete;
  TRegistry& operator=(const TRegistry&) = delete;
  // False when the hive or the key is missing (the key is matched without regard to case).
  bool OpenKeyReadOnly(const std::string& key);
  // The same on a hive's text already in memory instead of the prefix's system.reg
  // (the Wine-prefix reader only, for its tests and fuzzing: the Windows build
  // reads the system's registry and does not define this).
  bool OpenKeyReadOnlyFromText(const std::string& key, std::string_view hive);
  void CloseKey();
  // Type and data of a value of the open key (names without regard to case);
  // false when there is no open key or no such value. Strings come back as
  // their bytes without the ending zero.
  bool QueryValue(const std::string& name, std::uint32_t& type, std::string& data) const;
  // A string value's text in code page 932, as the ANSI call reads it; ""
  // when the value is missing or empty. Any other type raises ERegistryException.
  std::string ReadString(const std::string& name) const;
  // The same text in UTF-8, straight from the registry's UTF-16: for text
  // that must keep characters code page 932 cannot hold, such as a path.
  std::string ReadStringUtf8(const std::string& name) const;
  // A drive path in UTF-8 text such as C:\Games\Zarn as the file system's name
  // of the prefix's folder, through its dosdevices links; other text unchanged.
  // On Windows every path is unchanged.
  std::string MapDosPath(const std::string& path) const;

 private:
  bool FindValue(const std::string& name, std::uint32_t& type, std::string& data, bool& isText) const;
  std::string ReadTextValue(const std::string& name, bool inUtf8) const;
  bool OpenKeyFrom(const std::string& key, std::istream& hive);

  std::string prefix_;
  bool open_ = false;
  std::vector<std::pair<std::string, std::string>> values_;  // raw name, raw value text
  void* key_ = nullptr;  // the open key's handle where the system has a registry
};
