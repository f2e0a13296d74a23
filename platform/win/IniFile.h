// SPDX-License-Identifier: GPL-3.0-or-later
// Reading one value of an INI file with the semantics of the Windows call.
#pragma once

#include <string>

// Section and key without regard to case (ASCII), the value trimmed of blanks
// and of one pair of surrounding quotes, at most 2047 bytes; the default for a
// missing file, section or key. The first matching section and key win.
// The value is the file's own bytes: a settings file declares no encoding, so
// the caller decides (see Utf8OrCp932ToUtf8).
std::string GetPrivateProfileString(const std::string& Section, const std::string& Key,
                                    const std::string& DefaultValue, const std::string& FileName);
