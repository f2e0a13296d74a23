// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/win/FileReplace.h"

#include <windows.h>

// The ANSI calls, as for every other name the program holds.

namespace {

// Where the parent's name ends: the last delimiter that is a character of its
// own, never the second byte of a double-byte character of the ANSI code page.
std::string::size_type LastDelimiter(const std::string& name) {
  std::string::size_type last = std::string::npos;
  for (std::string::size_type i = 0; i < name.size(); ++i) {
    if (IsDBCSLeadByte(static_cast<BYTE>(name[i])) && i + 1 < name.size()) {
      ++i;
    } else if (name[i] == '\\' || name[i] == '/') {
      last = i;
    }
  }
  return last;
}

bool CreateFolderPath(const std::string& folder) {
  if (folder.empty()) return true;
  const DWORD attributes = GetFileAttributesA(folder.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  const std::string::size_type cut = LastDelimiter(folder);
  // A drive root or a name without a parent is made, or found, as it is.
  if (cut != std::string::npos && cut > 0 && folder[cut - 1] != ':') {
    if (!CreateFolderPath(folder.substr(0, cut))) return false;
  }
  return CreateDirectoryA(folder.c_str(), nullptr) != 0 || GetLastError() == ERROR_ALREADY_EXISTS;
}

}  // namespace

bool CreateParentFolders(const std::string& fileName) {
  const std::string::size_type cut = LastDelimiter(fileName);
  return cut == std::string::npos || CreateFolderPath(fileName.substr(0, cut));
}

bool MoveFileOver(const std::string& from, const std::string& to) {
  return MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}
