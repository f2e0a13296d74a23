// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/NameMatch.h"

#include <windows.h>

#include "platform/win/CodePage932.h"
#include "platform/win/win32/WideText.h"

// Windows has NFKC (NormalizeString) and lower-casing (LCMapStringEx), but no
// full case folding: the folds that are not a character's lower case are
// added here, so that both builds match the same names.

namespace {

// Full case folding where it differs from the lower case of the NFKC form:
// the characters that fold into more than one, and final sigma. Characters
// whose fold NFKC already takes care of (ligatures, symbol variants) are absent.
struct TSpecialFold {
  wchar_t from;
  const wchar_t* to;
};
constexpr TSpecialFold SpecialFolds[] = {
    {L'\u00DF', L"ss"},      // sharp s
    {L'\u1E9E', L"ss"},      // capital sharp s
    {L'\u03C2', L"\u03C3"},  // final sigma
};

// The NFKC form, or the text as it is when the system cannot normalise it
// (for want of memory): names then still match by case, as on Linux.
std::wstring Nfkc(const std::wstring& Text) {
  if (Text.empty()) return {};
  const int size = CheckedTextLength(Text.size());
  int estimate = NormalizeString(NormalizationKC, Text.data(), size, nullptr, 0);
  // The first answer is an estimate; a buffer too small is answered with a better one.
  for (;;) {
    if (estimate <= 0) return Text;
    std::wstring out(static_cast<std::size_t>(estimate), L'\0');
    const int length = NormalizeString(NormalizationKC, Text.data(), size, out.data(), estimate);
    if (length > 0) {
      out.resize(static_cast<std::size_t>(length));
      return out;
    }
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) return Text;
    estimate = -length;
  }
}

std::wstring Lower(const std::wstring& Text) {
  if (Text.empty()) return {};
  const int size = CheckedTextLength(Text.size());
  const int length = LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_LOWERCASE, Text.data(), size, nullptr, 0, nullptr,
                                   nullptr, 0);
  std::wstring out(static_cast<std::size_t>(length), L'\0');
  LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_LOWERCASE, Text.data(), size, out.data(), length, nullptr, nullptr, 0);
  return out;
}

std::wstring FoldSpecials(const std::wstring& Text) {
  std::wstring out;
  out.reserve(Text.size());
  for (const wchar_t c : Text) {
    const TSpecialFold* special = nullptr;
    for (const TSpecialFold& fold : SpecialFolds)
      if (fold.from == c) special = &fold;
    if (special != nullptr) {
      out += special->to;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

}  // namespace

std::string FoldForMatch(std::string_view Utf8) {
  return NarrowText(CP_UTF8, FoldSpecials(Lower(Nfkc(WidenText(CP_UTF8, Utf8)))));
}

bool NameMatches(std::string_view Cp932Name, std::string_view Utf8Query) {
  return FoldForMatch(Cp932ToUtf8(Cp932Name)).find(FoldForMatch(Utf8Query)) != std::string::npos;
}
