// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/NameMatch.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

#include "platform/win/CodePage932.h"

// In the browser: NFKC through String.prototype.normalize and lower-casing
// through toLowerCase, which is no full case folding either. As in the
// Windows build, the folds that are not a character's lower case are added
// (the characters that fold into more than one, and final sigma, which
// toLowerCase even makes at a word's end), so that every build matches the
// same names. Invalid UTF-8 comes in as U+FFFD.

// The fold of the UTF-8 text, in a buffer of malloc's that the caller frees,
// its length in *FoldedLength.
EM_JS(char*, ZarnFoldForMatch, (const char* utf8, std::size_t length, std::size_t* foldedLength), {
  const text = UTF8ToString(utf8, length);
  const folded = text.normalize("NFKC").toLowerCase().replace(/[\u00DF\u1E9E]/g, "ss").replace(/\u03C2/g, "\u03C3");
  const size = lengthBytesUTF8(folded) + 1;
  const out = _malloc(size);
  stringToUTF8(folded, out, size);
  HEAPU32[foldedLength >> 2] = size - 1;
  return out;
});

namespace {

struct TFree {
  void operator()(char* Text) const { std::free(Text); }
};

}  // namespace

std::string FoldForMatch(std::string_view Utf8) {
  if (Utf8.empty()) return {};
  std::size_t length = 0;
  const std::unique_ptr<char, TFree> folded(ZarnFoldForMatch(Utf8.data(), Utf8.size(), &length));
  return std::string(folded.get(), length);
}

bool NameMatches(std::string_view Cp932Name, std::string_view Utf8Query) {
  return FoldForMatch(Cp932ToUtf8(Cp932Name)).find(FoldForMatch(Utf8Query)) != std::string::npos;
}
