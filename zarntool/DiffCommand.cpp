// SPDX-License-Identifier: GPL-3.0-or-later
// diff: what changed from the game directory's catalogue (the old one) to
// OTHER_DIR's (the new one), as the game model's comparison tells it
// (game/CatalogueDiff.h): items paired by identity, fields with their sense,
// pictures by their pixels, units through the assignment.
//
// The JSON is the diff's record (report/DiffRecords.h); the patch notes and
// the CSV rows are laid out here from the same comparison.
#include <ostream>
#include <variant>

#include "game/CatalogueDiff.h"
#include "platform/win/CodePage932.h"
#include "report/CatalogueRecords.h"
#include "report/DiffRecords.h"
#include "report/ItemFields.h"
#include "zarntool/Commands.h"
#include "zarntool/ToolError.h"

namespace {

constexpr const char* NoValue = "";
constexpr const char* Arrow = " → ";

// A field's value as text: the name converted, a number in decimal, nothing
// for a side whose layout does not store it.
std::string ValueText(const std::optional<TDiffValue>& value) {
  if (!value) return NoValue;
  if (const auto* name = std::get_if<std::string>(&*value)) return Cp932ToUtf8(*name);
  return std::to_string(std::get<std::int64_t>(*value));
}

template <typename T>
std::string NumbersText(const std::vector<T>& numbers) {
  std::string text;
  for (const T n : numbers) text += (text.empty() ? "" : " ") + std::to_string(n);
  return text;
}

// The two installs and their comparison.
struct TDiffRun {
  std::shared_ptr<const TGameModel> Old, New;
  TCatalogueDiff Diff;

