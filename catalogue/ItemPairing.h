// SPDX-License-Identifier: GPL-3.0-or-later
// Which item of one version of the item file is which item of another: the
// pairing by identity that every face showing a change uses (zarntool diff,
// the site's change views, the window's notice after a reload).
#pragma once

#include <cstddef>
#include <vector>

#include "catalogue/ItemArray.h"
#include "catalogue/KeyPairing.h"

// The five rounds, each among the records the earlier ones left unpaired:
// code and name; name and icon (the code changed: the item went to other
// units); code and icon (renamed); code and index; what is left is added
// (new) or removed (old).
TKeyPairing PairItems(const TArrayItemInfo& Old, const TArrayItemInfo& New);

// For each old record, whether its pair moved: taken out of the order of the
// other pairs and put elsewhere. The pairs that keep their order among
// themselves are as many as can be (a longest run of pairs in the same order
// on both sides), so an insertion or a removal moves nothing and one record
// put elsewhere is the one moved. A pair whose index did not change is never
// moved. False for an unpaired record.
std::vector<bool> MovedPairs(const TKeyPairing& Pairing);
