// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/win/ConfigDirectory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>

#include "platform/win/FileSystemName.h"

namespace {

// Finds the user's settings folder and expands a leading "~/", reading the environment afresh on
// each call. Both results depend on one home lookup, where an unknown home is an empty string: the
// first function then returns "", the second its input unchanged.
constexpr const char* ConfigHomeVariable = "XDG_CONFIG_HOME";
constexpr const char* HomeVariable = "HOME";
constexpr const char* DefaultConfigFolder = ".config";
constexpr std::string_view HomePrefix = "~/";

std::string HomeDirectory() {
  const char* home = std::getenv(HomeVariable);
  if (home != nullptr && *home != '\0') return home;
  // Reached when HOME is unset or empty: the password database entry of the real user ID decides.
  const passwd* user = ::getpwuid(::getuid());
  return user != nullptr && user->pw_dir != nullptr ? user->pw_dir : "";
}

}  // namespace

std::string GetUserConfigDirectory() {
  const char* configHome = std::getenv(ConfigHomeVariable);
  // An empty value fails this test too, as its first byte is the terminator.
  if (configHome != nullptr && configHome[0] == FileSystemDelimiter) return ExcludeTrailingPathDelimiter(configHome);
  const std::string home = HomeDirectory();
  if (home.empty()) return {};
  return IncludeTrailingPathDelimiter(home) + DefaultConfigFolder;
}

std::string ExpandHomeFolder(const std::string& Name) {
  if (!Name.starts_with(HomePrefix)) return Name;
  const std::string home = HomeDirectory();
  if (home.empty()) return Name;
  return IncludeTrailingPathDelimiter(home) + Name.substr(HomePrefix.size());
}
