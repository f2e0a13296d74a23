// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/win/IniFile.h"

#include <windows.h>

#include <algorithm>
#include <stdexcept>

// The header's name is also the windows.h macro for the ANSI or wide call.
#undef GetPrivateProfileString

namespace {

// The buffer of 2048 characters, terminator included, that a value must fit.
constexpr DWORD ValueBufferSize = 2048;

// A file in the user's temporary folder that is gone when this goes out of scope.
class TTemporaryIniFile {
 public:
  explicit TTemporaryIniFile(std::string_view text) {
    char folder[MAX_PATH + 1];
    char name[MAX_PATH + 1];
    if (GetTempPathA(sizeof folder, folder) == 0 || GetTempFileNameA(folder, "ini", 0, name) == 0) {
      throw std::runtime_error("Cannot create a temporary settings file");
    }
    name_ = name;
    const HANDLE file = CreateFileA(name, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY, nullptr);
    DWORD written = 0;
    const bool ok = file != INVALID_HANDLE_VALUE &&
                    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
                    written == text.size();
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    if (!ok) {
      DeleteFileA(name);
      throw std::runtime_error("Cannot write a temporary settings file");
    }
  }
  ~TTemporaryIniFile() { DeleteFileA(name_.c_str()); }
  TTemporaryIniFile(const TTemporaryIniFile&) = delete;
  TTemporaryIniFile& operator=(const TTemporaryIniFile&) = delete;
  const std::string& Name() const { return name_; }

 private:
  std::string name_;
};

}  // namespace

std::string GetPrivateProfileString(const std::string& section, const std::string& key,
                                    const std::string& defaultValue, const std::string& fileName) {
  char buffer[ValueBufferSize];
  const DWORD length = GetPrivateProfileStringA(section.c_str(), key.c_str(), defaultValue.c_str(), buffer,
                                                ValueBufferSize, fileName.c_str());
  // The text ends at its first zero: a double-byte character cut by the
  // buffer's end leaves a zero where its first byte was.
  return std::string(buffer, std::find(buffer, buffer + length, '\0'));
}

// The system's call reads only files, so the text goes through one: the
// result is then the real call's on exactly these bytes.
std::string GetPrivateProfileStringFromText(const std::string& section, const std::string& key,
                                            const std::string& defaultValue, std::string_view text) {
  const TTemporaryIniFile file(text);
  return GetPrivateProfileString(section, key, defaultValue, file.Name());
}
