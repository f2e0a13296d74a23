// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/win/Utf8.h"

#include <cstddef>

namespace {

// Encodes code points as UTF-8 and checks byte strings, both from one table of sequence forms, so
// the two directions agree on lengths and limits. The checker steps through the text a whole
// sequence at a time; the encoder picks the shortest form by the same minimums.
constexpr unsigned char ContinuationMark = 0x80;
constexpr unsigned char ContinuationMask = 0xC0;
constexpr char32_t ContinuationBits = 0x3F;
constexpr int BitsPerContinuation = 6;

// One row per sequence length: the lead byte's marker and mask, and the
// smallest code point that needs this many bytes (smaller ones are overlong).
struct TSequenceForm {
  unsigned char Lead, LeadMask;
  char32_t Minimum;
};
constexpr TSequenceForm SequenceForms[] = {
    {0x00, 0x80, 0x00},     // 1 byte
    {0xC0, 0xE0, 0x80},     // 2 bytes
    {0xE0, 0xF0, 0x800},    // 3 bytes
    {0xF0, 0xF8, 0x10000},  // 4 bytes
};

bool IsScalarValue(char32_t CodePoint) {
  return CodePoint < UnicodeEnd && (CodePoint < SurrogateFirst || CodePoint > SurrogateLast);
}

// Length of the well-formed sequence at text[at], or 0 when there is none.
std::size_t SequenceLength(std::string_view Text, std::size_t At) {
  const auto lead = static_cast<unsigned char>(Text[At]);
  for (std::size_t length = 1; length <= std::size(SequenceForms); ++length) {
    const TSequenceForm& form = SequenceForms[length - 1];
    // A stray continuation byte (0x80 to 0xBF) or a lead from 0xF8 up matches no row and ends at
    // the last return.
    if ((lead & form.LeadMask) != form.Lead) continue;
    // Must come before the loop below, which reads length - 1 bytes past At.
    if (Text.size() - At < length) return 0;
    char32_t value = lead & static_cast<unsigned char>(~form.LeadMask);
    for (std::size_t k = 1; k < length; ++k) {
      const auto byte = static_cast<unsigned char>(Text[At + k]);
      if ((byte & ContinuationMask) != ContinuationMark) return 0;
      value = (value << BitsPerContinuation) | (byte & ContinuationBits);
    }
    // C0 80 decodes to 0, below the two-byte minimum 0x80, so it is refused.
    return value >= form.Minimum && IsScalarValue(value) ? length : 0;
  }
  return 0;
}

}  // namespace

void AppendUtf8(std::string& Out, char32_t CodePoint) {
  if (!IsScalarValue(CodePoint)) CodePoint = ReplacementCharacter;
  std::size_t length = 1;
  while (length < std::size(SequenceForms) && CodePoint >= SequenceForms[length].Minimum) ++length;
  // U+20AC takes three bytes: shift is 12, the lead E0 | 2 = E2, then 82 and AC.
  const int shift = BitsPerContinuation * static_cast<int>(length - 1);
  Out.push_back(static_cast<char>(SequenceForms[length - 1].Lead | (CodePoint >> shift)));
  for (int bits = shift - BitsPerContinuation; bits >= 0; bits -= BitsPerContinuation)
    Out.push_back(static_cast<char>(ContinuationMark | ((CodePoint >> bits) & ContinuationBits)));
}

bool IsWellFormedUtf8(std::string_view Text) {
  for (std::size_t at = 0; at < Text.size();) {
    const std::size_t length = SequenceLength(Text, at);
    if (length == 0) return false;
    // Length is at least 1 here, so the loop ends; empty text counts as well-formed.
    at += length;
  }
  return true;
}
