// SPDX-License-Identifier: GPL-3.0-or-later
// info: what the install holds and where it was found.
#pragma once

#include "zarntool/ToolRun.h"

int RunInfo(const TToolRun& Run);
