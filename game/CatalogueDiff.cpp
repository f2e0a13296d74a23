// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/CatalogueDiff.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <utility>

#include "catalogue/ItemPairing.h"

namespace {

// The record's own fields first, then every body field, as ITEM lists them.
// A field that one side's layout does not store is there on the other side
// only: an added or a removed field.
std::vector<TFieldChange> ChangedFields(const TItemInfo& Before, const TItemInfo& After) {
  std::vector<TFieldChange> changes;
  // Most pairs are the same record: nothing to go through field by field.
  if (Before == After) return changes;
  if (Before.Name != After.Name)
    changes.push_back({"name", TDiffValue(std::string(Before.Name)), TDiffValue(std::string(After.Name))});
  // Adds nothing when the values are equal or both absent. A value on one side only is an added or
  // removed field and keeps the default sense; SenseOfChange is asked only when both sides have
  // one.
  auto number = [&](const char* Name, std::optional<std::int64_t> A, std::optional<std::int64_t> B,
                    TFieldSense Sense) {
    if (A == B) return;
    TFieldChange change{Name, A ? std::optional<TDiffValue>(*A) : std::nullopt,
                        B ? std::optional<TDiffValue>(*B) : std::nullopt};
    if (A && B) change.Sense = SenseOfChange(Sense, *A, *B);
    changes.push_back(std::move(change));
  };
  number("code", Before.ItemCode, After.ItemCode, TFieldSense::None);
  number("icon", Before.IconNo, After.IconNo, TFieldSense::None);
  // Every record has a tech level in the outputs, whatever its layout.
  const TItemBodyField& techLevel = ItemBodyFields[0];
  number(techLevel.Name(), techLevel.Get(Before), techLevel.Get(After), techLevel.Sense());
  const TItemLayout layoutBefore = ItemLayoutOf(Before.ItemCode), layoutAfter = ItemLayoutOf(After.ItemCode);
  for (const TItemBodyField& field : ItemStatFields) {
    // A change of code can change the layout. A field the layout does not carry counts as absent,
    // whatever value the record holds there.
    auto value = [&](const TItemInfo& Item, TItemLayout Layout) {
      return ItemBodyCarries(Layout, field) ? std::optional<std::int64_t>(field.Get(Item)) : std::nullopt;
    };
    number(field.Name(), value(Before, layoutBefore), value(After, layoutAfter), field.Sense());
  }
  return changes;
}

// The icons of the pairs: each icon's sprite read once per install, and
// decoded only where the two sprites' bytes differ (equal bytes draw equal
// pictures); each pair of icon numbers judged once.
class TPictureComparison {
 public:
  TPictureComparison(const TGameModel& Before, const TGameModel& After)
      : before_{Before}, after_{After}, sameIcons_(Before.SameItemIcons(After)) {}

  bool Differ(std::uint16_t IconBefore, std::uint16_t IconAfter) {
    // Unless both models have the scope Everything, no picture is compared and the answer is
    // false, so false does not prove the icons equal.
    if (before_.Game.Scope() != TGameScope::Everything || after_.Game.Scope() != TGameScope::Everything) return false;
    // The same archives draw the same icon for the same number.
    if (sameIcons_ && IconBefore == IconAfter) return false;
    // The entry goes in as false and is worked out only when it is new. Equal sprites, or sprites
    // missing on both sides, leave it false; sprites with different bytes still count as the same
    // when they decode to equal pictures.
    const auto [at, added] = known_.try_emplace({IconBefore, IconAfter}, false);
    if (added && before_.Sprite(IconBefore) != after_.Sprite(IconAfter))
      at->second = before_.Icon(IconBefore) != after_.Icon(IconAfter);
    return at->second;
  }

 private:
  struct TSide {
    const TGameModel& Game;
    std::map<std::uint16_t, std::optional<std::vector<std::uint8_t>>> Sprites = {};
    std::map<std::uint16_t, std::optional<TSpriteImage>> Icons = {};

