// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/writers/RegistryWriter.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "platform/win/CodePage932.h"

// Wine's system.reg, as Wine itself writes it:
//   [Software\\Orvane\\Zarn] 1700000000
//   "path"="C:\\Games\\\x30bd"
// Key and value names and strings are escaped C-style, characters beyond ASCII
// as \xNNNN UTF-16 code units; numbers as dword:, other bytes as hex(type):.

namespace {

// Keeps every key and value in memory and rewrites the whole hive file after each change. SetValue
// files a value under its key and view, Clear empties the list, and both end in Flush, which
// builds the text through HivePath, Escape and ValueText. The prefix folder must already exist,
// since only the file in it is created.
constexpr const char* HiveFileName = "system.reg";
constexpr const char* HiveHeader = "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=win64\n\n";
constexpr const char* KeyTimestamp = " 1700000000\n";
constexpr const char* SoftwarePrefix = "software\\";
constexpr const char* Wow64Node = "Wow6432Node\\";
constexpr std::uint32_t RegSz = 1;
constexpr std::uint32_t RegExpandSz = 2;
constexpr std::uint32_t RegBinary = 3;
constexpr std::uint32_t RegDword = 4;
constexpr std::size_t DwordSize = 4;
constexpr char32_t FirstSupplementary = 0x10000;
constexpr char32_t HighSurrogateBase = 0xD800;
constexpr char32_t LowSurrogateBase = 0xDC00;
constexpr int SurrogateShift = 10;
constexpr char32_t SurrogateMask = 0x3FF;

// The code points of well-formed UTF-8 (our own conversion's output).
std::vector<char32_t> CodePoints(const std::string& Utf8) {
  std::vector<char32_t> points;
  for (std::size_t i = 0; i < Utf8.size();) {
    const auto lead = static_cast<unsigned char>(Utf8[i]);
    // The lead byte gives the sequence's length, and the mask below keeps its payload bits. E3 82
    // BD has length 3: E3 & 0F is 3, then six bits from each following byte make 0x30BD.
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t point = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length && i + k < Utf8.size(); ++k) point = (point << 6) | (Utf8[i + k] & 0x3F);
    points.push_back(point);
    i += static_cast<std::size_t>(length);
  }
  return points;
}

void AppendUnit(std::string& Out, char32_t Unit) {
  char escape[16];
  // Padded to four digits, so a hex digit in the text that follows cannot be taken for part of the
  // escape.
  std::snprintf(escape, sizeof escape, "\\x%04x", static_cast<unsigned>(Unit));
  Out += escape;
}

// Code-page-932 text as Wine escapes it inside quotes or brackets.
std::string Escape(const std::string& Cp932) {
  std::string out;
  for (const char32_t point : CodePoints(Cp932ToUtf8(Cp932))) {
    if (point == '\\' || point == '"') {
      out += '\\';
      out += static_cast<char>(point);
    } else if (point >= 0x20 && point < 0x7F) {
      out += static_cast<char>(point);
    } else if (point >= FirstSupplementary) {
      // Less 0x10000, the point has 20 bits, split ten and ten over a surrogate pair: 0x1F600
      // becomes d83d and de00.
      AppendUnit(out, HighSurrogateBase + ((point - FirstSupplementary) >> SurrogateShift));
      AppendUnit(out, LowSurrogateBase + ((point - FirstSupplementary) & SurrogateMask));
    } else {
      AppendUnit(out, point);
    }
  }
  return out;
}

std::string Hex(const std::string& Bytes) {
  std::string out;
  char pair[4];
  for (std::size_t i = 0; i < Bytes.size(); ++i) {
    // Without the cast a byte from 0x80 up could be sign-extended and print as ffffff80.
    std::snprintf(pair, sizeof pair, "%02x", static_cast<unsigned char>(Bytes[i]));
    if (i > 0) out += ',';
    out += pair;
  }
  return out;
}

std::string ValueText(std::uint32_t Type, const std::string& Data) {
  if (Type == RegSz) return "\"" + Escape(Data) + "\"";
  if (Type == RegExpandSz) return "str(2):\"" + Escape(Data) + "\"";
  // A dword whose data is not four bytes long falls through to the hex form, as hex(4):.
  if (Type == RegDword && Data.size() == DwordSize) {
    std::uint32_t value = 0;
    // The data is little-endian, so the bytes are taken from last to first: 01 02 00 00 gives
    // dword:00000201.
    for (std::size_t i = DwordSize; i-- > 0;) value = (value << 8) | static_cast<unsigned char>(Data[i]);
    char text[16];
    std::snprintf(text, sizeof text, "dword:%08x", static_cast<unsigned>(value));
    return text;
  }
  if (Type == RegBinary) return "hex:" + Hex(Data);
  char prefix[24];
  std::snprintf(prefix, sizeof prefix, "hex(%x):", static_cast<unsigned>(Type));
  return prefix + Hex(Data);
}

// For the 32-bit view, Software\Orvane becomes Software\Wow6432Node\Orvane. The prefix is compared
// in lower case because registry key names ignore case, while the caller's spelling is kept in the
// result.
std::string HivePath(const std::string& Key, TRegistryView View) {
  std::string path = Key;
  if (View == TRegistryView::ThirtyTwoBit) {
    const std::string software = SoftwarePrefix;
    std::string head = path.substr(0, software.size());
    for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (head != software) throw std::invalid_argument("only HKLM\\Software has a 32-bit view: " + Key);
    path.insert(software.size(), Wow64Node);
  }
  return path;
}

}  // namespace

// The file is not touched until the first SetValue or Clear.
TRegistryWriter::TRegistryWriter(std::string Prefix) : prefix_(std::move(Prefix)) {}

// The hive file stays in the prefix after the writer is gone.
TRegistryWriter::~TRegistryWriter() = default;

void TRegistryWriter::SetValue(const std::string& Key, const std::string& Name, std::uint32_t Type,
                               const std::string& Data, TRegistryView View) {
  TKey* target = nullptr;
  for (TKey& existing : keys_) {
    // The same path in the two views makes two separate keys.
    if (existing.Path == Key && existing.View == View) target = &existing;
  }
  if (target == nullptr) target = &keys_.emplace_back(TKey{Key, View, {}});
  target->Values.push_back({Name, Type, Data});
  Flush();
}

void TRegistryWriter::Clear() {
  keys_.clear();
  Flush();
}

void TRegistryWriter::Flush() const {
  // The text is complete before the file is opened, so a key that HivePath rejects throws while
  // the old file is still whole.
  std::string hive = HiveHeader;
  for (const TKey& key : keys_) {
    hive += "[" + Escape(HivePath(key.Path, key.View)) + "]" + KeyTimestamp;
    for (const TValue& value : key.Values) {
      // An empty name means the key's default value, which is written as a bare @ without quotes.
      hive += (value.Name.empty() ? std::string("@") : "\"" + Escape(value.Name) + "\"") + "=" +
              ValueText(value.Type, value.Data) + "\n";
    }
    hive += "\n";
  }
  std::ofstream out(prefix_ + "/" + HiveFileName, std::ios::binary | std::ios::trunc);
  out << hive;
  if (!out) throw std::runtime_error("cannot write " + prefix_ + "/" + HiveFileName);
}
