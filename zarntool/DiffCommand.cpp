// SPDX-License-Identifier: GPL-3.0-or-later
// diff: what changed from the game directory's catalogue (the old one) to
// OTHER_DIR's (the new one), as the game model's comparison tells it
// (game/CatalogueDiff.h): items paired by identity, fields with their sense,
// pictures by their pixels, units through the assignment.
//
// The JSON is the diff's record and the CSV its rows (report/DiffRecords.h),
// both through the one renderer; the patch notes are laid out here, each
// changed field in the words the diff's records give it.
#include "zarntool/DiffCommand.h"

#include <ostream>
#include <variant>

#include "game/CatalogueDiff.h"
#include "platform/win/CodePage932.h"
#include "report/CatalogueRecords.h"
#include "report/DiffRecords.h"
#include "report/ItemFields.h"
#include "zarntool/Game.h"
#include "zarntool/RecordTable.h"
#include "zarntool/ToolError.h"

namespace {

// The two installs and their comparison.
struct TDiffRun {
  std::shared_ptr<const TGameModel> Old, New;
  TCatalogueDiff Diff;

  std::string Category(const TItemChange& Change) const {
    const std::optional<int> category = ChangeCategory(*Old, *New, Change);
    return category ? CategoryName(*category) : "";
  }
  static std::string CategoryOf(const TItemInfo& Item) {
    const std::optional<int> category = ItemCategory(Item);
    return category ? CategoryName(*category) : "";
  }
};

// For a person: an item or unit by its index and name.
std::string Named(std::size_t Index, std::string_view Name) { return std::to_string(Index) + " " + Cp932ToUtf8(Name); }
std::string UnitNames(const TGameModel& Game, const std::vector<int>& Units) {
  std::string text;
  for (const int unit : Units)
    text += (text.empty() ? "" : ", ") + Named(static_cast<std::size_t>(unit), Game.Units()[static_cast<std::size_t>(unit)].Name);
  return text;
}
std::string ItemNames(const TGameModel& Game, const std::vector<std::int32_t>& Items) {
  std::string text;
  for (const std::int32_t item : Items)
    text += (text.empty() ? "" : ", ") + Named(static_cast<std::size_t>(item), Game.Items()[static_cast<std::size_t>(item)].Name);
  return text;
}

// Patch notes: the summary, then per category its changed, added and removed
// items by name with each change on a line of its own, then the unit lists.
void WriteText(std::ostream& Out, const TDiffRun& Run) {
  const TCatalogueDiff& diff = Run.Diff;
  const TGameModel &before = *Run.Old, &after = *Run.New;
  Out << DiffSummary(diff) << "\n";
  std::vector<std::string> categories;
  for (int c = CategoryEngine; c <= CategoryMisc; ++c) categories.emplace_back(CategoryName(c));
  categories.emplace_back("");  // the items no unit mounts
  for (const std::string& category : categories) {
    std::vector<std::string> lines;
    for (const TItemChange& change : diff.Changed) {
      if (Run.Category(change) != category) continue;
      const TItemInfo& item = after.Items()[change.New];
      lines.push_back("  changed  " + Named(change.New, item.Name));
      for (const TFieldChangeWords& field : FieldChangeWords(before, after, change)) lines.push_back("    " + field.Line());
      if (change.Picture) lines.emplace_back("    picture changed");
      if (!change.UnitsGained.empty()) lines.push_back("    units gained: " + UnitNames(after, change.UnitsGained));
      if (!change.UnitsLost.empty()) lines.push_back("    units lost: " + UnitNames(before, change.UnitsLost));
      if (change.Moved)
        lines.push_back("    moved: #" + std::to_string(change.Old) + DiffArrow + "#" + std::to_string(change.New));
    }
    for (const std::size_t j : diff.Added)
      if (TDiffRun::CategoryOf(after.Items()[j]) == category)
        lines.push_back("  added    " + Named(j, after.Items()[j].Name));
    for (const std::size_t i : diff.Removed)
      if (TDiffRun::CategoryOf(before.Items()[i]) == category)
        lines.push_back("  removed  " + Named(i, before.Items()[i].Name));
    if (lines.empty()) continue;
    Out << "\n" << (category.empty() ? "unmounted" : category) << "\n";
    for (const std::string& line : lines) Out << line << "\n";
  }
  if (!diff.UnitLists.empty()) Out << "\nunit lists\n";
  for (const TUnitListChange& list : diff.UnitLists) {
    Out << "  " << Named(static_cast<std::size_t>(list.Unit), before.Units()[static_cast<std::size_t>(list.Unit)].Name)
        << ", " << CategoryName(list.Category) << "\n";
    if (!list.Gained.empty()) Out << "    gained: " << ItemNames(after, list.Gained) << "\n";
    if (!list.Lost.empty()) Out << "    lost: " << ItemNames(before, list.Lost) << "\n";
  }
}

}  // namespace

constexpr std::string_view DiffOtherDirArgument = "OTHER_DIR";

int RunDiff(const TToolRun& Run, const std::string& OtherDir) {
  // Both installs are read before anything is written: a damaged one ends the
  // run with the message every command gives, and no output.
  TDiffRun diff;
  diff.Old = OpenGame(LocateGame(Run.GameDir).Dir, TGameScope::Everything);
  diff.New = OpenGame(LocateGame(OtherDir, DiffOtherDirArgument).Dir, TGameScope::Everything, std::nullopt,
                      DiffOtherDirArgument);
  diff.Diff = DiffCatalogues(*diff.Old, *diff.New);
  if (Run.Output.Format == TFormat::Text)
    WriteText(*Run.Out, diff);
  else
    WriteRecords(*Run.Out, Run.Output, [&] { return RecordJson(DiffRecord(*diff.Old, *diff.New, diff.Diff)); },
                 DiffRowShape(), DiffRows(*diff.Old, *diff.New, diff.Diff));
  return diff.Diff.Equal() ? ExitSuccess : ExitDifferent;
}
