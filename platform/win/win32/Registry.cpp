// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/win/Registry.h"

#include <windows.h>

#include "platform/win/win32/WideText.h"

// The machine registry itself: HKEY_LOCAL_MACHINE through the ANSI calls.

namespace {

constexpr REGSAM ReadAccess = KEY_READ;
// A 32-bit program's installer writes HKLM\Software into the 32-bit view;
// this 64-bit build looks there when its own view lacks the key.
constexpr REGSAM ThirtyTwoBitView = KEY_WOW64_32KEY;

HKEY Key(void* Handle) { return static_cast<HKEY>(Handle); }

template <typename TText>
TText CutAtZero(TText Text) {
  const std::size_t zero = Text.find(typename TText::value_type{});
  if (zero != TText::npos) Text.resize(zero);
  return Text;
}

}  // namespace

std::string WinePrefix() { return {}; }

TRegistry::TRegistry(std::string Prefix) : prefix_(std::move(Prefix)) {}

bool TRegistry::OpenKeyReadOnly(const std::string& Key) {
  CloseKey();
  HKEY handle = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, Key.c_str(), 0, ReadAccess, &handle) != ERROR_SUCCESS &&
      RegOpenKeyExA(HKEY_LOCAL_MACHINE, Key.c_str(), 0, ReadAccess | ThirtyTwoBitView, &handle) != ERROR_SUCCESS) {
    return false;
  }
  key_ = handle;
  open_ = true;
  return true;
}

void TRegistry::CloseKey() {
  if (key_ != nullptr) RegCloseKey(Key(key_));
  key_ = nullptr;
  open_ = false;
}

bool TRegistry::QueryValue(const std::string& Name, std::uint32_t& Type, std::string& Data) const {
  if (!open_) return false;
  // The size first, then the data; the value may grow in between, so ask again then.
  for (;;) {
    DWORD valueType = 0;
    DWORD size = 0;
    if (RegQueryValueExA(Key(key_), Name.c_str(), nullptr, &valueType, nullptr, &size) != ERROR_SUCCESS) return false;
    std::string bytes(size, '\0');
    const LONG result = RegQueryValueExA(Key(key_), Name.c_str(), nullptr, &valueType,
                                         reinterpret_cast<BYTE*>(bytes.data()), &size);
    if (result == ERROR_MORE_DATA) continue;
    if (result != ERROR_SUCCESS) return false;
    bytes.resize(size);
    Type = valueType;
    Data = (Type == REG_SZ || Type == REG_EXPAND_SZ) ? CutAtZero(std::move(bytes)) : std::move(bytes);
    return true;
  }
}

// The Unicode call hands the value over as UTF-16, before any code page can
// lose a character; value names are ASCII in this program's keys but are
// widened as UTF-8 all the same.
std::optional<std::string> TRegistry::ReadStringUtf8(const std::string& Name) const {
  if (!open_) return std::string();
  const std::wstring wideName = WidenText(CP_UTF8, Name);
  for (;;) {
    DWORD valueType = 0;
    DWORD size = 0;
    if (RegQueryValueExW(Key(key_), wideName.c_str(), nullptr, &valueType, nullptr, &size) != ERROR_SUCCESS)
      return std::string();
    if (valueType != REG_SZ && valueType != REG_EXPAND_SZ) {
      // A value without data reads as empty before its type is looked at.
      if (size == 0) return std::string();
      return std::nullopt;
    }
    std::wstring text(size / sizeof(wchar_t) + 1, L'\0');
    DWORD bytes = size;
    const LONG result = RegQueryValueExW(Key(key_), wideName.c_str(), nullptr, &valueType,
                                         reinterpret_cast<BYTE*>(text.data()), &bytes);
    if (result == ERROR_MORE_DATA) continue;  // the value grew in between
    if (result != ERROR_SUCCESS) return std::string();
    text.resize(bytes / sizeof(wchar_t));
    return NarrowText(CP_UTF8, CutAtZero(std::move(text)));
  }
}

std::string TRegistry::MapDosPath(const std::string& Path) const { return Path; }
