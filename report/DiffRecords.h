// SPDX-License-Identifier: GPL-3.0-or-later
// What changed between two installs (game/CatalogueDiff.h) as records: the
// diff document of zarntool's JSON, and the Python module's dict of it.
#pragma once

#include "game/CatalogueDiff.h"
#include "report/Record.h"

// The whole comparison: equal, the items added (ITEM of the new install),
// removed (ITEM of the old) and changed (CHANGE), the unit lists that changed.
TRecord DiffRecord(const TGameModel& Old, const TGameModel& New, const TCatalogueDiff& Diff);
// One changed pair: CHANGE. Its fields, a group of [old, new] per changed
// field (null for a side whose layout does not store it), better, worse,
// picture, moved, the units gained and lost.
TRecord ChangeRecord(const TItemChange& Change);
