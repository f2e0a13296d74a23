// SPDX-License-Identifier: GPL-3.0-or-later
// Code page 932 (Shift-JIS as Windows has it): the helpers the program needs
// while its strings stay byte strings.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// A byte that starts a double-byte character: 0x81-0x9F or 0xE0-0xFC.
bool IsLeadByte932(unsigned char Byte);
// Upper-cases as the ANSI call does in code page 932: a-z, and the double-byte
// letters with an upper-case form (full-width Latin, Greek, Cyrillic, small
// Roman numerals); the second byte of a double-byte character is never a
// letter of its own. Where the real call differs (as seen under Wine): it also rewrites a code with
// a second, preferred code for the same character (NEC and IBM duplicates) and
// turns an invalid double-byte pair into U+30FB's code; this keeps such bytes.
std::string CharUpper932(std::string_view Text);
// The same in place, for callers that compare many short names without allocating.
void CharUpper932(char* Text, std::size_t Length);
// To UTF-8 with glibc's "CP932" (0x5C stays a backslash); an invalid byte
// becomes U+FFFD and decoding goes on with the next byte. Where the C library
// has no CP932 converter, every byte beyond ASCII is one it cannot convert.
std::string Cp932ToUtf8(std::string_view Cp932);
// Text whose encoding nobody declared (a settings file written on Linux or on
// Windows): taken as UTF-8 when it is valid UTF-8, else as code page 932.
// Code-page-932 text with double-byte characters is almost never valid UTF-8.
std::string Utf8OrCp932ToUtf8(std::string_view Text);
// From UTF-8 to code page 932; for compiled-in Japanese tables. Characters
// without a code-page-932 form of their own become '?', look-alikes too (the
// yen sign is no backslash), as with the Windows call without best fit.
// Where the C library has no CP932 converter, every character beyond ASCII is.
std::string Utf8ToCp932(std::string_view Utf8);
