// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/NameMatch.h"

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include <stdexcept>

#include "platform/win/CodePage932.h"

namespace {

// Reduces names and queries to one comparable form with ICU, then looks for one inside the other.
// NameMatches turns the code page 932 name into UTF-8 before both sides go through FoldForMatch.
// The normalizer is looked up on first use and shared by later calls; a lookup that throws is
// tried again at the next call.
const icu::Normalizer2& Nfkc() {
  static const icu::Normalizer2* const normalizer = [] {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* instance = icu::Normalizer2::getNFKCInstance(status);
    // The data ships inside the ICU library itself; without it nothing can be matched.
    if (U_FAILURE(status) || instance == nullptr)
      throw std::runtime_error(std::string("Unicode normalisation unavailable: ") + u_errorName(status));
    return instance;
  }();
  return *normalizer;
}

}  // namespace

std::string FoldForMatch(std::string_view Utf8) {
  const icu::UnicodeString text =
      icu::UnicodeString::fromUTF8(icu::StringPiece(Utf8.data(), static_cast<std::int32_t>(Utf8.size())));
  UErrorCode status = U_ZERO_ERROR;
  icu::UnicodeString folded = Nfkc().normalize(text, status);
  if (U_FAILURE(status)) throw std::runtime_error(std::string("Unicode normalisation failed: ") + u_errorName(status));
  folded.foldCase();
  std::string out;
  folded.toUTF8String(out);
  return out;
}

bool NameMatches(std::string_view Cp932Name, std::string_view Utf8Query) {
  // An empty query folds to an empty string, which find reports at position 0, so it matches every
  // name.
  return FoldForMatch(Cp932ToUtf8(Cp932Name)).find(FoldForMatch(Utf8Query)) != std::string::npos;
}
