// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/GameCatalogue.h"

// Sets up the units, fills their lists, then sorts what was filled.
void BuildUnitLists(TArrayUnitInfo& Units, const TArrayItemInfo& Items) {
  InitUnitInfo(Units);
  BuildUnitItems(Units, Items);
  SortUnitItems(Units, Items);
}
