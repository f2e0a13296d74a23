// SPDX-License-Identifier: GPL-3.0-or-later
// Writes registry values under HKEY_LOCAL_MACHINE where the platform layer's
// TRegistry reads them: on Linux into the system.reg of a Wine prefix, in the
// text form Wine keeps; on Windows into the machine's own registry, through
// the ANSI calls. Tests use it to give both builds the same values.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class TRegistryView {
  Native,      // the view of this program
  ThirtyTwoBit  // where a 32-bit installer's HKLM\Software goes on 64-bit Windows
};

class TRegistryWriter {
 public:
  // The prefix folder on Linux (its system.reg is replaced); ignored on Windows.
  explicit TRegistryWriter(std::string Prefix);
  // On Windows, removes the keys it made: the machine's registry is shared.
  ~TRegistryWriter();
  TRegistryWriter(const TRegistryWriter&) = delete;
  TRegistryWriter& operator=(const TRegistryWriter&) = delete;

  // Creates the key if needed and sets one value. Data are the value's bytes:
  // code-page-932 text without a terminating zero for the two string types
  // (the writer adds it), the raw bytes for every other type.
  void SetValue(const std::string& Key, const std::string& Name, std::uint32_t Type, const std::string& Data,
                TRegistryView View = TRegistryView::Native);
  // Removes every key written so far, with its values.
  void Clear();

 private:
  struct TValue {
    std::string Name;
    std::uint32_t Type;
    std::string Data;
  };
  struct TKey {
    std::string Path;
    TRegistryView View;
    std::vector<TValue> Values;
  };
  void Flush() const;

  std::string prefix_;
  std::vector<TKey> keys_;
};
