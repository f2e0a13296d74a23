// SPDX-License-Identifier: GPL-3.0-or-later
// The item catalogue: item records from IINF.udf, the unit roster with its
// item assignment, and the special-command table.
#pragma once

#include <cstdint>
#include <span>

#include "catalogue/ItemArray.h"
#include "catalogue/ItemIcon.h"
#include "catalogue/ItemLayout.h"
#include "catalogue/MiscIconInfo.h"
#include "catalogue/UnitRoster.h"
#include "data/Result.h"

// TItemInfo and TArrayItemInfo: catalogue/ItemArray.h. The body layouts, their
// fields and sizes: catalogue/ItemLayout.h. The icon rule: catalogue/ItemIcon.h.
// The roster and its assignment: catalogue/UnitRoster.h. The special-command
// table: catalogue/MiscIconInfo.h.

// The records of an item file's bytes into Items. Done when all N were read;
// CutShort when the bytes end before the count (Items untouched) or inside a
// record (Items then holds N records: those before it whole, the failing one
// as far as it was read, the rest zero). What it holds is bounded (65535
// records, names of at most 255 bytes), whatever the bytes' length. The result tests
// true when every record was read, as the loader's Boolean, and says why not
// otherwise.
TReadStatus LoadItemInfo(std::span<const std::uint8_t> Bytes, TArrayItemInfo& Items);
