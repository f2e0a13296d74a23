// SPDX-License-Identifier: GPL-3.0-or-later
// Where the game keeps the files that the catalogue is read from.
#pragma once

#include <string>

inline constexpr const char* ItemFileName = "IINF.udf";
inline constexpr const char* GameExeName = "ZarnJP.exe";

// The game directory (a file system name, delimiter at the end or not)
// followed by the item file's name.
std::string ItemFilePath(const std::string& GameDir);
// The same for the executable that holds the command table.
std::string GameExePath(const std::string& GameDir);
