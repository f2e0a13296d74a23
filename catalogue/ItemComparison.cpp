// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/ItemComparison.h"

#include <algorithm>
#include <functional>

bool TComparisonRow::Differs() const {
  return std::adjacent_find(Mounts.begin(), Mounts.end(), std::not_equal_to<>()) != Mounts.end();
}

TComparisonTable MakeComparisonTable(const TArrayItemInfo& Items, const TArrayUnitInfo& Units,
                                     const TArrayMiscIconInfo& MiscIcons, const std::vector<int>& UnitIndexes,
                                     int Category) {
  TComparisonTable table;
  if (Category < CategoryEngine || Category > CategoryMisc) return table;
  for (const int unit : UnitIndexes)
    if (unit < 0 || unit >= UnitCount) return table;
  table.Units = UnitIndexes;
  table.Category = Category;
  table.Titles = ItemTableTitles(Category);

  // The union of the lists in item-file order, then the lists' own sort.
  std::vector<std::int32_t> union_;
  for (const int unit : UnitIndexes) {
    const auto& list = Units[static_cast<std::size_t>(unit)].ItemLists[static_cast<std::size_t>(Category - 1)];
    union_.insert(union_.end(), list.begin(), list.end());
  }
  std::sort(union_.begin(), union_.end());
  union_.erase(std::unique(union_.begin(), union_.end()), union_.end());
  SortByTechLevel(union_, Items);

  for (const std::int32_t item : union_) {
    TComparisonRow row{MakeItemTableRow(Items, MiscIcons, Category, item), {}};
    for (const int unit : UnitIndexes) {
      const auto& list = Units[static_cast<std::size_t>(unit)].ItemLists[static_cast<std::size_t>(Category - 1)];
      row.Mounts.push_back(std::find(list.begin(), list.end(), item) != list.end());
    }
    table.Rows.push_back(std::move(row));
  }
  return table;
}
