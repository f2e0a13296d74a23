// SPDX-License-Identifier: GPL-3.0-or-later
// Code page 932 in the browser: the page's own decoder, TextDecoder("shift_jis"),
// which maps the bytes as Windows does (0x5C and 0x7E stay ASCII, 0x8160 is
// the full-width tilde, the NEC and IBM rows and the user-defined area are
// there). The browser has no encoder for it, so the inverse is the decoder's
// table read once, with Windows' choice among codes for the same character.
#include "platform/win/CharUpper932.h"
#include "platform/win/CodePage932.h"

#include <emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <unordered_map>

#include "platform/win/Utf8.h"

// The UTF-8 form of Bytes decoded strictly, in a buffer of malloc's that the
// caller frees, its length in *Utf8Length; null when any of them is not valid
// code page 932.
EM_JS(char*, ZarnDecodeShiftJisStrict, (const char* bytes, std::size_t length, std::size_t* utf8Length), {
  if (!Module.zarnShiftJis) Module.zarnShiftJis = new TextDecoder("shift_jis", {fatal : true});
  let text;
  try {
    text = Module.zarnShiftJis.decode(HEAPU8.subarray(bytes, bytes + length));
  } catch (e) {
    return 0;
  }
  const size = lengthBytesUTF8(text) + 1;
  const out = _malloc(size);
  stringToUTF8(text, out, size);
  HEAPU32[utf8Length >> 2] = size - 1;
  return out;
});

// Every double-byte code's character: for lead L (0x81-0x9F, 0xE0-0xFC) and
// trail T (0x40-0xFC), Out[(L index) * 189 + (T - 0x40)] is its code point,
// or 0 when the decoder has none for it.
EM_JS(void, ZarnShiftJisTable, (std::uint32_t* out), {
  const decoder = new TextDecoder("shift_jis", {fatal : true});
  const leads = [];
  for (let lead = 0x81; lead <= 0x9F; ++lead) leads.push(lead);
  for (let lead = 0xE0; lead <= 0xFC; ++lead) leads.push(lead);
  const pair = new Uint8Array(2);
  let at = out >> 2;
  for (const lead of leads) {
    for (let trail = 0x40; trail <= 0xFC; ++trail, ++at) {
      pair[0] = lead;
      pair[1] = trail;
      let code = 0;
      try {
        const text = decoder.decode(pair);
        if (text.length > 0 && text.codePointAt(0) !== 0xFFFD && [...text].length === 1) code = text.codePointAt(0);
      } catch (e) {
      }
      HEAPU32[at] = code;
    }
  }
});

