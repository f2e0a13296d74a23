// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/win/ConfigDirectory.h"

#include <windows.h>

#include "platform/win/FileSystemName.h"

// Settings that roam with the user: %APPDATA%, read in UTF-16 and held, as
// every name, in the ANSI code page.

namespace {

constexpr wchar_t AppDataVariable[] = L"APPDATA";

}  // namespace

std::string GetUserConfigDirectory() {
  const DWORD size = GetEnvironmentVariableW(AppDataVariable, nullptr, 0);
  if (size == 0) return {};
  std::wstring wide(size, L'\0');
  const DWORD length = GetEnvironmentVariableW(AppDataVariable, wide.data(), size);
  if (length == 0 || length >= size) return {};
  wide.resize(length);
  while (wide.size() > 1 && wide.back() == L'\\') wide.pop_back();
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                        nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), bytes, nullptr, nullptr);
  return FileSystemNameFromUtf8(utf8);
}

std::string ExpandHomeFolder(const std::string& Name) { return Name; }
