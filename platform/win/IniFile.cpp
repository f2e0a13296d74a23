// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/win/IniFile.h"

#include <fstream>
#include <string_view>

#include "platform/win/AsciiCase.h"
#include "platform/win/CodePage932.h"

namespace {

// The Windows call fills a caller's buffer of 2048 characters, terminator included.
constexpr std::size_t MaxValueLength = 2047;
constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view Blanks = " \t\r\n\v\f";

std::string_view Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(Blanks);
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(Blanks);
  return text.substr(first, last - first + 1);
}

std::string_view StripQuotes(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

// Cut to the buffer's capacity without leaving half a double-byte character.
std::string Truncate(std::string_view value) {
  if (value.size() <= MaxValueLength) return std::string(value);
  std::size_t length = 0;
  while (length < MaxValueLength) {
    const bool doubleByte = IsLeadByte932(static_cast<unsigned char>(value[length]));
    const std::size_t width = doubleByte ? 2 : 1;
    if (length + width > MaxValueLength) break;
    length += width;
  }
  return std::string(value.substr(0, length));
}

// The Windows call drops the default's trailing blanks too.
std::string Fallback(const std::string& defaultValue) {
  return defaultValue.substr(0, defaultValue.find_last_not_of(Blanks) + 1);
}

std::string ReadProfileString(const std::string& section, const std::string& key, const std::string& defaultValue,
                              std::istream& file) {
  const std::string fallback = Fallback(defaultValue);

  const std::string_view wantedSection = Trim(section);
  const std::string_view wantedKey = Trim(key);
  bool inSection = false;
  bool sectionSeen = false;
  bool firstLine = true;
  std::string line;
  while (std::getline(file, line)) {
    std::string_view text = line;
    if (firstLine && text.substr(0, Utf8Bom.size()) == Utf8Bom) text.remove_prefix(Utf8Bom.size());
    firstLine = false;
    text = Trim(text);
    if (!text.empty() && text.front() == '[') {
      // Only the first section of the name counts.
      if (inSection) break;
      const std::size_t close = text.find(']');
      const std::string_view name = Trim(text.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
      inSection = !sectionSeen && EqualsIgnoreAsciiCase(name, wantedSection);
      sectionSeen = sectionSeen || inSection;
      continue;
    }
    if (!inSection) continue;
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) continue;
    if (!EqualsIgnoreAsciiCase(Trim(text.substr(0, equals)), wantedKey)) continue;
    return Truncate(StripQuotes(Trim(text.substr(equals + 1))));
  }
  return fallback;
}

}  // namespace

std::string GetPrivateProfileString(const std::string& section, const std::string& key,
                                    const std::string& defaultValue, const std::string& fileName) {
  std::ifstream file(fileName, std::ios::binary);
  if (!file) return Fallback(defaultValue);
  return ReadProfileString(section, key, defaultValue, file);
}
