// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/NameMatch.h"

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include "data/Result.h"
#include "platform/win/CodePage932.h"

namespace {

// ICU's normaliser, or why there is none.
TReadResult<const icu::Normalizer2*> NfkcNormalizer() {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* instance = icu::Normalizer2::getNFKCInstance(status);
  if (U_FAILURE(status) || instance == nullptr)
    return ReadFailed(TErrorKind::CannotOpen, std::string("no Unicode normalisation: ") + u_errorName(status));
  return instance;
}

// The NFKC form, or the text as it is when it has none. The normaliser's
// data ships inside the ICU library and normalising fails only for want of
// memory, so the text unchanged is what a matcher falls back on: names then
// still match by case, and half-width forms do not find full-width ones.
TReadResult<icu::UnicodeString> Nfkc(const icu::UnicodeString& Text) {
  static const TReadResult<const icu::Normalizer2*> normalizer = NfkcNormalizer();
  const icu::Normalizer2* nfkc = TRY(normalizer);
  UErrorCode status = U_ZERO_ERROR;
  icu::UnicodeString normal = nfkc->normalize(Text, status);
  if (U_FAILURE(status))
    return ReadFailed(TErrorKind::OutOfMemory, std::string("Unicode normalisation failed: ") + u_errorName(status));
  return normal;
}

}  // namespace

std::string FoldForMatch(std::string_view Utf8) {
  const icu::UnicodeString text =
      icu::UnicodeString::fromUTF8(icu::StringPiece(Utf8.data(), static_cast<std::int32_t>(Utf8.size())));
  TReadResult<icu::UnicodeString> normal = Nfkc(text);
  icu::UnicodeString folded = normal ? *std::move(normal) : text;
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
