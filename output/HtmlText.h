// SPDX-License-Identifier: GPL-3.0-or-later
// Text put into HTML or SVG, in an element or a quoted attribute.
#pragma once

#include <string>
#include <string_view>

// The text with &, <, > and " written as their entities; UTF-8 stays as it is.
std::string HtmlEscaped(std::string_view Text);
