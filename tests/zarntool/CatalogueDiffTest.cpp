// SPDX-License-Identifier: GPL-3.0-or-later
// The comparison of two installs on the table of install pairs: the demo
// install against itself and against each of its changed copies
// (tools/demo/DiffCases.h), every kind of change paired by identity.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "game/CatalogueDiff.h"
#include "game/GameLocation.h"
#include "zarntool/ToolTestSupport.h"

namespace {

// Both models are kept next to the diff because the diff names items by their index: an Added
// index is looked up in New, a Removed one in Old, and a change carries one index for each side.
struct TPair {
  std::shared_ptr<const TGameModel> Old, New;
  TCatalogueDiff Diff;
};

// The demo install is always the old side and the changed copy the new one, so what a copy has
// gained shows as Added, not as Removed.
TPair DiffAgainst(const std::string& CaseName) {
  auto open = [](const std::filesystem::path& Dir) {
    auto model = OpenInstall({Dir.string()});
    EXPECT_TRUE(model) << Dir;
    return *model;
  };
  TPair pair{open(DemoDir()), open(DiffCaseDir(CaseName)), {}};
  pair.Diff = DiffCatalogues(*pair.Old, *pair.New);
  return pair;
}

// Keyed by name, for a test that asks after single fields of a change and not their order. Of two
// fields with one name the first would be kept.
std::map<std::string, TFieldChange> FieldsOf(const TItemChange& Change) {
  std::map<std::string, TFieldChange> fields;
  for (const TFieldChange& field : Change.Fields) fields.emplace(field.Name, field);
  return fields;
}

// Keeps order and repeats, so comparing the result with a list of one name also proves that
// nothing else in the item changed.
std::vector<std::string> NamesOf(const TItemChange& Change) {
  std::vector<std::string> names;
  for (const TFieldChange& field : Change.Fields) names.emplace_back(field.Name);
  return names;
}

}  // namespace

TEST(CatalogueDiff, AnInstallAgainstItselfIsEqual) {
  const TPair pair = DiffAgainst("itself");
  EXPECT_TRUE(pair.Diff.Equal());
  EXPECT_EQ(DiffSummary(pair.Diff), "no changes");
}

TEST(CatalogueDiff, AReorderedCopyShowsMovesOnly) {
  const TPair pair = DiffAgainst("reordered");
  EXPECT_TRUE(pair.Diff.Added.empty());
  EXPECT_TRUE(pair.Diff.Removed.empty());
  EXPECT_TRUE(pair.Diff.UnitLists.empty());
  EXPECT_EQ(pair.Diff.EditedCount(), 0u);
  // Without this the next check would also hold for a diff that found nothing, as 0 equals 0.
  EXPECT_GT(pair.Diff.MovedCount(), 0u);
  EXPECT_EQ(pair.Diff.MovedCount(), pair.Diff.Changed.size());
}

TEST(CatalogueDiff, ARecordInsertedAtTheStartIsOneAddedAndNothingChanged) {
  const TPair pair = DiffAgainst("inserted");
  // The index counts in the new install. Each later record now sits one place further on, yet
  // Changed must stay empty: a shift caused by an insertion is no move.
  EXPECT_EQ(pair.Diff.Added, (std::vector<std::size_t>{0}));
  EXPECT_TRUE(pair.Diff.Removed.empty());
  EXPECT_TRUE(pair.Diff.Changed.empty());
  EXPECT_FALSE(pair.Diff.UnitLists.empty());  // its units gained it
  // rfind from position 0 finds the text at the very start or not at all; what the summary says of
  // unit lists after the semicolon is left open.
  EXPECT_EQ(DiffSummary(pair.Diff).rfind("1 item added; ", 0), 0u) << DiffSummary(pair.Diff);
}

TEST(CatalogueDiff, ARenamedItemIsANameChangeNotRemovedAndAdded) {
  const TPair pair = DiffAgainst("renamed");
  EXPECT_TRUE(pair.Diff.Added.empty());
  EXPECT_TRUE(pair.Diff.Removed.empty());
  ASSERT_EQ(pair.Diff.Changed.size(), 1u);
  const TItemChange& change = pair.Diff.Changed[0];
  EXPECT_EQ(NamesOf(change), (std::vector<std::string>{"name"}));
  EXPECT_EQ(change.Old, change.New);
  EXPECT_FALSE(change.Moved);
  // The new value is an optional holding a variant: the star takes the variant, and std::get
  // throws if it holds something other than text.
  EXPECT_EQ(std::get<std::string>(*change.Fields[0].New), std::string(pair.New->Items()[change.New].Name));
  EXPECT_TRUE(pair.Diff.UnitLists.empty());
  EXPECT_EQ(DiffSummary(pair.Diff), "1 item changed");
}