  std::string Category(const TItemChange& change) const {
    const std::optional<int> category = ChangeCategory(*Old, *New, change);
    return category ? CategoryName(*category) : "";
  }
  static std::string CategoryOf(const TItemInfo& item) {
    const std::optional<int> category = ItemCategory(item);
    return category ? CategoryName(*category) : "";
  }
};

// For a person: an item or unit by its index and name.
std::string Named(std::size_t index, std::string_view name) { return std::to_string(index) + " " + Cp932ToUtf8(name); }
std::string UnitNames(const TGameModel& game, const std::vector<int>& units) {
  std::string text;
  for (const int unit : units)
    text += (text.empty() ? "" : ", ") + Named(static_cast<std::size_t>(unit), game.Units()[static_cast<std::size_t>(unit)].Name);
  return text;
}
std::string ItemNames(const TGameModel& game, const std::vector<std::int32_t>& items) {
  std::string text;
  for (const std::int32_t item : items)
    text += (text.empty() ? "" : ", ") + Named(static_cast<std::size_t>(item), game.Items()[static_cast<std::size_t>(item)].Name);
  return text;
}

// Patch notes: the summary, then per category its changed, added and removed
// items by name with each change on a line of its own, then the unit lists.
void WriteText(std::ostream& out, const TDiffRun& run) {
  const TCatalogueDiff& diff = run.Diff;
  const TGameModel &before = *run.Old, &after = *run.New;
  out << DiffSummary(diff) << "\n";
  std::vector<std::string> categories;
  for (int c = CategoryEngine; c <= CategoryMisc; ++c) categories.emplace_back(CategoryName(c));
  categories.emplace_back("");  // the items no unit mounts
  for (const std::string& category : categories) {
    std::vector<std::string> lines;
    for (const TItemChange& change : diff.Changed) {
      if (run.Category(change) != category) continue;
      const TItemInfo& item = after.Items()[change.New];
      lines.push_back("  changed  " + Named(change.New, item.Name));
      for (const TFieldChange& field : change.Fields) {
        std::string line = "    " + std::string(field.Name) + ": " + (field.Old ? ValueText(field.Old) : "(not stored)") +
                           Arrow + (field.New ? ValueText(field.New) : "(not stored)");
        if (field.Sense != TChangeSense::None) line += std::string(" (") + ChangeSenseName(field.Sense) + ")";
        lines.push_back(line);
      }
      if (change.Picture) lines.emplace_back("    picture changed");
      if (!change.UnitsGained.empty()) lines.push_back("    units gained: " + UnitNames(after, change.UnitsGained));
      if (!change.UnitsLost.empty()) lines.push_back("    units lost: " + UnitNames(before, change.UnitsLost));
      if (change.Moved)
        lines.push_back("    moved: #" + std::to_string(change.Old) + Arrow + "#" + std::to_string(change.New));
    }
    for (const std::size_t j : diff.Added)
      if (TDiffRun::CategoryOf(after.Items()[j]) == category)
        lines.push_back("  added    " + Named(j, after.Items()[j].Name));
    for (const std::size_t i : diff.Removed)
      if (TDiffRun::CategoryOf(before.Items()[i]) == category)
        lines.push_back("  removed  " + Named(i, before.Items()[i].Name));
    if (lines.empty()) continue;
    out << "\n" << (category.empty() ? "unmounted" : category) << "\n";
    for (const std::string& line : lines) out << line << "\n";
  }
  if (!diff.UnitLists.empty()) out << "\nunit lists\n";
  for (const TUnitListChange& list : diff.UnitLists) {
    out << "  " << Named(static_cast<std::size_t>(list.Unit), before.Units()[static_cast<std::size_t>(list.Unit)].Name)
        << ", " << CategoryName(list.Category) << "\n";
    if (!list.Gained.empty()) out << "    gained: " << ItemNames(after, list.Gained) << "\n";
    if (!list.Lost.empty()) out << "    lost: " << ItemNames(before, list.Lost) << "\n";
  }
}

// CSV: one row per changed field (the picture, the units and a move count as
// fields), per added or removed item, per changed unit list.
TTable CsvTable(const TDiffRun& run) {
  const TCatalogueDiff& diff = run.Diff;
  const TGameModel &before = *run.Old, &after = *run.New;
  TTable table;
  table.Columns = {"change", "category", "unit", "index", "new_index", "name", "field", "old", "new", "sense"};
  for (const TItemChange& change : diff.Changed) {
    auto row = [&](std::string field, std::string old, std::string now, const char* sense) {
      table.Rows.push_back({"changed", run.Category(change), "", std::to_string(change.Old), std::to_string(change.New),
                            Cp932ToUtf8(after.Items()[change.New].Name), std::move(field), std::move(old),
                            std::move(now), sense});
    };
    for (const TFieldChange& field : change.Fields)
      row(field.Name, ValueText(field.Old), ValueText(field.New), ChangeSenseName(field.Sense));
    const char* none = ChangeSenseName(TChangeSense::None);
    if (change.Picture) row("picture", "", "", none);
    if (!change.UnitsGained.empty()) row("units_gained", "", NumbersText(change.UnitsGained), none);
    if (!change.UnitsLost.empty()) row("units_lost", NumbersText(change.UnitsLost), "", none);
    if (change.Moved) row("index", std::to_string(change.Old), std::to_string(change.New), none);
  }
  for (const std::size_t j : diff.Added)
    table.Rows.push_back({"added", TDiffRun::CategoryOf(after.Items()[j]), "", "", std::to_string(j),
                          Cp932ToUtf8(after.Items()[j].Name), "", "", "", ""});
  for (const std::size_t i : diff.Removed)
    table.Rows.push_back({"removed", TDiffRun::CategoryOf(before.Items()[i]), "", std::to_string(i), "",
                          Cp932ToUtf8(before.Items()[i].Name), "", "", "", ""});
  for (const TUnitListChange& list : diff.UnitLists)
    table.Rows.push_back({"unit list", CategoryName(list.Category), std::to_string(list.Unit), "", "", "", "items",
                          NumbersText(list.Old), NumbersText(list.New), ""});
  return table;
}

}  // namespace

int RunDiff(const TToolRun& run, const std::string& otherDir) {
  // Both installs are read before anything is written: a damaged one ends the
  // run with the message every command gives, and no output.
  TDiffRun diff;
  diff.Old = OpenGame(LocateGame(run.GameDir).Dir, TGameScope::Everything);
  diff.New = OpenGame(LocateGame(otherDir).Dir, TGameScope::Everything);
  diff.Diff = DiffCatalogues(*diff.Old, *diff.New);
  if (run.Output.Format == TFormat::Text)
    WriteText(*run.Out, diff);
  else
    WriteResult(*run.Out, run.Output, [&] { return CsvTable(diff); },
                [&] { return RecordJson(DiffRecord(*diff.Old, *diff.New, diff.Diff)); });
  return diff.Diff.Equal() ? ExitSuccess : ExitDifferent;
}
