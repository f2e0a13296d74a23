// SPDX-License-Identifier: GPL-3.0-or-later
// --locate: where the viewer would take the game from, and how it found it,
// without opening anything; for scripts (run.sh) that must tell a game that
// is not there from one that is there but cannot be opened.
#pragma once

#include <string>

// Writes "game_dir: DIR" and "found_by: HOW [WHERE]" (UTF-8) to standard
// output and returns 0, or writes where it looked to standard error and
// returns 1.
int PrintGameLocation(const std::string& GameDirOption);
