// SPDX-License-Identifier: GPL-3.0-or-later
#include "e2e/WinePrefix.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

constexpr char32_t FirstSupplementary = 0x10000;
constexpr char32_t LastAscii = 0x7E;
constexpr char32_t FirstPrintableAscii = 0x20;

// Code points of well-formed UTF-8 (the tests write their own names).
std::u32string CodePoints(std::string_view Utf8) {
  std::u32string result;
  for (std::size_t i = 0; i < Utf8.size();) {
    const auto lead = static_cast<unsigned char>(Utf8[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (i + length > Utf8.size()) throw std::invalid_argument("cut UTF-8 sequence");
    // The mask keeps the lead byte's payload bits: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. Each
    // further byte adds six: E3 82 A2 gives 3, then 0xC2, then 0x30A2.
    char32_t value = length == 1 ? lead : lead & (0xFF >> (length + 1));
    for (std::size_t k = 1; k < length; ++k) value = value << 6 | (static_cast<unsigned char>(Utf8[i + k]) & 0x3F);
    result.push_back(value);
    i += length;
  }
  return result;
}

bool IsHexDigit(char32_t C) { return (C >= '0' && C <= '9') || (C >= 'a' && C <= 'f') || (C >= 'A' && C <= 'F'); }

std::u16string Utf16(const std::u32string& Text) {
  std::u16string units;
  for (const char32_t c : Text) {
    if (c < FirstSupplementary) {
      units.push_back(static_cast<char16_t>(c));
    } else {
      // Above the 16-bit range a character takes two units, ten bits of the offset in each:
      // U+1F600 has offset 0xF600 and becomes D83D DE00.
      const char32_t offset = c - FirstSupplementary;
      units.push_back(static_cast<char16_t>(0xD800 + (offset >> 10)));
      units.push_back(static_cast<char16_t>(0xDC00 + (offset & 0x3FF)));
    }
  }
  return units;
}

}  // namespace

std::string WineRegistryString(std::string_view Utf8) {
  const std::u16string units = Utf16(CodePoints(Utf8));
  std::string out = "\"";
  for (std::size_t i = 0; i < units.size(); ++i) {
    const char16_t unit = units[i];
    // Tested before the printable range, which holds both characters and would let them through
    // unescaped.
    if (unit == '\\' || unit == '"') {
      out += '\\';
      out += static_cast<char>(unit);
    } else if (unit >= FirstPrintableAscii && unit <= LastAscii) {
      out += static_cast<char>(unit);
    } else {
      // An é before "a" becomes \x00e9a, since \xe9a would read as one number; before "g", \xe9 is
      // enough. A next unit that is itself escaped starts with a backslash, so it needs no
      // padding.
      const bool hexFollows = i + 1 < units.size() && IsHexDigit(units[i + 1]);
      // Room for the longest escape: \x, four digits and the terminating null make seven.
      char escape[8];
      std::snprintf(escape, sizeof escape, hexFollows ? "\\x%04x" : "\\x%x", static_cast<unsigned>(unit));
      out += escape;
    }
  }
  return out + "\"";
}

TWinePrefix::TWinePrefix() {
  fs::create_directories(fs::path(Path()) / "drive_c");
  fs::create_directories(fs::path(Path()) / "dosdevices");
  // The relative target is resolved from dosdevices, the link's own folder, not from the working
  // directory.
  fs::create_directory_symlink("../drive_c", fs::path(Path()) / "dosdevices" / "c:");
}

// The folder must exist, as canonical throws otherwise.
std::string TWinePrefix::DriveC() const { return fs::canonical(fs::path(Path()) / "drive_c").string(); }

void TWinePrefix::WriteSystemReg(std::string_view Key, std::string_view ValueName, std::string_view Data) const {
  // Key names are written with doubled backslashes, like strings.
  std::string escapedKey;
  // Software\Wine becomes Software\\Wine; all other bytes pass unchanged.
  for (const char c : Key) escapedKey += c == '\\' ? std::string("\\\\") : std::string(1, c);
  std::ofstream file(fs::path(Path()) / "system.reg", std::ios::binary | std::ios::trunc);
  file << "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=win32\n\n"
       << "[" << escapedKey << "] 1700000000\n#time=1d9c0c4f1f5e2a0\n"
       << WineRegistryString(ValueName) << "=" << Data << "\n\n";
  // A failed open turns the writes above into no-ops without throwing, so this check after them
  // catches it.
  if (!file) throw std::runtime_error("cannot write system.reg in " + Path());
}
