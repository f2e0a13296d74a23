// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/GameFiles.h"

#include "platform/win/FileSystemName.h"

// Both paths are plain text joins onto the folder, so getting one back does not show that the file
// exists.
std::string ItemFilePath(const std::string& GameDir) { return IncludeTrailingPathDelimiter(GameDir) + ItemFileName; }

std::string GameExePath(const std::string& GameDir) { return IncludeTrailingPathDelimiter(GameDir) + GameExeName; }
