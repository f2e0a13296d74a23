// SPDX-License-Identifier: GPL-3.0-or-later
// FINDING, one finding of the install check as every output shows it: the
// JSON object of check, its CSV row, and the dicts of the scripting module.
#pragma once

#include "game/InstallCheck.h"
#include "zarntool/Record.h"

TRecord FindingRecord(const TFinding& finding);