TEST(CatalogueDiff, AnItemGivenAnotherCodeIsACodeChangeWithUnitsGainedAndLost) {
  const TPair pair = DiffAgainst("recoded");
  EXPECT_TRUE(pair.Diff.Added.empty());
  EXPECT_TRUE(pair.Diff.Removed.empty());
  ASSERT_EQ(pair.Diff.Changed.size(), 1u);
  const TItemChange& change = pair.Diff.Changed[0];
  EXPECT_EQ(NamesOf(change), (std::vector<std::string>{"code"}));
  EXPECT_EQ(std::get<std::int64_t>(*change.Fields[0].Old), 4001);
  EXPECT_EQ(std::get<std::int64_t>(*change.Fields[0].New), 4002);
  // Units mount an item by its code, so going from 4001 to 4002 gives it to unit 0 and takes it
  // from units 1 and 8. Those are the three units whose lists must differ below.
  EXPECT_EQ(change.UnitsGained, (std::vector<int>{0}));
  EXPECT_EQ(change.UnitsLost, (std::vector<int>{1, 8}));
  // The lists of the three units, in the weapon category.
  ASSERT_EQ(pair.Diff.UnitLists.size(), 3u);
  for (const TUnitListChange& list : pair.Diff.UnitLists) EXPECT_EQ(list.Category, CategoryWeapon);
}

TEST(CatalogueDiff, StatEditsAreBetterOrWorseByTheirSense) {
  const TPair pair = DiffAgainst("stats");
  ASSERT_EQ(pair.Diff.Changed.size(), 2u);
  // The fields of both changed items go into one map, which works as long as the two items share
  // no changed field name. Comparing the whole map makes an extra or a lost field fail as well as
  // a wrong sense.
  std::map<std::string, TChangeSense> senses;
  for (const TItemChange& change : pair.Diff.Changed)
    for (const TFieldChange& field : change.Fields) senses[field.Name] = field.Sense;
  const std::map<std::string, TChangeSense> expected = {
      {"fire_power", TChangeSense::Better}, {"cool_down", TChangeSense::Worse},
      {"energy_use", TChangeSense::Worse},  {"value_w", TChangeSense::None},
      {"max_energy", TChangeSense::Worse},  {"energy_regen", TChangeSense::Better}};
  EXPECT_EQ(senses, expected);
  EXPECT_TRUE(pair.Diff.UnitLists.empty());
}

TEST(CatalogueDiff, ARedrawnIconIsAPictureChangeOfEveryItemThatShowsIt) {
  const TPair pair = DiffAgainst("picture");
  // An empty list would let the loop below pass without checking anything.
  ASSERT_FALSE(pair.Diff.Changed.empty());
  for (const TItemChange& change : pair.Diff.Changed) {
    EXPECT_TRUE(change.Picture);
    EXPECT_TRUE(change.Fields.empty());
    EXPECT_EQ(ItemIconNumber(pair.Old->Items()[change.Old].IconNo), 8u);
  }
  EXPECT_TRUE(pair.Diff.UnitLists.empty());
}

TEST(CatalogueDiff, AnItemMovedToOtherUnitsAndAnotherLayoutGainsAndLosesUnitsAndFields) {
  const TPair pair = DiffAgainst("moved");
  EXPECT_TRUE(pair.Diff.Added.empty());
  EXPECT_TRUE(pair.Diff.Removed.empty());
  ASSERT_EQ(pair.Diff.Changed.size(), 1u);
  const TItemChange& change = pair.Diff.Changed[0];
  EXPECT_FALSE(change.UnitsGained.empty());
  EXPECT_FALSE(change.UnitsLost.empty());
  // Each name is asserted with count before it is read, because at() throws on a missing key and
  // would hide which field was lacking.
  const auto fields = FieldsOf(change);
  ASSERT_TRUE(fields.count("code"));
  // The armor's own stats are removed fields, the sensor's added ones.
  ASSERT_TRUE(fields.count("stat_a"));
  EXPECT_TRUE(fields.at("stat_a").Old.has_value());
  EXPECT_FALSE(fields.at("stat_a").New.has_value());
  ASSERT_TRUE(fields.count("sensor_kind"));
  EXPECT_FALSE(fields.at("sensor_kind").Old.has_value());
  EXPECT_TRUE(fields.at("sensor_kind").New.has_value());
  // A set, since several units' lists change in the same category; what must remain is the
  // category the item left and the one it entered.
  std::set<int> categories;
  for (const TUnitListChange& list : pair.Diff.UnitLists) categories.insert(list.Category);
  EXPECT_EQ(categories, (std::set<int>{CategoryArmor, CategorySensor}));
}

TEST(CatalogueDiff, ADuplicateCodeAndNameFallsThroughToTheNextRound) {
  const TPair pair = DiffAgainst("duplicate");
  ASSERT_EQ(pair.Diff.Added.size(), 1u);
  // The surplus copy is the last record of the new install. The original must still pair with its
  // counterpart, so the copy alone is left over as added.
  EXPECT_EQ(pair.Diff.Added[0], pair.New->Items().size() - 1);
  EXPECT_TRUE(pair.Diff.Removed.empty());
  EXPECT_TRUE(pair.Diff.Changed.empty());
}

// The other way round, what was added is removed, and a pair's positions swap.
TEST(CatalogueDiff, TheOtherWayRoundAddedIsRemoved) {
  // Opened here and not through DiffAgainst, which would put the demo on the old side.
  auto open = [](const std::filesystem::path& Dir) { return *OpenInstall({Dir.string()}); };
  const auto demo = open(DemoDir()), inserted = open(DiffCaseDir("inserted"));
  const TCatalogueDiff diff = DiffCatalogues(*inserted, *demo);
  // Index 0 now counts in the old argument, the install with the inserted record.
  EXPECT_EQ(diff.Removed, (std::vector<std::size_t>{0}));
  EXPECT_TRUE(diff.Added.empty());
  EXPECT_TRUE(diff.Changed.empty());
}
