// SPDX-License-Identifier: GPL-3.0-or-later
// Writing one section of a settings file that other programs and the user
// also edit: every line outside the section, and every line inside it that is
// not one of the keys written, stays exactly as it was.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using TIniEntries = std::vector<std::pair<std::string, std::string>>;  // key, value

// The file's text with the section's keys set to the values. The section and
// its keys are found as GetPrivateProfileString finds them (without regard to
// ASCII case, the first section of the name); that section's header is
// written in the spelling given, each key's first line is replaced in place
// and its later lines dropped, and keys the section lacks are added after its
// last non-blank line. A file without the section gets it at its end. New
// lines take the file's own line end (CR LF when its first line has one).
std::string SetIniSection(std::string_view Text, const std::string& Section, const TIniEntries& Entries);

// SetIniSection on the file, which need not exist yet (nor its folder): the
// new text is written beside it and renamed over it, so that a reader never
// sees half of it. A file that exists but cannot be read is left alone.
// Nothing on success, otherwise why it failed.
std::optional<std::string> WriteIniSection(const std::string& Section, const TIniEntries& Entries,
                                           const std::string& FileName);
