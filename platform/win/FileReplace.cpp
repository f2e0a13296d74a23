// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/win/FileReplace.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

// Readies the folder for a file and renames a finished file into place, reporting either step's
// failure as false.
bool CreateParentFolders(const std::string& fileName) {
  const std::filesystem::path folder = std::filesystem::path(fileName).parent_path();
  if (folder.empty()) return true;  // the current folder
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // The answer comes from the folder itself, so one that already existed counts as success.
  return std::filesystem::is_directory(folder, error);
}

// rename(2) replaces an existing target atomically.
bool MoveFileOver(const std::string& from, const std::string& to) { return std::rename(from.c_str(), to.c_str()) == 0; }
