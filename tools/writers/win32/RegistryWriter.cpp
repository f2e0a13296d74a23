// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/writers/RegistryWriter.h"

#include <windows.h>

#include <stdexcept>

// The machine's own registry. Keys are created with write access and removed
// by Clear and the destructor, so a test leaves the registry as it found it
// (apart from empty parent keys).

namespace {

REGSAM ViewFlag(TRegistryView view) { return view == TRegistryView::ThirtyTwoBit ? KEY_WOW64_32KEY : 0; }

}  // namespace

TRegistryWriter::TRegistryWriter(std::string prefix) : prefix_(std::move(prefix)) {}

TRegistryWriter::~TRegistryWriter() { Clear(); }

void TRegistryWriter::SetValue(const std::string& key, const std::string& name, std::uint32_t type,
                               const std::string& data, TRegistryView view) {
  HKEY handle = nullptr;
  if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, key.c_str(), 0, nullptr, 0, KEY_WRITE | ViewFlag(view), nullptr, &handle,
                      nullptr) != ERROR_SUCCESS) {
    throw std::runtime_error("cannot create registry key " + key);
  }
  // The string types are stored with their terminating zero.
  std::string bytes = data;
  if (type == REG_SZ || type == REG_EXPAND_SZ) bytes.push_back('\0');
  const LONG result = RegSetValueExA(handle, name.c_str(), 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                                     static_cast<DWORD>(bytes.size()));
  RegCloseKey(handle);
  if (result != ERROR_SUCCESS) throw std::runtime_error("cannot set registry value " + key + "\\" + name);
  bool known = false;
  for (const TKey& existing : keys_) known = known || (existing.Path == key && existing.View == view);
  if (!known) keys_.push_back(TKey{key, view, {}});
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
