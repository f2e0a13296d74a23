// SPDX-License-Identifier: GPL-3.0-or-later
// The full path of the program's own executable, as the file system's name.
#pragma once

#include <string>

std::string GetModuleFileName();
// Its directory, without a trailing delimiter.
std::string GetModuleDirectory();
