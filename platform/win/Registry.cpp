// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/win/Registry.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>

#include "platform/win/AsciiCase.h"
#include "platform/win/CodePage932.h"
#include "platform/win/FileSystemName.h"
#include "platform/win/Utf8.h"

// Wine keeps HKEY_LOCAL_MACHINE in the text file system.reg of its prefix:
//   [Software\\Orvane\\Zarn] 1700000000
//   #time=1d9c0c4f1f5e2a0
//   "path"="C:\\Games\\Zarn"
// Names and strings are escaped C-style; characters outside ASCII are written
// as \xNNNN UTF-16 code units.

namespace {

constexpr const char* HiveFileName = "system.reg";
constexpr const char* DefaultPrefixFolder = ".wine";
constexpr std::string_view StringPrefix = "str(";
constexpr std::string_view DwordPrefix = "dword:";
constexpr std::string_view HexPrefix = "hex";
// A 32-bit program on a 64-bit prefix reads HKLM\Software through this node.
constexpr std::string_view SoftwareKey = "software\\";
constexpr std::string_view Wow64Node = "Wow6432Node\\";
constexpr int MaxHexEscapeDigits = 4;
constexpr int MaxOctalEscapeDigits = 3;

int HexDigitValue(char C) {
  if (C >= '0' && C <= '9') return C - '0';
  if (C >= 'a' && C <= 'f') return C - 'a' + 10;
  if (C >= 'A' && C <= 'F') return C - 'A' + 10;
  return -1;
}

// Collects UTF-16 code units as UTF-8, pairing surrogates; a lone surrogate
// becomes U+FFFD.
class TUtf16Sink {
 public:
  explicit TUtf16Sink(std::string& Out) : out_(Out) {}
  ~TUtf16Sink() { Flush(); }
  TUtf16Sink(const TUtf16Sink&) = delete;
  TUtf16Sink& operator=(const TUtf16Sink&) = delete;

  void Unit(char16_t Unit) {
    if (IsLowSurrogate(Unit) && high_ != NoHighSurrogate) {
      AppendUtf8(out_, SupplementaryFirst + ((char32_t{high_} - HighSurrogateFirst) << SurrogateBits) +
                           (char32_t{Unit} - LowSurrogateFirst));
      high_ = NoHighSurrogate;
      return;
    }
    Flush();
    if (IsHighSurrogate(Unit)) {
      high_ = Unit;
    } else {
      AppendUtf8(out_, IsLowSurrogate(Unit) ? ReplacementCharacter : char32_t{Unit});
    }
  }
  void Raw(char Byte) {
    Flush();
    out_.push_back(Byte);
  }
  void Flush() {
    if (high_ != NoHighSurrogate) AppendUtf8(out_, ReplacementCharacter);
    high_ = NoHighSurrogate;
  }

 private:
  static constexpr char16_t HighSurrogateFirst = 0xD800, HighSurrogateLast = 0xDBFF;
  static constexpr char16_t LowSurrogateFirst = 0xDC00, LowSurrogateLast = 0xDFFF;
  static constexpr char32_t SupplementaryFirst = 0x10000;
  static constexpr int SurrogateBits = 10;
  // No code unit 0 is a high surrogate, so it marks that none is waiting.
  static constexpr char16_t NoHighSurrogate = 0;
  static bool IsHighSurrogate(char16_t Unit) { return Unit >= HighSurrogateFirst && Unit <= HighSurrogateLast; }
  static bool IsLowSurrogate(char16_t Unit) { return Unit >= LowSurrogateFirst && Unit <= LowSurrogateLast; }

