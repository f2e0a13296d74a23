// SPDX-License-Identifier: GPL-3.0-or-later
// The folder where the user's own settings of programs live: the place for a
// settings file when the program's own folder is not the user's to write.
#pragma once

#include <string>

// $XDG_CONFIG_HOME, else ~/.config (a relative $XDG_CONFIG_HOME is ignored, as
// the XDG base directory rules ask); without a trailing delimiter, "" when no
// home folder is known. On Windows %APPDATA% (the program's own folder under it
// is then %APPDATA%\ZarnV2Item), as a name in the ANSI code page.
std::string GetUserConfigDirectory();

// A file system name from a settings file, with a leading "~/" read as a
// POSIX shell reads it: the user's home folder ("~user/" and a "~" further
// in stay as written). Unchanged when no home folder is known, and
// always on Windows, where "~" has no such meaning.
std::string ExpandHomeFolder(const std::string& Name);
