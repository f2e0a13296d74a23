#include "catalogue/GameCatalogue.h"

void BuildUnitLists(TArrayUnitInfo& Units, const TArrayItemInfo& Items) {
  InitUnitInfo(Units);
  BuildUnitItems(Units, Items);
  SortUnitItems(Units, Items);
}
