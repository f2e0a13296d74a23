// SPDX-License-Identifier: GPL-3.0-or-later
// Text between a code page's bytes and UTF-16 through the system's calls: the
// one place the Windows build converts, for the platform layer, name matching
// and zarntool's column widths.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>
#include <string_view>

// The length as the calls take it; std::length_error beyond what an int holds.
int CheckedTextLength(std::size_t Length);
// MultiByteToWideChar over the whole text: malformed bytes of UTF-8 become U+FFFD.
std::wstring WidenText(UINT CodePage, std::string_view Text);
// WideCharToMultiByte over the whole text, with the call's own flags and
// replacement (nullptr: the code page's default).
std::string NarrowText(UINT CodePage, std::wstring_view Wide, DWORD Flags = 0, const char* Fallback = nullptr);
