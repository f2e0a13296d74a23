// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/win/FileReplace.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

// Makes the folders a file name needs, and renames one file over another.
bool CreateParentFolders(const std::string& FileName) {
  const std::filesystem::path folder = std::filesystem::path(FileName).parent_path();
  if (folder.empty()) return true;  // the current folder
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // The check decides, not create_directories, whose result is false also when the folder was
  // already there.
  return std::filesystem::is_directory(folder, error);
}

// rename(2) replaces an existing target atomically.
bool MoveFileOver(const std::string& From, const std::string& To) { return std::rename(From.c_str(), To.c_str()) == 0; }
