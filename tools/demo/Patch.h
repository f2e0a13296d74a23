// SPDX-License-Identifier: GPL-3.0-or-later
// The demo's next patch.
// Deterministic: the same call gives the same bytes on every run.
#pragma once

#include "catalogue/ItemArray.h"

// The catalogue of the demo's next patch: one renamed item, one with a lower
// tech level, one with more fire power, one with another icon, one with
// another code, and one added at the end.
void ApplyDemoPatch(TArrayItemInfo& Items);
