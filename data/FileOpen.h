// SPDX-License-Identifier: GPL-3.0-or-later
// Opening a game file for reading: the one place where the platform's
// file-open error becomes the readers' CannotOpen.
#pragma once

#include <memory>
#include <string>

#include "data/Result.h"
#include "platform/win/FileStream.h"

// The file, read-only (on Windows others may read it meanwhile but not write
// it); CannotOpen, with the system's words and the path, when it cannot be.
TReadResult<std::unique_ptr<TFileStream>> OpenForReading(const std::string& FileName);
