// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/win/FileSystemName.h"

#include <sys/stat.h>

#include "platform/win/Cp932OrUtf8.h"

std::string FileSystemNameFromUtf8(std::string_view Utf8) { return std::string(Utf8); }

// A Linux name declares no encoding: the rule for such text is the settings file's.
std::string FileSystemNameToUtf8(std::string_view Name) { return Utf8OrCp932ToUtf8(Name); }

std::string IncludeTrailingPathDelimiter(std::string Name) {
  if (Name.empty() || Name.back() != FileSystemDelimiter) Name.push_back(FileSystemDelimiter);
  return Name;
}

std::string ExcludeTrailingPathDelimiter(std::string Name) {
  while (Name.size() > 1 && Name.back() == FileSystemDelimiter) Name.pop_back();
  return Name;
}

TNameHolds WhatNameHolds(const std::string& Name) {
  struct stat info {};
  if (::stat(Name.c_str(), &info) != 0) return TNameHolds::Nothing;
  return S_ISDIR(info.st_mode) ? TNameHolds::Folder : TNameHolds::Other;
}
