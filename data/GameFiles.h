// Where the game keeps the files that the catalogue is read from.
#pragma once

#include <string>

inline constexpr const char* ItemFileName = "IINF.udf";
inline constexpr const char* GameExeName = "ZarnJP.exe";

// GameDir with a trailing delimiter ensured, followed by the item file's name.
std::string ItemFilePath(const std::string& GameDir);
// GameDir (which already ends with its delimiter) followed by the executable's name.
std::string GameExePath(const std::string& GameDir);
