// The full path of the program's own executable.
#pragma once

#include <string>

std::string GetModuleFileName();
// Its directory, without a trailing delimiter.
std::string GetModuleDirectory();
