#include "catalogue/NameMatch.h"

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include <stdexcept>

#include "platform/win/CodePage932.h"

std::string FoldForMatch(std::string_view Utf8) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfkc = icu::Normalizer2::getNFKCInstance(status);
  if (U_FAILURE(status)) throw std::runtime_error(std::string("ICU NFKC data unavailable: ") + u_errorName(status));
  const icu::UnicodeString text =
      icu::UnicodeString::fromUTF8(icu::StringPiece(Utf8.data(), static_cast<std::int32_t>(Utf8.size())));
  icu::UnicodeString folded = nfkc->normalize(text, status);
  if (U_FAILURE(status)) throw std::runtime_error(std::string("ICU normalisation failed: ") + u_errorName(status));
  folded.foldCase();
  std::string out;
  folded.toUTF8String(out);
  return out;
}

bool NameMatches(std::string_view Cp932Name, std::string_view Utf8Query) {
  return FoldForMatch(Cp932ToUtf8(Cp932Name)).find(FoldForMatch(Utf8Query)) != std::string::npos;
}
