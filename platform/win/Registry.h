// SPDX-License-Identifier: GPL-3.0-or-later
// The machine registry, read only: on Windows the system's own, on Linux the
// one a Wine prefix keeps (system.reg).
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
  explicit TRegistry(std::string Prefix = WinePrefix());
  ~TRegistry() { CloseKey(); }
  TRegistry(const TRegistry&) = delete;
  TRegistry& operator=(const TRegistry&) = delete;
  // False when the hive or the key is missing (the key is matched without regard to case).
  bool OpenKeyReadOnly(const std::string& Key);
  void CloseKey();
  // Type and data of a value of the open key (names without regard to case);
  // false when there is no open key or no such value. Strings come back as
  // their bytes without the ending zero.
  bool QueryValue(const std::string& Name, std::uint32_t& Type, std::string& Data) const;
  // A string value's text in UTF-8, straight from the registry's UTF-16, so
  // that a path keeps characters code page 932 cannot hold; "" when the value
  // is missing or empty. None when it holds another type: the registry's
  // invalid-data-type error, which the caller words.
  std::optional<std::string> ReadStringUtf8(const std::string& Name) const;
  // A drive path in UTF-8 text such as C:\Games\Zarn as the file system's name
  // of the prefix's folder, through its dosdevices links; other text unchanged.
  // On Windows every path is unchanged.
  std::string MapDosPath(const std::string& Path) const;

 private:
  bool FindValue(const std::string& Name, std::uint32_t& Type, std::string& Data, bool& IsText) const;
  bool OpenKeyFrom(const std::string& Key, std::istream& Hive);

  std::string prefix_;
  bool open_ = false;
  std::vector<std::pair<std::string, std::string>> values_;  // raw name, raw value text
  void* key_ = nullptr;  // the open key's handle where the system has a registry
};
