// Reverse look-up and search across all 315 views of the catalogue.
#include <algorithm>

#include "catalogue/ItemTableModel.h"
#include "catalogue/NameMatch.h"
#include "platform/win/CodePage932.h"

std::vector<int> UnitsMountingItem(const TItemInfo& Item) {
  const TItemAssignment* assignment = FindItemAssignment(Item.ItemCode);
  if (assignment == nullptr) return {};
  std::vector<int> units = assignment->Units;
  std::sort(units.begin(), units.end());
  units.erase(std::unique(units.begin(), units.end()), units.end());
  return units;
}

std::optional<TViewPosition> FindItemView(const TArrayItemInfo& Items, const TArrayUnitInfo& Units,
                                          std::string_view Utf8Query, const std::optional<TViewPosition>& After) {
  // Each name is folded once, however many views list its item.
  const std::string query = FoldForMatch(Utf8Query);
  std::vector<bool> matches(Items.size());
  for (std::size_t i = 0; i < Items.size(); ++i)
    matches[i] = FoldForMatch(Cp932ToUtf8(Items[i].Name)).find(query) != std::string::npos;

  std::optional<TViewPosition> first;
  for (int unit = 0; unit < UnitCount; ++unit) {
    for (int category = CategoryEngine; category <= CategoryMisc; ++category) {
      const std::vector<std::int32_t>& list =
          Units[static_cast<std::size_t>(unit)].ItemLists[static_cast<std::size_t>(category - 1)];
      for (std::size_t row = 0; row < list.size(); ++row) {
        if (!matches[static_cast<std::size_t>(list[row])]) continue;
        const TViewPosition hit{unit, category, static_cast<int>(row)};
        if (!After || hit > *After) return hit;
        if (!first) first = hit;
      }
    }
  }
  return first;  // wrapped around, or nothing at all
}
