// SPDX-License-Identifier: GPL-3.0-or-later
// Text whose encoding nobody declared, to UTF-8.
#pragma once

#include <string>
#include <string_view>

// Text whose encoding nobody declared (a settings file written on Linux or on
// Windows): taken as UTF-8 when it is valid UTF-8, else as code page 932.
// Code-page-932 text with double-byte characters is almost never valid UTF-8.
std::string Utf8OrCp932ToUtf8(std::string_view Text);
