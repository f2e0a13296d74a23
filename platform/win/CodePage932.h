// SPDX-License-Identifier: GPL-3.0-or-later
// Code page 932 (Shift-JIS as Windows has it): the helpers the program needs
// while its strings stay byte strings: the conversions to and from UTF-8.
// Lead bytes and upper-casing: platform/win/CharUpper932.h. Text of an
// undeclared encoding: platform/win/Cp932OrUtf8.h.
#pragma once

#include <string>
#include <string_view>

// To UTF-8 with glibc's "CP932" (0x5C stays a backslash); an invalid byte
// becomes U+FFFD and decoding goes on with the next byte. Where the C library
// has no CP932 converter, every byte beyond ASCII is one it cannot convert.
std::string Cp932ToUtf8(std::string_view Cp932);
// From UTF-8 to code page 932; for compiled-in Japanese tables. Characters
// without a code-page-932 form of their own become '?', look-alikes too (the
// yen sign is no backslash), as with the Windows call without best fit.
// Where the C library has no CP932 converter, every character beyond ASCII is.
std::string Utf8ToCp932(std::string_view Utf8);
