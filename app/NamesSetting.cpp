// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/NamesSetting.h"

#include "platform/win/IniFile.h"

namespace {

constexpr const char* PathSection = "Path";
constexpr const char* NamesKey = "names";

}  // namespace

std::optional<std::string> NamesSetting(const std::string& SettingsFile) {
  if (SettingsFile.empty()) return std::nullopt;
  // The empty default makes a missing file or key look like an empty value, so the one test below
  // covers all three cases.
  const std::string value = GetPrivateProfileString(PathSection, NamesKey, "", SettingsFile);
  if (value.empty()) return std::nullopt;
  return value;
}
