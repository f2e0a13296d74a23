// SPDX-License-Identifier: GPL-3.0-or-later
// The two file system steps of replacing a file whole, by file system name:
// the real calls on Windows (win32/), POSIX elsewhere.
#pragma once

#include <string>

// Makes the folder the file's name puts it in, and any missing folders above
// it; true when that folder exists afterwards.
bool CreateParentFolders(const std::string& FileName);
// Renames `From` over `To`, replacing `To` when it exists, in one step.
bool MoveFileOver(const std::string& From, const std::string& To);
