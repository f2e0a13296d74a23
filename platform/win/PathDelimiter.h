// SPDX-License-Identifier: GPL-3.0-or-later
// The file system's path delimiter: the one place that knows which system the
// program is built for, so that no caller needs to.
#pragma once

#ifdef _WIN32
inline constexpr char PathDelimiter = '\\';
#else
inline constexpr char PathDelimiter = '/';
#endif
