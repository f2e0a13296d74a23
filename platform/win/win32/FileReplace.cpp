// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/win/FileReplace.h"

#include <windows.h>

// The ANSI calls, as for every other name the program holds.

namespace {

// Where the parent's name ends: the last delimiter that is a character of its
// own, never the second byte of a double-byte character of the ANSI code page.
std::string::size_type LastDelimiter(const std::string& Name) {
  std::string::size_type last = std::string::npos;
  for (std::string::size_type i = 0; i < Name.size(); ++i) {
    if (IsDBCSLeadByte(static_cast<BYTE>(Name[i])) && i + 1 < Name.size()) {
      ++i;
    } else if (Name[i] == '\\' || Name[i] == '/') {
      last = i;
    }
  }
  return last;
}

bool CreateFolderPath(const std::string& Folder) {
  if (Folder.empty()) return true;
  const DWORD attributes = GetFileAttributesA(Folder.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  const std::string::size_type cut = LastDelimiter(Folder);
  // A drive root or a name without a parent is made, or found, as it is.
  if (cut != std::string::npos && cut > 0 && Folder[cut - 1] != ':') {
    if (!CreateFolderPath(Folder.substr(0, cut))) return false;
  }
  return CreateDirectoryA(Folder.c_str(), nullptr) != 0 || GetLastError() == ERROR_ALREADY_EXISTS;
}

}  // namespace

bool CreateParentFolders(const std::string& FileName) {
  const std::string::size_type cut = LastDelimiter(FileName);
  return cut == std::string::npos || CreateFolderPath(FileName.substr(0, cut));
}

bool MoveFileOver(const std::string& From, const std::string& To) {
  return MoveFileExA(From.c_str(), To.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}