  std::string& out_;
  char16_t high_ = NoHighSurrogate;
};

// Reads an escaped name or string whose opening quote (or bracket) has been
// consumed, up to the unescaped terminator; the text comes back as UTF-8 and
// `Pos` stands after the terminator. Nullopt when the terminator is missing.
std::optional<std::string> Unescape(std::string_view Text, std::size_t& Pos, char Terminator) {
  std::string out;
  {
    TUtf16Sink sink(out);
    while (Pos < Text.size()) {
      const char c = Text[Pos++];
      if (c == Terminator) {
        sink.Flush();
        return out;
      }
      if (c != '\\' || Pos >= Text.size()) {
        sink.Raw(c);  // bytes beyond ASCII are already UTF-8 in the file
        continue;
      }
      const char e = Text[Pos++];
      switch (e) {
        case 'a': sink.Unit(u'\a'); break;
        case 'b': sink.Unit(u'\b'); break;
        case 'e': sink.Unit(0x1B); break;
        case 'f': sink.Unit(u'\f'); break;
        case 'n': sink.Unit(u'\n'); break;
        case 'r': sink.Unit(u'\r'); break;
        case 't': sink.Unit(u'\t'); break;
        case 'v': sink.Unit(u'\v'); break;
        case 'x': {
          unsigned value = 0;
          int digits = 0;
          while (digits < MaxHexEscapeDigits && Pos < Text.size() && HexDigitValue(Text[Pos]) >= 0) {
            value = value * 16 + static_cast<unsigned>(HexDigitValue(Text[Pos++]));
            ++digits;
          }
          if (digits == 0) {
            sink.Unit(u'x');
          } else {
            sink.Unit(static_cast<char16_t>(value));
          }
          break;
        }
        default:
          if (e >= '0' && e <= '7') {
            unsigned value = static_cast<unsigned>(e - '0');
            int digits = 1;
            while (digits < MaxOctalEscapeDigits && Pos < Text.size() && Text[Pos] >= '0' && Text[Pos] <= '7') {
              value = value * 8 + static_cast<unsigned>(Text[Pos++] - '0');
              ++digits;
            }
            sink.Unit(static_cast<char16_t>(value));
          } else {
            sink.Raw(e);  // \\ and \" and anything else stand for themselves
          }
      }
    }
  }
  return std::nullopt;
}

std::string CutAtZero(std::string Text) {
  const std::size_t zero = Text.find('\0');
  if (zero != std::string::npos) Text.resize(zero);
  return Text;
}

std::optional<std::string> ParseHexBytes(std::string_view Text) {
  std::string bytes;
  int high = -1;
  for (const char c : Text) {
    if (c == ',' || c == ' ' || c == '\t' || c == '\\' || c == '\r') continue;
    const int digit = HexDigitValue(c);
    if (digit < 0) return std::nullopt;
    if (high < 0) {
      high = digit;
    } else {
      bytes.push_back(static_cast<char>(high * 16 + digit));
      high = -1;
    }
  }
  if (high >= 0) return std::nullopt;
  return bytes;
}

// String data stored as hex: UTF-16LE code units up to the first zero unit.
std::string Utf16BytesToUtf8(const std::string& Bytes) {
  std::string utf8;
  {
    TUtf16Sink sink(utf8);
    for (std::size_t i = 0; i + 1 < Bytes.size(); i += 2) {
      const auto unit = static_cast<char16_t>(static_cast<unsigned char>(Bytes[i]) |
                                              static_cast<unsigned char>(Bytes[i + 1]) << 8);
      if (unit == 0) break;
      sink.Unit(unit);
    }
  }
  return utf8;
}

// The value text after '=' in one of Wine's forms. Text (every form Wine
// writes as a quoted string, and string types written as hex) comes back as
// UTF-8 with `Text` set; the caller decides what code page it needs.
bool DecodeValue(std::string_view Text, std::uint32_t& Type, std::string& Data, bool& IsText) {
  IsText = false;
  std::size_t pos = 0;
  if (Text.substr(0, 1) == "\"") {
    pos = 1;
    const auto value = Unescape(Text, pos, '"');
    if (!value) return false;
    Type = REG_SZ;
    Data = CutAtZero(*value);
    IsText = true;
    return true;
  }
  if (Text.substr(0, StringPrefix.size()) == StringPrefix) {
    const std::size_t close = Text.find("):\"");
    if (close == std::string_view::npos) return false;
    const std::string number(Text.substr(StringPrefix.size(), close - StringPrefix.size()));
    char* end = nullptr;
    const unsigned long parsed = std::strtoul(number.c_str(), &end, 16);
    if (number.empty() || *end != '\0') return false;
    pos = close + 3;
    const auto value = Unescape(Text, pos, '"');
    if (!value) return false;
    Type = static_cast<std::uint32_t>(parsed);
    Data = *value;
    if (Type == REG_SZ || Type == REG_EXPAND_SZ) Data = CutAtZero(Data);
    IsText = true;
    return true;
  }
  if (Text.substr(0, DwordPrefix.size()) == DwordPrefix) {
    const std::string digits(Text.substr(DwordPrefix.size()));
    char* end = nullptr;
    const unsigned long value = std::strtoul(digits.c_str(), &end, 16);
    if (digits.empty() || *end != '\0') return false;
    Type = REG_DWORD;
    Data.clear();
    for (int shift = 0; shift < 32; shift += 8) Data.push_back(static_cast<char>((value >> shift) & 0xFF));
    return true;
  }
  if (Text.substr(0, HexPrefix.size()) == HexPrefix) {
    std::string_view rest = Text.substr(HexPrefix.size());
    Type = REG_BINARY;
    if (!rest.empty() && rest.front() == '(') {
      const std::size_t close = rest.find(')');
      if (close == std::string_view::npos) return false;
      const std::string number(rest.substr(1, close - 1));
      char* end = nullptr;
      const unsigned long parsed = std::strtoul(number.c_str(), &end, 16);
      if (number.empty() || *end != '\0') return false;
      Type = static_cast<std::uint32_t>(parsed);
      rest.remove_prefix(close + 1);
    }
    if (rest.empty() || rest.front() != ':') return false;
    const auto bytes = ParseHexBytes(rest.substr(1));
    if (!bytes) return false;
    // Wine falls back to hex for string data it cannot write as text.
    IsText = Type == REG_SZ || Type == REG_EXPAND_SZ;
    Data = IsText ? CutAtZero(Utf16BytesToUtf8(*bytes)) : *bytes;
    return true;
  }
  return false;
}

std::string_view TrimRight(std::string_view Text) {
  while (!Text.empty() && (Text.back() == '\r' || Text.back() == ' ' || Text.back() == '\t')) Text.remove_suffix(1);
  return Text;
}

std::string_view TrimLeft(std::string_view Text) {
  while (!Text.empty() && (Text.front() == ' ' || Text.front() == '\t')) Text.remove_prefix(1);
  return Text;
}

// On UTF-8 text every 0x5C byte is a backslash: no character has it inside.
std::string MapBackslashes(std::string Text) {
  for (char& c : Text)
    if (c == '\\') c = FileSystemDelimiter;
  return Text;
}

std::optional<std::string> RealPath(const std::string& Path) {
  char resolved[PATH_MAX];
  if (::realpath(Path.c_str(), resolved) == nullptr) return std::nullopt;
  return std::string(resolved);
}

}  // namespace

