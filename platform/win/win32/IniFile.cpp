// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/win/IniFile.h"

#include <windows.h>

#include <algorithm>

// The header's name is also the windows.h macro for the ANSI or wide call.
#undef GetPrivateProfileString

namespace {

// The buffer of 2048 characters, terminator included, that a value must fit.
constexpr DWORD ValueBufferSize = 2048;

}  // namespace

std::string GetPrivateProfileString(const std::string& Section, const std::string& Key,
                                    const std::string& DefaultValue, const std::string& FileName) {
  char buffer[ValueBufferSize];
  const DWORD length = GetPrivateProfileStringA(Section.c_str(), Key.c_str(), DefaultValue.c_str(), buffer,
                                                ValueBufferSize, FileName.c_str());
  // The text ends at its first zero: a double-byte character cut by the
  // buffer's end leaves a zero where its first byte was.
  return std::string(buffer, std::find(buffer, buffer + length, '\0'));
}
