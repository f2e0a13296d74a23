// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/ItemComparison.h"

#include <algorithm>
#include <functional>

#include "catalogue/UnitClasses.h"

// Builds a table that sets several units' items of one category side by side. MakeComparisonTable
// collects the units' lists, ComparedItemOrder merges them into one order without repeats, and
// each item becomes a row with one flag per unit, true if that unit's list holds it. Differs then
// looks for two unequal neighbouring flags, which exist exactly when the flags are not all the
// same.
bool TComparisonRow::Differs() const {
  return std::adjacent_find(Mounts.begin(), Mounts.end(), std::not_equal_to<>()) != Mounts.end();
}

// Takes the next unit of the class, or the previous one for its last: in a class of units 4 to 7,
// both 5 and 7 give 6. Staying within the class relies on it having at least two units.
int ComparePartner(int Unit) {
  const int end = UnitClassStart[static_cast<std::size_t>(UnitClassOf(Unit)) + 1];
  return Unit + 1 < end ? Unit + 1 : Unit - 1;
}

std::vector<std::int32_t> ComparedItemOrder(const std::vector<std::vector<std::int32_t>>& Lists,
                                            const std::vector<int>& TechLevels) {
  // The lists one after the other, each in its display order; a stable sort
  // by level keeps the first unit's order among equals, and an item keeps
  // only its first place.
  std::vector<std::int32_t> order;
  for (const std::vector<std::int32_t>& list : Lists) order.insert(order.end(), list.begin(), list.end());
  std::stable_sort(order.begin(), order.end(), [&](std::int32_t A, std::int32_t B) {
    return TechLevels[static_cast<std::size_t>(A)] < TechLevels[static_cast<std::size_t>(B)];
  });
  // Repeats of an item need not be adjacent after the sort, so they are tracked by item index.
  // Lists {5, 2} and {2, 7}, with levels 1 for 5 and 7 and 3 for 2, sort to 5, 7, 2, 2 and leave
  // 5, 7, 2.
  std::vector<bool> seen(TechLevels.size());
  std::erase_if(order, [&](std::int32_t Item) {
    const bool again = seen[static_cast<std::size_t>(Item)];
    seen[static_cast<std::size_t>(Item)] = true;
    return again;
  });
  return order;
}

TComparisonTable MakeComparisonTable(const TArrayItemInfo& Items, const TArrayUnitInfo& Units,
                                     const TArrayMiscIconInfo& MiscIcons, const std::vector<int>& UnitIndexes,
                                     int Category) {
  TComparisonTable table;
  // Checked before any indexing below; a bad category or unit returns the table with nothing
  // filled in.
  if (Category < CategoryEngine || Category > CategoryMisc) return table;
  for (const int unit : UnitIndexes)
    if (unit < 0 || unit >= UnitCount) return table;
  table.Units = UnitIndexes;
  table.Category = Category;
  table.Titles = ItemTableTitles(Category);

  std::vector<std::vector<std::int32_t>> lists;
  for (const int unit : UnitIndexes)
    lists.push_back(Units[static_cast<std::size_t>(unit)].ItemLists[static_cast<std::size_t>(Category - 1)]);
  std::vector<int> levels(Items.size());
  for (std::size_t i = 0; i < Items.size(); ++i) levels[i] = Items[i].TechLevel;
  const std::vector<std::int32_t> union_ = ComparedItemOrder(lists, levels);

  for (const std::int32_t item : union_) {
    TComparisonRow row{MakeItemTableRow(Items, MiscIcons, Category, item), {}};
    for (const int unit : UnitIndexes) {
      const auto& list = Units[static_cast<std::size_t>(unit)].ItemLists[static_cast<std::size_t>(Category - 1)];
      // Flags follow the order of UnitIndexes, so flag k belongs to table.Units[k].
      row.Mounts.push_back(std::find(list.begin(), list.end(), item) != list.end());
    }
    table.Rows.push_back(std::move(row));
  }
  return table;
}
