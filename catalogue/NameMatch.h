// SPDX-License-Identifier: GPL-3.0-or-later
// Matching item names the way a person types them: after Unicode NFKC
// normalisation and case folding, so that half-width katakana find their
// full-width forms and "mk.ii" finds "Mk.II".
#pragma once

#include <string>
#include <string_view>

// NFKC, then case folding; UTF-8 in and out (invalid bytes become U+FFFD).
// Where the system cannot normalise (no data, no memory) the text is folded
// as it stands.
std::string FoldForMatch(std::string_view Utf8);
// True when the code-page-932 name, folded, contains the folded query.
bool NameMatches(std::string_view Cp932Name, std::string_view Utf8Query);