namespace {

constexpr const char* ReplacementUtf8 = "\xEF\xBF\xBD";  // U+FFFD
constexpr char UnmappableCp932 = '?';
constexpr unsigned char LastAscii = 0x7F;
constexpr unsigned char FirstTrail = 0x40, LastTrail = 0xFC;
constexpr std::size_t TrailCount = LastTrail - FirstTrail + 1;
constexpr std::size_t LeadCount = (0x9F - 0x81 + 1) + (0xFC - 0xE0 + 1);
constexpr unsigned char FirstHalfWidth = 0xA1, LastHalfWidth = 0xDF;
constexpr char32_t HalfWidthStart = 0xFF61;  // U+FF61 is 0xA1
// The NEC-selected IBM rows repeat characters of the IBM rows; Windows
// writes those characters with the IBM codes, so they are taken last.
constexpr unsigned char FirstNecSelectedLead = 0xED, LastNecSelectedLead = 0xEE;
constexpr int BitsPerByte = 8;

struct TFree {
  void operator()(char* Text) const { std::free(Text); }
};

// The strict decoding of Bytes, or false when some of them are invalid.
bool DecodeStrict(std::string_view Bytes, std::string& Out) {
  if (Bytes.empty()) return true;
  std::size_t length = 0;
  const std::unique_ptr<char, TFree> text(ZarnDecodeShiftJisStrict(Bytes.data(), Bytes.size(), &length));
  if (!text) return false;
  Out.append(text.get(), length);
  return true;
}

unsigned char LeadOf(std::size_t Index) {
  return static_cast<unsigned char>(Index < 0x9F - 0x81 + 1 ? 0x81 + Index : 0xE0 + (Index - (0x9F - 0x81 + 1)));
}

// Code point to its code-page-932 bytes (one or two), as Windows writes it.
const std::unordered_map<char32_t, std::uint16_t>& EncodingTable() {
  static const std::unordered_map<char32_t, std::uint16_t> table = [] {
    std::unordered_map<char32_t, std::uint16_t> codes;
    for (unsigned byte = 0; byte <= LastAscii; ++byte) codes.emplace(byte, static_cast<std::uint16_t>(byte));
    for (unsigned byte = FirstHalfWidth; byte <= LastHalfWidth; ++byte)
      codes.emplace(HalfWidthStart + (byte - FirstHalfWidth), static_cast<std::uint16_t>(byte));
    const auto decoded = std::make_unique<std::uint32_t[]>(LeadCount * TrailCount);
    ZarnShiftJisTable(decoded.get());
    for (const bool necSelected : {false, true}) {
      for (std::size_t l = 0; l < LeadCount; ++l) {
        const unsigned char lead = LeadOf(l);
        if ((lead >= FirstNecSelectedLead && lead <= LastNecSelectedLead) != necSelected) continue;
        for (std::size_t t = 0; t < TrailCount; ++t) {
          const char32_t code = decoded[l * TrailCount + t];
          if (code == 0) continue;
          // The first code in code order wins, as in Windows' own table.
          codes.emplace(code, static_cast<std::uint16_t>(static_cast<std::size_t>(lead) << BitsPerByte | (FirstTrail + t)));
        }
      }
    }
    return codes;
  }();
  return table;
}

// The code point of the well-formed UTF-8 character at Text, and its length;
// a code point of 0xFFFFFFFF for a broken sequence (as much of it as is there).
std::pair<char32_t, std::size_t> NextCharacter(std::string_view Text) {
  constexpr char32_t Broken = 0xFFFFFFFF;
  const auto lead = static_cast<unsigned char>(Text[0]);
  std::size_t length = 1;
  char32_t code = lead;
  if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0F;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1F;
  } else if (lead > LastAscii) {
    return {Broken, 1};
  }
  std::size_t count = 1;
  while (count < length && count < Text.size() && (static_cast<unsigned char>(Text[count]) & 0xC0) == 0x80) {
    code = code << 6 | (static_cast<unsigned char>(Text[count]) & 0x3F);
    ++count;
  }
  if (count < length) return {Broken, count};
  std::string shortest;
  AppendUtf8(shortest, code);
  if (shortest != Text.substr(0, length)) return {Broken, length};  // overlong, surrogate or beyond Unicode
  return {code, length};
}

}  // namespace

std::string Cp932ToUtf8(std::string_view Cp932) {
  std::string result;
  result.reserve(Cp932.size() * 3 / 2);
  if (DecodeStrict(Cp932, result)) return result;
  // Something in it is invalid: one character at a time, and a byte that
  // does not start a valid one is replaced, decoding resuming right after it.
  result.clear();
  for (std::size_t i = 0; i < Cp932.size();) {
    const bool doubleByte = IsLeadByte932(static_cast<unsigned char>(Cp932[i])) && i + 1 < Cp932.size();
    const std::size_t length = doubleByte ? 2 : 1;
    if (DecodeStrict(Cp932.substr(i, length), result)) {
      i += length;
    } else {
      result += ReplacementUtf8;
      ++i;
    }
  }
  return result;
}

std::string Utf8ToCp932(std::string_view Utf8) {
  const std::unordered_map<char32_t, std::uint16_t>& table = EncodingTable();
  std::string result;
  result.reserve(Utf8.size());
  for (std::size_t i = 0; i < Utf8.size();) {
    const auto [code, length] = NextCharacter(Utf8.substr(i));
    i += length;
    const auto found = table.find(code);
    if (found == table.end()) {
      result.push_back(UnmappableCp932);
    } else if (found->second > 0xFF) {
      result.push_back(static_cast<char>(found->second >> BitsPerByte));
      result.push_back(static_cast<char>(found->second & 0xFF));
    } else {
      result.push_back(static_cast<char>(found->second));
    }
  }
  return result;
}
