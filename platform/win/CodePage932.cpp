// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/win/CodePage932.h"

#include <cerrno>
#include <cstdint>
#include <iconv.h>
#include <memory>


namespace {

// glibc's CP932 keeps 0x5C and 0x7E as ASCII; its SHIFT_JIS would turn them
// into the yen sign and the overline, which breaks paths.
constexpr const char* Cp932Charset = "CP932";
constexpr const char* Utf8Charset = "UTF-8";
constexpr const char* ReplacementUtf8 = "\xEF\xBF\xBD";  // U+FFFD
constexpr char UnmappableCp932 = '?';
constexpr std::size_t ChunkSize = 256;

constexpr unsigned char LastAscii = 0x7F;

class TIconv {
 public:
  // The converter, or none when the C library has none for the pair (its
  // conversion modules are missing).
  static std::unique_ptr<TIconv> Open(const char* To, const char* From) {
    const iconv_t handle = iconv_open(To, From);
    if (handle == reinterpret_cast<iconv_t>(-1)) return nullptr;
    return std::unique_ptr<TIconv>(new TIconv(handle));
  }
  ~TIconv() { iconv_close(handle_); }
  TIconv(const TIconv&) = delete;
  TIconv& operator=(const TIconv&) = delete;

  // Back to the initial shift state, as a freshly opened converter.
  void Reset() { iconv(handle_, nullptr, nullptr, nullptr, nullptr); }

  // Converts as much as it can; returns false with errno set when it stopped on
  // an invalid or unconvertible sequence (input then points at it).
  bool Convert(const char*& Input, std::size_t& InputLeft, std::string& Output) {
    char chunk[ChunkSize];
    while (InputLeft > 0) {
      char* in = const_cast<char*>(Input);
      char* out = chunk;
      std::size_t outLeft = sizeof chunk;
      const std::size_t result = iconv(handle_, &in, &InputLeft, &out, &outLeft);
      const int error = errno;
      Input = in;
      Output.append(chunk, static_cast<std::size_t>(out - chunk));
      if (result != static_cast<std::size_t>(-1)) continue;
      if (error == E2BIG) continue;
      iconv(handle_, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
      errno = error;
      return false;
    }
    return true;
  }

 private:
  explicit TIconv(iconv_t Handle) : handle_(Handle) {}
  iconv_t handle_;
};

// Bytes of the UTF-8 sequence that starts with this byte; 1 for a stray byte.
std::size_t Utf8SequenceLength(unsigned char Lead) {
  if (Lead >= 0xF0 && Lead <= 0xF4) return 4;
  if (Lead >= 0xE0) return Lead <= 0xEF ? 3 : 1;
  if (Lead >= 0xC2) return 2;
  return 1;
}

bool IsUtf8Continuation(unsigned char Byte) { return (Byte & 0xC0) == 0x80; }

// Bytes of the character (or broken sequence, as much of it as is there) at text.
std::size_t Utf8CharacterLength(const char* Text, std::size_t Left) {
  const std::size_t length = Utf8SequenceLength(static_cast<unsigned char>(*Text));
  std::size_t count = 1;
  while (count < length && count < Left && IsUtf8Continuation(static_cast<unsigned char>(Text[count]))) ++count;
  return count;
}

// Opening a converter costs far more than converting a name, and text is
// converted for every cell that is measured or drawn: each thread keeps one
// converter per direction and resets it before each use. A system without
// the code page's converter (the C library's modules missing) still has
// ASCII: every other byte or character is then one that cannot be
// converted, and becomes what such a byte becomes (U+FFFD, '?'), so that
// ASCII names and paths work and the rest shows as unconvertible.
TIconv* Converter(const std::unique_ptr<TIconv>& Opened) {
  if (Opened) Opened->Reset();
  return Opened.get();
}

TIconv* Cp932ToUtf8Converter() {
  thread_local const std::unique_ptr<TIconv> converter = TIconv::Open(Utf8Charset, Cp932Charset);
  return Converter(converter);
}

TIconv* Utf8ToCp932Converter() {
  thread_local const std::unique_ptr<TIconv> converter = TIconv::Open(Cp932Charset, Utf8Charset);
  return Converter(converter);
}

// Without a converter: ASCII as it is, and each byte or character beyond it as Unconvertible.
std::string AsciiOnly(std::string_view Text, std::string_view Unconvertible, bool FromUtf8);

}  // namespace

std::string Cp932ToUtf8(std::string_view Cp932) {
  TIconv* const converter = Cp932ToUtf8Converter();
  if (converter == nullptr) return AsciiOnly(Cp932, ReplacementUtf8, false);
  std::string result;
  result.reserve(Cp932.size() * 3 / 2);
  const char* input = Cp932.data();
  std::size_t left = Cp932.size();
  while (!converter->Convert(input, left, result)) {
    // EILSEQ or a double-byte character cut by the end (EINVAL): one byte is
    // replaced and decoding resumes right after it, so nothing is lost silently.
    result += ReplacementUtf8;
    ++input;
    --left;
  }
  return result;
}

namespace {

// iconv's mapping, which also takes look-alikes (see Utf8ToCp932).
std::string ConvertToCp932(std::string_view Utf8) {
  TIconv* const converter = Utf8ToCp932Converter();
  if (converter == nullptr) return AsciiOnly(Utf8, std::string_view(&UnmappableCp932, 1), true);
  std::string result;
  result.reserve(Utf8.size());
  const char* input = Utf8.data();
  std::size_t left = Utf8.size();
  while (!converter->Convert(input, left, result)) {
    // One '?' per character without a code-page-932 form, or per broken
    // sequence (as much of it as is there); a stray byte alone otherwise.
    const std::size_t skip = Utf8CharacterLength(input, left);
    result.push_back(UnmappableCp932);
    input += skip;
    left -= skip;
  }
  return result;
}

std::string AsciiOnly(std::string_view Text, std::string_view Unconvertible, bool FromUtf8) {
  std::string result;
  result.reserve(Text.size());
  for (std::size_t i = 0; i < Text.size();) {
    if (static_cast<unsigned char>(Text[i]) <= LastAscii) {
      result.push_back(Text[i++]);
      continue;
    }
    result += Unconvertible;
    i += FromUtf8 ? Utf8CharacterLength(Text.data() + i, Text.size() - i) : 1;
  }
  return result;
}

}  // namespace

std::string Utf8ToCp932(std::string_view Utf8) {
  std::string result = ConvertToCp932(Utf8);
  // glibc also maps look-alikes that have no code-page-932 form of their own:
  // the yen sign to a backslash, the JIS wave dash to the full-width tilde.
  // The Windows call without best fit makes them '?', and so does this: a
  // character counts only when its bytes convert back to it.
  if (Cp932ToUtf8(result) == Utf8) return result;
  std::string exact;
  for (std::size_t i = 0; i < Utf8.size();) {
    const std::string_view one = Utf8.substr(i, Utf8CharacterLength(Utf8.data() + i, Utf8.size() - i));
    const std::string bytes = ConvertToCp932(one);
    if (Cp932ToUtf8(bytes) == one) {
      exact += bytes;
    } else {
      exact.push_back(UnmappableCp932);
    }
    i += one.size();
  }
  return exact;
}