std::string WinePrefix() {
  const char* prefix = std::getenv("WINEPREFIX");
  if (prefix != nullptr && *prefix != '\0') return prefix;
  const char* home = std::getenv("HOME");
  if (home == nullptr || *home == '\0') {
    const passwd* user = ::getpwuid(::getuid());
    home = user != nullptr ? user->pw_dir : "";
  }
  return std::string(home) + "/" + DefaultPrefixFolder;
}

TRegistry::TRegistry(std::string Prefix) : prefix_(std::move(Prefix)) {}

bool TRegistry::OpenKeyReadOnly(const std::string& Key) {
  CloseKey();
  std::ifstream hive(prefix_ + "/" + HiveFileName, std::ios::binary);
  if (!hive) return false;
  return OpenKeyFrom(Key, hive);
}

bool TRegistry::OpenKeyFrom(const std::string& Key, std::istream& Hive) {
  std::string wanted = Cp932ToUtf8(Key);
  while (!wanted.empty() && wanted.front() == '\\') wanted.erase(0, 1);
  while (!wanted.empty() && wanted.back() == '\\') wanted.pop_back();
  std::string wow64;
  if (EqualsIgnoreAsciiCase(std::string_view(wanted).substr(0, SoftwareKey.size()), SoftwareKey)) {
    wow64 = wanted.substr(0, SoftwareKey.size()) + std::string(Wow64Node) + wanted.substr(SoftwareKey.size());
  }

  // The key itself wins; the 32-bit view of a 64-bit prefix is the fall-back.
  std::vector<std::pair<std::string, std::string>> found[2];
  bool seen[2] = {false, false};
  int collecting = -1;
  std::string line;
  while (std::getline(Hive, line)) {
    std::string_view text = TrimRight(line);
    if (!text.empty() && text.front() == '[') {
      collecting = -1;
      std::size_t pos = 1;
      const auto name = Unescape(text, pos, ']');
      if (!name) continue;
      if (!seen[0] && EqualsIgnoreAsciiCase(*name, wanted)) collecting = 0;
      else if (!wow64.empty() && !seen[1] && EqualsIgnoreAsciiCase(*name, wow64)) collecting = 1;
      if (collecting >= 0) seen[collecting] = true;
      continue;
    }
    if (collecting < 0 || text.empty()) continue;
    std::string name;
    std::size_t pos = 0;
    if (text.front() == '@') {
      pos = 1;
    } else if (text.front() == '"') {
      pos = 1;
      const auto parsed = Unescape(text, pos, '"');
      if (!parsed) continue;
      name = *parsed;
    } else {
      continue;  // #time=, #class= and other metadata
    }
    if (pos >= text.size() || text[pos] != '=') continue;
    std::string value(text.substr(pos + 1));
    // Long hex data goes on over lines that end in a backslash.
    while (value.substr(0, HexPrefix.size()) == HexPrefix && !value.empty() && value.back() == '\\' &&
           std::getline(Hive, line)) {
      value.pop_back();
      value += TrimLeft(TrimRight(line));
    }
    found[collecting].emplace_back(std::move(name), std::move(value));
  }
  const int chosen = seen[0] ? 0 : (seen[1] ? 1 : -1);
  if (chosen < 0) return false;
  values_ = std::move(found[chosen]);
  open_ = true;
  return true;
}

