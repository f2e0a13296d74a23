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
std::string Narrow(UINT CodePage, const std::wstring& Wide) {
  if (CodePage == CP_UTF8) return NarrowText(CP_UTF8, Wide);
  return NarrowText(CodePage, Wide, WC_NO_BEST_FIT_CHARS, UnmappableName);
}

}  // namespace

std::string FileSystemNameFromUtf8(std::string_view Utf8) { return Narrow(CP_ACP, WidenText(CP_UTF8, Utf8)); }

std::string FileSystemNameToUtf8(std::string_view Name) { return Narrow(CP_UTF8, WidenText(CP_ACP, Name)); }

namespace {

// A 0x5C byte ends the name only when it is a character of its own, not the
// second byte of a double-byte one (ソ, 表).
bool EndsWithPathDelimiter(const std::string& Name) {
  bool endsWithDelimiter = false;
  for (std::size_t i = 0; i < Name.size(); ++i) {
    endsWithDelimiter = Name[i] == FileSystemDelimiter;
    if (IsDBCSLeadByte(static_cast<BYTE>(Name[i])) && i + 1 < Name.size()) ++i;
  }
  return endsWithDelimiter;
}

}  // namespace

std::string IncludeTrailingPathDelimiter(std::string Name) {
  if (!EndsWithPathDelimiter(Name)) Name.push_back(FileSystemDelimiter);
  return Name;
}

std::string ExcludeTrailingPathDelimiter(std::string Name) {
  while (Name.size() > 1 && EndsWithPathDelimiter(Name)) Name.pop_back();
  return Name;
}

TNameHolds WhatNameHolds(const std::string& Name) {
  const DWORD attributes = GetFileAttributesA(Name.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return TNameHolds::Nothing;
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? TNameHolds::Folder : TNameHolds::Other;
}
