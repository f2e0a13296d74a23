// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/win/FileSystemName.h"

#include <sys/stat.h>

#include "platform/win/CodePage932.h"

std::string FileSystemNameFromUtf8(std::string_view utf8) { return std::string(utf8); }

// A Linux name declares no encoding: the rule for such text is the settings file's.
std::string FileSystemNameToUtf8(std::string_view name) { return Utf8OrCp932ToUtf8(name); }

std::string IncludeTrailingPathDelimiter(std::string name) {
  if (name.empty() || name.back() != FileSystemDelimiter) name.push_back(FileSystemDelimiter);
  return name;
}

std::string ExcludeTrailingPathDelimiter(std::string name) {
  while (name.size() > 1 && name.back() == FileSystemDelimiter) name.pop_back();
  return name;
}

TNameHolds WhatNameHolds(const std::string& name) {
  struct stat info {};
  if (::stat(name.c_str(), &info) != 0) return TNameHolds::Nothing;
  return S_ISDIR(info.st_mode) ? TNameHolds::Folder : TNameHolds::Other;
}
