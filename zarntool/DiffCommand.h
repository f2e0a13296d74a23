// SPDX-License-Identifier: GPL-3.0-or-later
// diff: what changed in the catalogue from another install to this one.
#pragma once

#include <string>

#include "zarntool/ToolRun.h"

int RunDiff(const TToolRun& Run, const std::string& OtherDir);
