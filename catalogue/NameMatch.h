// Matching a game name against what a person types: both sides brought to
// Unicode NFKC and case-folded, so half-width katakana find full-width names
// and "mk.ii" finds "Mk.II".
#pragma once

#include <string>
#include <string_view>

// NFKC, then case folding; UTF-8 in and out (a malformed sequence becomes U+FFFD).
std::string FoldForMatch(std::string_view Utf8);
// True when the folded query occurs in the folded name; the name is code-page-932 bytes.
bool NameMatches(std::string_view Cp932Name, std::string_view Utf8Query);
