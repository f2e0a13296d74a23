// SPDX-License-Identifier: GPL-3.0-or-later
// UTF-8 as the program writes it (the registry's UTF-16 escapes, dumps) and
// checks it (file-system paths that may be in either encoding).
#pragma once

#include <string>
#include <string_view>

// The first code point beyond Unicode, and the surrogate block that no
// scalar value comes from.
inline constexpr char32_t UnicodeEnd = 0x110000;
inline constexpr char32_t SurrogateFirst = 0xD800, SurrogateLast = 0xDFFF;
inline constexpr char32_t ReplacementCharacter = 0xFFFD;

// Appends the code point's UTF-8 form; a surrogate or a value beyond Unicode
// becomes U+FFFD, so the result is always well-formed.
void AppendUtf8(std::string& Out, char32_t CodePoint);
// True when every byte belongs to a well-formed UTF-8 sequence (overlong forms,
// surrogates and values beyond U+10FFFF are not).
bool IsWellFormedUtf8(std::string_view Text);
