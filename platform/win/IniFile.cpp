// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/win/IniFile.h"

#include <fstream>
#include <string_view>

#include "platform/win/AsciiCase.h"
#include "platform/win/CharUpper932.h"

namespace {

// The Windows call fills a caller's buffer of 2048 characters, terminator included.
constexpr std::size_t MaxValueLength = 2047;
constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view Blanks = " \t\r\n\v\f";

std::string_view Trim(std::string_view Text) {
  const std::size_t first = Text.find_first_not_of(Blanks);
  // Text of nothing but blanks ends here, so the arithmetic below works on real positions.
  if (first == std::string_view::npos) return {};
  const std::size_t last = Text.find_last_not_of(Blanks);
  return Text.substr(first, last - first + 1);
}

std::string_view StripQuotes(std::string_view Value) {
  // The size test keeps a lone quote from matching itself as both ends. One pair at most is
  // removed.
  if (Value.size() >= 2 && (Value.front() == '"' || Value.front() == '\'') && Value.back() == Value.front()) {
    return Value.substr(1, Value.size() - 2);
  }
  return Value;
}

// Cut to the buffer's capacity without leaving half a double-byte character.
std::string Truncate(std::string_view Value) {
  if (Value.size() <= MaxValueLength) return std::string(Value);
  std::size_t length = 0;
  while (length < MaxValueLength) {
    const bool doubleByte = IsLeadByte932(static_cast<unsigned char>(Value[length]));
    const std::size_t width = doubleByte ? 2 : 1;
    // A lead byte at index 2046 would need 2048 bytes, so the cut then falls at 2046 instead of
    // 2047.
    if (length + width > MaxValueLength) break;
    length += width;
  }
  return std::string(Value.substr(0, length));
}

// The Windows call drops the default's trailing blanks too.
std::string Fallback(const std::string& DefaultValue) {
  // For an all-blank default the search gives npos, and npos + 1 wraps to 0, which yields "".
  return DefaultValue.substr(0, DefaultValue.find_last_not_of(Blanks) + 1);
}

// Scans the lines once, and the first matching key in the section wins. Keys ahead of the first
// header are passed over.
std::string ReadProfileString(const std::string& Section, const std::string& Key, const std::string& DefaultValue,
                              std::istream& File) {
  const std::string fallback = Fallback(DefaultValue);

  const std::string_view wantedSection = Trim(Section);
  const std::string_view wantedKey = Trim(Key);
  bool inSection = false;
  bool sectionSeen = false;
  bool firstLine = true;
  std::string line;
  while (std::getline(File, line)) {
    std::string_view text = line;
    // The mark is not among Blanks, so left in place it would hide a "[" at the start of the first
    // line.
    if (firstLine && text.substr(0, Utf8Bom.size()) == Utf8Bom) text.remove_prefix(Utf8Bom.size());
    firstLine = false;
    text = Trim(text);
    if (!text.empty() && text.front() == '[') {
      // Only the first section of the name counts.
      if (inSection) break;
      const std::size_t close = text.find(']');
      // The name starts at index 1, hence close - 1 as its length: "[ab]" has close 3 and gives 2
      // characters. Without a "]" the rest of the line is the name.
      const std::string_view name = Trim(text.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
      inSection = !sectionSeen && EqualsIgnoreAsciiCase(name, wantedSection);
      sectionSeen = sectionSeen || inSection;
      continue;
    }
    if (!inSection) continue;
    // The first "=" splits the line, so "a=b=c" has the value "b=c".
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) continue;
    if (!EqualsIgnoreAsciiCase(Trim(text.substr(0, equals)), wantedKey)) continue;
    // Trimming comes before the quotes are stripped, so blanks inside quotes survive. A key with
    // nothing after "=" returns "", not the default.
    return Truncate(StripQuotes(Trim(text.substr(equals + 1))));
  }
  return fallback;
}

}  // namespace

std::string GetPrivateProfileString(const std::string& Section, const std::string& Key,
                                    const std::string& DefaultValue, const std::string& FileName) {
  std::ifstream file(FileName, std::ios::binary);
  // A file that cannot be opened gives the same result as a missing key.
  if (!file) return Fallback(DefaultValue);
  return ReadProfileString(Section, Key, DefaultValue, file);
}