void TRegistry::CloseKey() {
  open_ = false;
  values_.clear();
}

bool TRegistry::FindValue(const std::string& Name, std::uint32_t& Type, std::string& Data, bool& IsText) const {
  if (!open_) return false;
  const std::string wanted = Cp932ToUtf8(Name);
  for (const auto& [valueName, valueText] : values_) {
    if (!EqualsIgnoreAsciiCase(valueName, wanted)) continue;
    return DecodeValue(valueText, Type, Data, IsText);
  }
  return false;
}

bool TRegistry::QueryValue(const std::string& Name, std::uint32_t& Type, std::string& Data) const {
  bool isText = false;
  if (!FindValue(Name, Type, Data, isText)) return false;
  // The ANSI call hands text out in the system's code page.
  if (isText) Data = Utf8ToCp932(Data);
  return true;
}

std::optional<std::string> TRegistry::ReadStringUtf8(const std::string& Name) const {
  std::uint32_t type = 0;
  std::string data;
  bool isText = false;
  if (!FindValue(Name, type, data, isText)) return std::string();
  if (type == REG_SZ || type == REG_EXPAND_SZ) return data;
  // A value without data reads as empty before its type is looked at.
  if (data.empty()) return std::string();
  return std::nullopt;
}

std::string TRegistry::MapDosPath(const std::string& Path) const {
  const bool driveForm = Path.size() >= 2 && Path[1] == ':' && IsLowerAscii(LowerAscii(Path[0])) &&
                         (Path.size() == 2 || Path[2] == '\\' || Path[2] == '/');
  if (!driveForm) return Path;
  const char drive = LowerAscii(Path[0]);
  const std::string devices = prefix_ + "/dosdevices";
  const std::string link = devices + "/" + drive + ":";
  std::string base;
  struct stat info {};
  if (::lstat(link.c_str(), &info) == 0) {
    base = link;
    if (S_ISLNK(info.st_mode)) {
      char target[PATH_MAX];
      const ssize_t length = ::readlink(link.c_str(), target, sizeof target - 1);
      if (length > 0) {
        const std::string text(target, static_cast<std::size_t>(length));
        base = text.front() == '/' ? text : devices + "/" + text;
      }
    }
  } else if (drive == 'c') {
    // A prefix without dosdevices still has its system drive in the usual place.
    base = prefix_ + "/drive_c";
  } else {
    return Path;  // a drive the prefix does not know stays as written
  }
  if (const auto resolved = RealPath(base)) base = *resolved;
  return base + MapBackslashes(Path.substr(2));
}
