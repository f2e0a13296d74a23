// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/writers/RegistryWriter.h"

#include <windows.h>

#include <stdexcept>

// The machine's own registry. Keys are created with write access and removed
// by Clear and the destructor, so a test leaves the registry as it found it
// (apart from empty parent keys).

namespace {

REGSAM ViewFlag(TRegistryView View) { return View == TRegistryView::ThirtyTwoBit ? KEY_WOW64_32KEY : 0; }

}  // namespace

TRegistryWriter::TRegistryWriter(std::string Prefix) : prefix_(std::move(Prefix)) {}

TRegistryWriter::~TRegistryWriter() { Clear(); }

void TRegistryWriter::SetValue(const std::string& Key, const std::string& Name, std::uint32_t Type,
                               const std::string& Data, TRegistryView View) {
  HKEY handle = nullptr;
  if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, Key.c_str(), 0, nullptr, 0, KEY_WRITE | ViewFlag(View), nullptr, &handle,
                      nullptr) != ERROR_SUCCESS) {
    throw std::runtime_error("cannot create registry key " + Key);
  }
  // The string types are stored with their terminating zero.
  std::string bytes = Data;
  if (Type == REG_SZ || Type == REG_EXPAND_SZ) bytes.push_back('\0');
  const LONG result = RegSetValueExA(handle, Name.c_str(), 0, Type, reinterpret_cast<const BYTE*>(bytes.data()),
                                     static_cast<DWORD>(bytes.size()));
  RegCloseKey(handle);
  if (result != ERROR_SUCCESS) throw std::runtime_error("cannot set registry value " + Key + "\\" + Name);
  bool known = false;
  for (const TKey& existing : keys_) known = known || (existing.Path == Key && existing.View == View);
  if (!known) keys_.push_back(TKey{Key, View, {}});
}

void TRegistryWriter::Clear() {
  // Deepest first, so that a key is empty of the subkeys we made when it goes.
  for (auto key = keys_.rbegin(); key != keys_.rend(); ++key) {
    RegDeleteKeyExA(HKEY_LOCAL_MACHINE, key->Path.c_str(), ViewFlag(key->View), 0);
  }
  keys_.clear();
}

// Every value went into the registry when it was set.
void TRegistryWriter::Flush() const {}
