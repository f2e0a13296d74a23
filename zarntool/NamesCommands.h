// SPDX-License-Identifier: GPL-3.0-or-later
// The name overlay's commands: template, check and update.
#pragma once

#include <string>

#include "zarntool/ToolRun.h"

int RunNamesTemplate(const TToolRun& Run);
// Coverage of the overlay in FileName: exit 1 when it is malformed.
int RunNamesCheck(const TToolRun& Run, const std::string& FileName);
// FILE, made for OldDir's indexes, rewritten for this install's into OutputFile;
// the lines it could not place listed on the error stream.
int RunNamesUpdate(const TToolRun& Run, const std::string& FileName, const std::string& OldDir,
                   const std::string& OutputFile);
