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
