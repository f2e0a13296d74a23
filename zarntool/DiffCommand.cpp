// diff: two game directories' catalogues side by side, items paired by their
// position in the item file.
#include <algorithm>
#include <ostream>

#include "platform/win/CodePage932.h"
#include "zarntool/Commands.h"
#include "zarntool/ItemFields.h"
#include "zarntool/ToolError.h"

namespace {

std::string ListText(const std::vector<std::int32_t>& list) {
  std::string out;
  for (std::int32_t item : list) {
    if (!out.empty()) out += ' ';
    out += std::to_string(item);
  }
  return out;
}

struct TFieldChange {
  std::string Name;
  TJson Old, New;
  std::string OldText, NewText;
};

std::vector<TFieldChange> ChangedFields(const TItemInfo& before, const TItemInfo& after) {
  std::vector<TFieldChange> changes;
  auto number = [&](std::string_view name, unsigned a, unsigned b) {
    if (a != b) changes.push_back({std::string(name), a, b, std::to_string(a), std::to_string(b)});
  };
  if (before.Name != after.Name) {
    const std::string a = Cp932ToUtf8(before.Name), b = Cp932ToUtf8(after.Name);
    changes.push_back({"name", a, b, a, b});
  }
  number("code", before.ItemCode, after.ItemCode);
  number("icon", before.IconNo, after.IconNo);
  number("tech_level", before.TechLevel, after.TechLevel);
  for (const TItemField& field : ItemStatsFields()) number(field.Name.Text(), field.Get(before), field.Get(after));
  return changes;
}

}  // namespace

int RunDiff(const TToolRun& run, const std::string& otherDir) {
  const auto mine = LoadCatalogue(LocateGame(run.GameDir).Dir, WithUnitLists);
  const auto other = LoadCatalogue(LocateGame(otherDir).Dir, WithUnitLists);

  TJson added = TJson::array(), removed = TJson::array(), changed = TJson::array(), units = TJson::array();
  TTable table;
  table.Columns = {"change", "item", "unit", "category", "field", "old", "new"};
  const std::size_t common = std::min(mine->Items.size(), other->Items.size());
  for (std::size_t i = 0; i < common; ++i) {
    const std::vector<TFieldChange> changes = ChangedFields(mine->Items[i], other->Items[i]);
    if (changes.empty()) continue;
    TJson fields = TJson::object();
    for (const TFieldChange& change : changes) {
      fields[change.Name] = TJson::array({change.Old, change.New});
      table.Rows.push_back({"changed", std::to_string(i), "", "", change.Name, change.OldText, change.NewText});
    }
    changed.push_back(TJson{{"index", i}, {"fields", std::move(fields)}});
  }
  for (std::size_t i = common; i < mine->Items.size(); ++i) {
    removed.push_back(ItemJson(*mine, i));
    table.Rows.push_back({"removed", std::to_string(i), "", "", "name", Cp932ToUtf8(mine->Items[i].Name), ""});
  }
  for (std::size_t i = common; i < other->Items.size(); ++i) {
    added.push_back(ItemJson(*other, i));
    table.Rows.push_back({"added", std::to_string(i), "", "", "name", "", Cp932ToUtf8(other->Items[i].Name)});
  }
  for (int u = 0; u < UnitCount; ++u) {
    for (int category = CategoryEngine; category <= CategoryMisc; ++category) {
      const auto& before = mine->Units[static_cast<std::size_t>(u)].ItemLists[static_cast<std::size_t>(category - 1)];
      const auto& after = other->Units[static_cast<std::size_t>(u)].ItemLists[static_cast<std::size_t>(category - 1)];
      if (before == after) continue;
      units.push_back(TJson{{"index", u}, {"category", CategoryName(category)}, {"old", before}, {"new", after}});
      table.Rows.push_back({"unit list", "", std::to_string(u), CategoryName(category), "items", ListText(before),
                            ListText(after)});
    }
  }

  const bool equal = added.empty() && removed.empty() && changed.empty() && units.empty();
  if (run.Output.Format == TFormat::Json) {
    WriteJson(*run.Out, TJson{{"equal", equal},
                              {"items", TJson{{"added", std::move(added)},
                                              {"removed", std::move(removed)},
                                              {"changed", std::move(changed)}}},
                              {"units", std::move(units)}});
  } else {
    WriteTable(*run.Out, table, run.Output);
  }
  return equal ? ExitSuccess : ExitDifferent;
}