    // A missing sprite is stored as empty, and the insertion, not the value, decides whether to
    // ask the model, so it is asked once per icon. The reference stays valid because std::map does
    // not move its entries.
    const std::optional<std::vector<std::uint8_t>>& Sprite(std::uint16_t Icon) {
      auto [at, added] = Sprites.try_emplace(Icon);
      if (added) at->second = Game.ItemIconSprite(Icon);
      return at->second;
    }
    const std::optional<TSpriteImage>& Icon(std::uint16_t Icon) {
      auto [at, added] = Icons.try_emplace(Icon);
      if (added) at->second = Game.ItemIcon(Icon);
      return at->second;
    }
  };
  TSide before_, after_;
  bool sameIcons_;
  std::map<std::pair<std::uint16_t, std::uint16_t>, bool> known_;
};

// What is in one of the sorted lists and not in the other.
std::vector<int> Without(const std::vector<int>& From, const std::vector<int>& What) {
  std::vector<int> rest;
  // Both lists must be in ascending order: {1, 4, 7} without {4} gives {1, 7}.
  std::set_difference(From.begin(), From.end(), What.begin(), What.end(), std::back_inserter(rest));
  return rest;
}

// The (unit, category) lists that an item stands in.
void AddListsOf(const TItemInfo& Item, const std::vector<int>& Units, std::set<std::pair<int, int>>& Lists) {
  const TItemAssignment* assignment = FindItemAssignment(Item.ItemCode);
  // An item whose code has no assignment stands in no list.
  if (assignment == nullptr) return;
  for (const int unit : Units) Lists.insert({unit, assignment->Category});
}

}  // namespace

std::size_t TCatalogueDiff::MovedCount() const {
  return static_cast<std::size_t>(
      std::count_if(Changed.begin(), Changed.end(), [](const TItemChange& Change) { return Change.Moved; }));
}

std::size_t TCatalogueDiff::EditedCount() const {
  return static_cast<std::size_t>(
      std::count_if(Changed.begin(), Changed.end(), [](const TItemChange& Change) { return Change.Edited(); }));
}

const TItemChange* TCatalogueDiff::ChangeOfNew(std::size_t NewIndex) const {
  // Null stands for an index out of range, an added item, or a pair without a change.
  if (NewIndex >= Pairs.OldOf.size() || !Pairs.OldOf[NewIndex]) return nullptr;
  const std::size_t old = *Pairs.OldOf[NewIndex];
  // The binary search needs Changed in ascending order of Old, which DiffCatalogues gives by
  // walking the old items from first to last.
  const auto at = std::lower_bound(Changed.begin(), Changed.end(), old,
                                   [](const TItemChange& Change, std::size_t I) { return Change.Old < I; });
  return at != Changed.end() && at->Old == old ? &*at : nullptr;
}

TCatalogueDiff DiffCatalogues(const TGameModel& Old, const TGameModel& New) {
  const TArrayItemInfo& before = Old.Items();
  const TArrayItemInfo& after = New.Items();
  TCatalogueDiff diff;
  diff.Pairs = PairItems(before, after);
  const std::vector<bool> moved = MovedPairs(diff.Pairs);
  TPictureComparison pictures(Old, New);

  // A unit's list changes, as a set through the pairs, where an item leaves
  // or joins it: an unpaired item, or a pair whose units or category differ.
  std::set<std::pair<int, int>> lists;
  for (std::size_t i = 0; i < before.size(); ++i) {
    const std::vector<int>& unitsBefore = Old.MountingUnits(i);
    if (!diff.Pairs.NewOf[i]) {
      diff.Removed.push_back(i);
      AddListsOf(before[i], unitsBefore, lists);
      continue;
    }
    const std::size_t j = *diff.Pairs.NewOf[i];
    TItemChange change;
    change.Old = i;
    change.New = j;
    change.Moved = moved[i];
    change.Fields = ChangedFields(before[i], after[j]);
    change.Picture = pictures.Differ(before[i].IconNo, after[j].IconNo);
    // The units and the category follow from the code alone.
    if (before[i].ItemCode != after[j].ItemCode) {
      const std::vector<int>& unitsAfter = New.MountingUnits(j);
      change.UnitsGained = Without(unitsAfter, unitsBefore);
      change.UnitsLost = Without(unitsBefore, unitsAfter);
      const TItemAssignment* assignmentBefore = FindItemAssignment(before[i].ItemCode);
      const TItemAssignment* assignmentAfter = FindItemAssignment(after[j].ItemCode);
      const int categoryBefore = assignmentBefore ? assignmentBefore->Category : 0;
      const int categoryAfter = assignmentAfter ? assignmentAfter->Category : 0;
      // With a new category the item leaves all its old lists, even for units that mount it before
      // and after. Units {1, 2} becoming {2, 3} touch (1, 4), (2, 4), (2, 5) and (3, 5) when the
      // category goes from 4 to 5, but only (1, 4) and (3, 4) when it stays 4.
      if (categoryBefore != categoryAfter) {
        AddListsOf(before[i], unitsBefore, lists);
        AddListsOf(after[j], unitsAfter, lists);
      } else {
        AddListsOf(before[i], change.UnitsLost, lists);
        AddListsOf(after[j], change.UnitsGained, lists);
      }
    }
    if (change.Moved || change.Edited()) diff.Changed.push_back(std::move(change));
  }
  for (std::size_t j = 0; j < after.size(); ++j)
    if (!diff.Pairs.OldOf[j]) {
      diff.Added.push_back(j);
      AddListsOf(after[j], New.MountingUnits(j), lists);
    }
  for (const auto& [unit, category] : lists) {
    // Categories count from 1 and ItemLists from 0. Old holds indices into the old items and New
    // into the new ones, so equal numbers in the two need not mean the same record.
    TUnitListChange change{unit, category,
                           Old.Units()[static_cast<std::size_t>(unit)].ItemLists[static_cast<std::size_t>(category - 1)],
                           New.Units()[static_cast<std::size_t>(unit)].ItemLists[static_cast<std::size_t>(category - 1)],
                           {}, {}};
    // Old indices are carried over through the pairs before the lists are compared. With Old {4,
    // 5}, New {4, 6}, 4 paired with 6 and 5 removed, item 4 stays as 6, Lost is {5} and Gained is
    // {4}. A change of order alone gives neither.
    const std::set<std::int32_t> newSet(change.New.begin(), change.New.end());
    std::set<std::int32_t> pairedIn;
    for (const std::int32_t i : change.Old) {
      const auto& pair = diff.Pairs.NewOf[static_cast<std::size_t>(i)];
      if (pair && newSet.count(static_cast<std::int32_t>(*pair)))
        pairedIn.insert(static_cast<std::int32_t>(*pair));
      else
        change.Lost.push_back(i);
    }
    for (const std::int32_t j : change.New)
      if (!pairedIn.count(j)) change.Gained.push_back(j);
    diff.UnitLists.push_back(std::move(change));
  }
  return diff;
}

