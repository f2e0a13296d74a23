// SPDX-License-Identifier: GPL-3.0-or-later
// Code page 932's lead bytes and upper-casing, as the game compares names.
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
