// SPDX-License-Identifier: GPL-3.0-or-later
// How every face reads a number a person types as a bound: the window's
// filter dialog and --do filter:, zarntool's --where, the website's min and
// max fields (whose script is held to the same cases, tests/rules/).
#pragma once

#include <optional>
#include <string_view>

// A decimal number with an optional sign, fraction and exponent ("3", "-2",
// "0.25", ".5", "3.", "2.5e2"), and nothing else: no hexadecimal ("0x10"),
// no "inf" or "nan", no spaces, nothing beyond a finite double. None when the
// text is not such a number.
std::optional<double> ReadDecimalNumber(std::string_view Text);

// The double nearest to Text, which must be digits with an optional sign,
// fraction and exponent (no leading '+'), converted whole: none when some of
// it is left over or the value lies beyond a double's range. std::from_chars
// where the standard library has it for doubles; libc++ before 17 (the
// browser's build) has not, and there the C library's strtod converts, in the
// only locale that C library has.
std::optional<double> ConvertDecimalText(std::string_view Text);