std::optional<int> ChangeCategory(const TGameModel& Old, const TGameModel& New, const TItemChange& Change) {
  // The new code decides; the old one is asked only when the new has no assignment.
  if (const TItemAssignment* after = FindItemAssignment(New.Items()[Change.New].ItemCode)) return after->Category;
  if (const TItemAssignment* before = FindItemAssignment(Old.Items()[Change.Old].ItemCode)) return before->Category;
  return std::nullopt;
}

std::vector<int> ChangedRowColumns(const TGameModel& Old, const TGameModel& New, const TCatalogueDiff& Diff,
                                   const TItemTableRow& Row, int Category) {
  std::vector<int> columns;
  // A row without a valid item gives no columns. The at call below throws if Diff covers fewer new
  // items than New has.
  if (Row.Item < 0 || static_cast<std::size_t>(Row.Item) >= New.Items().size()) return columns;
  const std::optional<std::size_t>& old = Diff.Pairs.OldOf.at(static_cast<std::size_t>(Row.Item));
  // The old row is built for the category of the new one, so both are laid out alike even when the
  // item came from another category.
  const TItemTableRow before =
      old ? MakeItemTableRow(Old.Items(), Old.MiscIcons(), Category, static_cast<int>(*old)) : TItemTableRow{};
  // Only the text is compared, so a cell whose icon alone changed is not listed. An added item
  // lists every column, and cells past the end of the old row count as changed.
  for (std::size_t c = 0; c < Row.Cells.size(); ++c)
    if (!old || c >= before.Cells.size() || before.Cells[c].Text != Row.Cells[c].Text)
      columns.push_back(static_cast<int>(c));
  return columns;
}

std::string DiffSummary(const TCatalogueDiff& Diff) {
  // The noun goes with the first count that is not zero and agrees with it: three changed, one
  // added and two lists give "3 items changed, 1 added; 2 unit lists changed".
  const std::pair<std::size_t, const char*> items[] = {
      {Diff.EditedCount(), "changed"}, {Diff.Added.size(), "added"}, {Diff.Removed.size(), "removed"},
      {Diff.MovedCount(), "moved"}};
  std::string itemPart;
  for (const auto& [count, what] : items) {
    if (count == 0) continue;
    itemPart += itemPart.empty() ? std::to_string(count) + (count == 1 ? " item " : " items ") : ", " + std::to_string(count) + " ";
    itemPart += what;
  }
  std::string summary = itemPart;
  if (!Diff.UnitLists.empty()) {
    if (!summary.empty()) summary += "; ";
    summary += std::to_string(Diff.UnitLists.size()) + (Diff.UnitLists.size() == 1 ? " unit list changed" : " unit lists changed");
  }
  return summary.empty() ? "no changes" : summary;
}
