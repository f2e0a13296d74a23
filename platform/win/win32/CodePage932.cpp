// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/win/CodePage932.h"

#include <windows.h>

#include "platform/win/CharUpper932.h"
#include "platform/win/win32/WideText.h"

// The real code-page-932 calls. Conversions try the whole text at once and fall
// back to one character at a time only when something in it does not convert,
// so that a bad byte costs one replacement character, as on every system.

namespace {

constexpr UINT CodePage932 = 932;
constexpr wchar_t ReplacementCharacter = 0xFFFD;
constexpr char UnmappableCp932 = '?';
constexpr char UnmappableCp932Text[] = {UnmappableCp932, '\0'};

// Strictly decoded code-page-932 text; false when any of it is invalid.
bool DecodeStrict(const char* Text, std::size_t Length, std::wstring& Out) {
  if (Length == 0) return true;
  const int size = CheckedTextLength(Length);
  const int wide = MultiByteToWideChar(CodePage932, MB_ERR_INVALID_CHARS, Text, size, nullptr, 0);
  if (wide <= 0) return false;
  const std::size_t start = Out.size();
  Out.resize(start + static_cast<std::size_t>(wide));
  MultiByteToWideChar(CodePage932, MB_ERR_INVALID_CHARS, Text, size, Out.data() + start, wide);
  return true;
}

std::wstring Cp932ToWide(std::string_view Cp932) {
  std::wstring wide;
  if (DecodeStrict(Cp932.data(), Cp932.size(), wide)) return wide;
  wide.clear();
  std::size_t i = 0;
  while (i < Cp932.size()) {
    const bool doubleByte = IsLeadByte932(static_cast<unsigned char>(Cp932[i])) && i + 1 < Cp932.size();
    if (doubleByte && DecodeStrict(Cp932.data() + i, 2, wide)) {
      i += 2;
    } else if (!doubleByte && DecodeStrict(Cp932.data() + i, 1, wide)) {
      ++i;
    } else {
      wide.push_back(ReplacementCharacter);  // one byte replaced, decoding resumes after it
      ++i;
    }
  }
  return wide;
}

// No best fit: a character without a code-page-932 form becomes '?', not a look-alike.
bool EncodeExact(const wchar_t* Text, int Length, std::string& Out) {
  BOOL usedDefault = FALSE;
  const int bytes = WideCharToMultiByte(CodePage932, WC_NO_BEST_FIT_CHARS, Text, Length, nullptr, 0,
                                        UnmappableCp932Text, &usedDefault);
  const std::size_t start = Out.size();
  Out.resize(start + static_cast<std::size_t>(bytes));
  WideCharToMultiByte(CodePage932, WC_NO_BEST_FIT_CHARS, Text, Length, Out.data() + start, bytes,
                      UnmappableCp932Text, &usedDefault);
  return !usedDefault;
}

bool IsHighSurrogate(wchar_t Unit) { return Unit >= 0xD800 && Unit <= 0xDBFF; }
bool IsLowSurrogate(wchar_t Unit) { return Unit >= 0xDC00 && Unit <= 0xDFFF; }

}  // namespace

std::string Cp932ToUtf8(std::string_view Cp932) { return NarrowText(CP_UTF8, Cp932ToWide(Cp932)); }

std::string Utf8ToCp932(std::string_view Utf8) {
  // Malformed UTF-8 comes back as U+FFFD, which has no code-page-932 form.
  const std::wstring wide = WidenText(CP_UTF8, Utf8);
  std::string result;
  if (wide.empty() || EncodeExact(wide.data(), CheckedTextLength(wide.size()), result)) return result;
  // Something had no form: one '?' per character, also for a pair of surrogates.
  result.clear();
  for (std::size_t i = 0; i < wide.size();) {
    const bool pair = IsHighSurrogate(wide[i]) && i + 1 < wide.size() && IsLowSurrogate(wide[i + 1]);
    if (pair) {
      result.push_back(UnmappableCp932);
      i += 2;
    } else {
      EncodeExact(wide.data() + i, 1, result);
      ++i;
    }
  }
  return result;
}
