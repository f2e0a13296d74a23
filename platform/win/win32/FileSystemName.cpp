#include "platform/win/FileSystemName.h"

#include <windows.h>

#include <climits>
#include <stdexcept>

// The program opens files through the ANSI calls, so a name it holds is in the
// ANSI code page (932 on the game's machines); the file system's own UTF-16
// is reached only through that code page.

namespace {

constexpr char UnmappableName[] = "?";  // no file name holds '?', so such a name opens nothing

int CheckedLength(std::size_t length) {
  if (length > static_cast<std::size_t>(INT_MAX)) throw std::length_error("name too long to convert");
  return static_cast<int>(length);
}

std::wstring Widen(UINT codePage, std::string_view text) {
  if (text.empty()) return {};
  const int size = CheckedLength(text.size());
  const int wide = MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0);
  std::wstring out(static_cast<std::size_t>(wide), L'\0');
  MultiByteToWideChar(codePage, 0, text.data(), size, out.data(), wide);
  return out;
}

// No best fit: a character the code page lacks must not turn into a
// look-alike that names some other file (the yen sign into a backslash).
std::string Narrow(UINT codePage, const std::wstring& wide) {
  if (wide.empty()) return {};
  const int size = CheckedLength(wide.size());
  const DWORD flags = codePage == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
  const char* fallback = codePage == CP_UTF8 ? nullptr : UnmappableName;
  const int bytes = WideCharToMultiByte(codePage, flags, wide.data(), size, nullptr, 0, fallback, nullptr);
  std::string out(static_cast<std::size_t>(bytes), '\0');
  WideCharToMultiByte(codePage, flags, wide.data(), size, out.data(), bytes, fallback, nullptr);
  return out;
}

}  // namespace

std::string FileSystemNameFromUtf8(std::string_view utf8) { return Narrow(CP_ACP, Widen(CP_UTF8, utf8)); }

std::string FileSystemNameToUtf8(std::string_view name) { return Narrow(CP_UTF8, Widen(CP_ACP, name)); }

// A 0x5C byte ends the name only when it is a character of its own, not the
// second byte of a double-byte one (ソ, 表).
std::string IncludeTrailingPathDelimiter(std::string name) {
  bool endsWithDelimiter = false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    endsWithDelimiter = name[i] == FileSystemDelimiter;
    if (IsDBCSLeadByte(static_cast<BYTE>(name[i])) && i + 1 < name.size()) ++i;
  }
  if (!endsWithDelimiter) name.push_back(FileSystemDelimiter);
  return name;
}
