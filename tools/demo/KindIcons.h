// SPDX-License-Identifier: GPL-3.0-or-later
// Target and sensor kind icons, shown in the item table.
// Deterministic: the same call gives the same bytes on every run.
#pragma once

#include "tools/writers/ArchiveWriter.h"

TArchiveEntry TargetKindSprite();  // "aticon.xpf": 0 ground, 1 air
TArchiveEntry SensorKindSprite();  // "vwicon.xpf": 0 radar, 1 optical
