// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/win/FileSystemName.h"

#include <windows.h>

#include "platform/win/win32/WideText.h"

// The program opens files through the ANSI calls, so a name it holds is in the
// ANSI code page (932 on the game's machines); the file system's own UTF-16
// is reached only through that code page.

namespace {

constexpr char UnmappableName[] = "?";  // no file name holds '?', so such a name opens nothing

// No best fit: a character the code page lacks must not turn into a
// look-alike that names some other file (the yen sign into a backslash).
std::string Narrow(UINT codePage, const std::wstring& wide) {
  if (codePage == CP_UTF8) return NarrowText(CP_UTF8, wide);
  return NarrowText(codePage, wide, WC_NO_BEST_FIT_CHARS, UnmappableName);
}

}  // namespace

std::string FileSystemNameFromUtf8(std::string_view utf8) { return Narrow(CP_ACP, WidenText(CP_UTF8, utf8)); }

std::string FileSystemNameToUtf8(std::string_view name) { return Narrow(CP_UTF8, WidenText(CP_ACP, name)); }

namespace {

// A 0x5C byte ends the name only when it is a character of its own, not the
// second byte of a double-byte one (ソ, 表).
bool EndsWithPathDelimiter(const std::string& name) {
  bool endsWithDelimiter = false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    endsWithDelimiter = name[i] == FileSystemDelimiter;
    if (IsDBCSLeadByte(static_cast<BYTE>(name[i])) && i + 1 < name.size()) ++i;
  }
  return endsWithDelimiter;
}

}  // namespace

std::string IncludeTrailingPathDelimiter(std::string name) {
  if (!EndsWithPathDelimiter(name)) name.push_back(FileSystemDelimiter);
  return name;
}

std::string ExcludeTrailingPathDelimiter(std::string name) {
  while (name.size() > 1 && EndsWithPathDelimiter(name)) name.pop_back();
  return name;
}

TNameHolds WhatNameHolds(const std::string& name) {
  const DWORD attributes = GetFileAttributesA(name.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return TNameHolds::Nothing;
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? TNameHolds::Folder : TNameHolds::Other;
}
