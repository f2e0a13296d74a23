// SPDX-License-Identifier: GPL-3.0-or-later
// Reverse look-up and search across all 315 views of the catalogue.
#include "catalogue/ItemFind.h"

#include <algorithm>
#include <iterator>

#include "catalogue/ItemQuery.h"

std::vector<int> UnitsMountingItem(const TItemInfo& Item) {
  const TItemAssignment* assignment = FindItemAssignment(Item.ItemCode);
  if (assignment == nullptr) return {};
  std::vector<int> units = assignment->Units;
  std::sort(units.begin(), units.end());
  units.erase(std::unique(units.begin(), units.end()), units.end());
  return units;
}

std::vector<TViewPosition> FindItemViews(const TArrayItemInfo& Items, const TArrayUnitInfo& Units,
                                         std::string_view Utf8Query, const TTranslatedNames* Names) {
  // Only an empty text is no query; it finds nothing.
  const auto parsed = ParseItemQuery(Utf8Query);
  if (!parsed) return {};
  const TItemQuery& query = *parsed;
  // Each item is asked once, however many views list it.
  std::vector<bool> matches(Items.size());
  for (std::size_t i = 0; i < Items.size(); ++i) matches[i] = ItemMatchesQuery(query, i, Items[i], Names);

  std::vector<TViewPosition> views;
  for (int unit = 0; unit < UnitCount; ++unit) {
    for (int category = CategoryEngine; category <= CategoryMisc; ++category) {
      const std::vector<std::int32_t>& list =
          Units[static_cast<std::size_t>(unit)].ItemLists[static_cast<std::size_t>(category - 1)];
      for (std::size_t row = 0; row < list.size(); ++row)
        if (matches[static_cast<std::size_t>(list[row])]) views.push_back({unit, category, static_cast<int>(row)});
    }
  }
  return views;
}

std::optional<TFindHit> StepToMatch(const std::vector<TViewPosition>& Matches, const TViewPosition& Here,
                                    TFindDirection Direction, bool HereCounts) {
  if (Matches.empty()) return std::nullopt;
  // The matches are in the order, so the neighbours of Here are found by bisection.
  std::size_t at;
  bool wrapped = false;
  if (Direction == TFindDirection::Next) {
    const auto next = HereCounts ? std::lower_bound(Matches.begin(), Matches.end(), Here)
                                 : std::upper_bound(Matches.begin(), Matches.end(), Here);
    wrapped = next == Matches.end();
    at = wrapped ? 0 : static_cast<std::size_t>(next - Matches.begin());
  } else {
    // The first match beyond the ones that may be taken; the one before it is the answer.
    const auto beyond = HereCounts ? std::upper_bound(Matches.begin(), Matches.end(), Here)
                                   : std::lower_bound(Matches.begin(), Matches.end(), Here);
    wrapped = beyond == Matches.begin();
    at = wrapped ? Matches.size() - 1 : static_cast<std::size_t>(beyond - Matches.begin()) - 1;
  }
  return TFindHit{Matches[at], static_cast<int>(at) + 1, static_cast<int>(Matches.size()), wrapped};
}

TViewPosition TableRowPosition(const TArrayUnitInfo& Units, const TItemTable& Table, int TableRow) {
  TViewPosition position{Table.Unit, Table.Category, 0};
  if (Table.Unit < 0 || Table.Unit >= UnitCount || Table.Category < CategoryEngine || Table.Category > CategoryMisc ||
      TableRow < 0 || TableRow >= static_cast<int>(Table.Rows.size()))
    return position;
  const auto row = Table.Rows.begin() + TableRow;
  if (row->Item == NoItem) return position;
  // A sort is stable, so the k-th row of an item is the k-th place of that item in the list.
  const auto earlier = std::count_if(Table.Rows.begin(), row, [&](const TItemTableRow& R) { return R.Item == row->Item; });
  const std::vector<std::int32_t>& list =
      Units[static_cast<std::size_t>(Table.Unit)].ItemLists[static_cast<std::size_t>(Table.Category - 1)];
  std::ptrdiff_t seen = 0;
  for (std::size_t place = 0; place < list.size(); ++place)
    if (list[place] == row->Item && seen++ == earlier) {
      position.Row = static_cast<int>(place);
      break;
    }
  return position;
}
