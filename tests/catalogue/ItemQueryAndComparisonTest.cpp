// SPDX-License-Identifier: GPL-3.0-or-later
// What a typed query names (index, code, sprite, name) and units side by side.
#include <gtest/gtest.h>

#include "catalogue/CatalogueFixture.h"
#include "catalogue/ItemComparison.h"
#include "catalogue/ItemQuery.h"
#include "catalogue/UnitClasses.h"

namespace {

// Runs ParseItemQuery alone, with no catalogue behind it. The shape of the text decides the kind,
// and a text that fits no stricter shape falls back to a name. The 23-digit number takes that way
// too, as it is too large for 64 bits.
TEST(ItemQuery, EachShapeOfTextNamesItsKindAndOnlyAnEmptyTextIsNoQuery) {
  using K = TItemQuery::TKind;
  struct TCase {
    const char* Text;
    std::optional<K> Kind;  // none: not a query
    // Stays 0 for sprites and names, which carry what they name in the text.
    std::uint64_t Number;
    // The text the query keeps: as typed, except that a sprite is brought to upper case with its
    // extension, so "item-008.xpf" and "ITEM-008" end up equal.
    const char* QueryText;
  } cases[] = {
      {"#12", K::Index, 12, "#12"},
      {"#0", K::Index, 0, "#0"},
      {"0x0301", K::Code, 0x301, "0x0301"},
      {"0X1f41", K::Code, 0x1F41, "0X1f41"},
      {"769", K::Code, 769, "769"},
      {"ITEM-008", K::Sprite, 0, "ITEM-008.XPF"},
      {"item-008.xpf", K::Sprite, 0, "ITEM-008.XPF"},
      {"Item1234", K::Sprite, 0, "ITEM1234.XPF"},
      {"ITEMS", K::Name, 0, "ITEMS"},
      {"ITEM-", K::Name, 0, "ITEM-"},
      {"mk.ii", K::Name, 0, "mk.ii"},
      // Only shaped like an index or a code: a name may hold such a text.
      {"#12a", K::Name, 0, "#12a"},
      {"#", K::Name, 0, "#"},
      {"0xZZ", K::Name, 0, "0xZZ"},
      {"99999999999999999999999", K::Name, 0, "99999999999999999999999"},
      {"", std::nullopt, 0, ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Text);
    const auto query = ParseItemQuery(c.Text);
    // Has to stop the test on a mismatch: further down both the query and the expected kind are
    // dereferenced, and one of them would be empty.
    ASSERT_EQ(static_cast<bool>(query), c.Kind.has_value());
    if (!query) {
      EXPECT_EQ(query.Error().Kind, TErrorKind::BadQuery);
      EXPECT_FALSE(query.Error().Detail.empty());
      continue;
    }
    EXPECT_EQ(query->Kind, *c.Kind);
    EXPECT_EQ(query->Number, c.Number);
    EXPECT_EQ(query->Text, c.QueryText);
  }
}

// Codes compare as numbers, so 0x0301 finds both records of code 769. A well-formed query without
// a match gives an empty list, not an error.
TEST(ItemQuery, MatchesByIndexCodeSpriteOrFoldedName) {
  const TArrayItemInfo items = {Item(0x0301, 1, "Mk.II エンジン", 10008), Item(1001, 2, "ソーラー", 8),
                                Item(769, 3, "Other", 1100), Item(2001, 1, "No icon", 0)};
  struct TCase {
    const char* Text;
    std::vector<std::size_t> Found;
  } cases[] = {
      {"#1", {1}},
      {"#4", {}},  // past the last record
      {"0x0301", {0, 2}},
      {"769", {0, 2}},
      {"1001", {1}},
      {"ITEM-008", {0, 1}},  // both icons reduce to sprite 8
      {"ITEM1100", {2}},
      {"ITEM1234", {}},      // past the last icon number: no sprite
      {"ITEM-000", {}},      // an item without an icon has no sprite
      {"mk.ii", {0}},
      {"ｿｰﾗｰ", {1}},
      {"nothing like it", {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Text);
    const auto query = ParseItemQuery(c.Text);
    ASSERT_TRUE(static_cast<bool>(query));
    EXPECT_EQ(ItemsMatchingQuery(items, *query), c.Found);
  }
}

std::vector<int> ComparedItems(const TComparisonTable& Table) {
  std::vector<int> items;
  for (const TComparisonRow& row : Table.Rows) items.push_back(row.Row.Item);
  return items;
}

TEST(ItemComparison, RowsAreEveryItemOfAnyUnitInTechLevelOrderWithWhoMountsIt) {
  // Misc: 7001 is mounted by units 0 to 5, 8003 by unit 0 alone, 8001 by unit 1 alone.
  const TCatalogue catalogue({Item(7001, 3, "both, level 3"), Item(8003, 1, "unit 0, level 1"),
                              Item(8001, 2, "unit 1, level 2"), Item(7001, 0, "both, level 0"),
                              Item(1001, 1, "an engine")});
  const TComparisonTable table =
      MakeComparisonTable(catalogue.Items, catalogue.Units, catalogue.Commands, {0, 1}, CategoryMisc);
  EXPECT_EQ(table.Units, (std::vector<int>{0, 1}));
  EXPECT_EQ(table.Titles, ItemTableTitles(CategoryMisc));
  // Levels 0, 1, 2 and 3 belong to items 3, 1, 2 and 0; item 4 is an engine and so is left out of
  // Misc.
  EXPECT_EQ(ComparedItems(table), (std::vector<int>{3, 1, 2, 0}));
  // One entry per row in the order just checked, with one flag per unit in the order the units
  // were asked for.
  const std::vector<std::vector<bool>> mounts = {{true, true}, {true, false}, {false, true}, {true, true}};
  // A row differs when its flags are not all equal: {true, false} does, {true, true} does not.
  const std::vector<bool> differs = {false, true, true, false};
  for (std::size_t row = 0; row < table.Rows.size(); ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(table.Rows[row].Mounts, mounts[row]);
    EXPECT_EQ(table.Rows[row].Differs(), differs[row]);
    // The cells have to match those built for the item alone, so who mounts it must not change its
    // texts or icons.
    EXPECT_EQ(table.Rows[row].Row.Cells,
              MakeItemTableRow(catalogue.Items, catalogue.Commands, CategoryMisc, table.Rows[row].Row.Item).Cells);
  }
}

TEST(ItemComparison, AUnitWithItselfShowsItsOwnTableAndBadInputGivesAnEmptyTable) {
  // Equal tech levels, so the order is the one the unit lists' own sort leaves.
  const TCatalogue catalogue({Item(7001, 2, "a"), Item(8003, 2, "b"), Item(7001, 1, "c"), Item(8003, 2, "d")});
  const TComparisonTable self =
      MakeComparisonTable(catalogue.Items, catalogue.Units, catalogue.Commands, {0, 0}, CategoryMisc);
  const TItemTable own = MakeItemTable(catalogue.Items, catalogue.Units, catalogue.Commands, 0, CategoryMisc);
  // Naming one unit twice must not list its items twice. The test stops here on a mismatch,
  // because the loop reads both tables by the same row number.
  ASSERT_EQ(self.Rows.size(), own.Rows.size());
  for (std::size_t row = 0; row < own.Rows.size(); ++row) {
    EXPECT_EQ(self.Rows[row].Row.Item, own.Rows[row].Item);
    EXPECT_FALSE(self.Rows[row].Differs());
  }

  // A category no unit of them mounts anything of: the titles, no rows.
  const TComparisonTable none =
      MakeComparisonTable(catalogue.Items, catalogue.Units, catalogue.Commands, {0, 1}, CategoryWeapon);
  // The titles tell a valid choice without items from bad input, for which they are empty as well.
  EXPECT_FALSE(none.Titles.empty());
  EXPECT_TRUE(none.Rows.empty());

  // In turn: a unit one past the last, a negative unit, and the categories just below and just
  // above the range. One bad unit is enough to empty the whole table.
  for (const auto& [units, category] : std::vector<std::pair<std::vector<int>, int>>{
           {{0, UnitCount}, CategoryMisc}, {{-1, 0}, CategoryMisc}, {{0, 1}, 0}, {{0, 1}, CategoryMisc + 1}}) {
    const TComparisonTable bad = MakeComparisonTable(catalogue.Items, catalogue.Units, catalogue.Commands, units, category);
    EXPECT_TRUE(bad.Titles.empty());
    EXPECT_TRUE(bad.Rows.empty());
    EXPECT_TRUE(bad.Units.empty());
  }
}

TEST(ItemComparison, AmongEqualLevelsTheUnitsOwnOrdersLeadInTheOrderAsked) {
  // Misc, one tech level: unit 0 mounts a, b, d (7001, 8003); unit 1 a, c, d (7001, 8001).
  const TCatalogue catalogue({Item(7001, 2, "a"), Item(8003, 2, "b"), Item(8001, 2, "c"), Item(7001, 2, "d")});
  const auto order = [&](std::vector<int> Units) {
    return ComparedItems(MakeComparisonTable(catalogue.Items, catalogue.Units, catalogue.Commands, Units, CategoryMisc));
  };
  // Unit 0 gives 0, 1, 3 in its own order, then unit 1 adds 2, the one item not yet listed. Asked
  // the other way round, unit 1 gives 0, 2, 3 and unit 0 adds 1.
  EXPECT_EQ(order({0, 1}), (std::vector<int>{0, 1, 3, 2}));
  EXPECT_EQ(order({1, 0}), (std::vector<int>{0, 2, 3, 1}));
}

// The pairs sit at the class borders: 13 goes on to 14, but 14 is the last of its class and goes
// back to 13, since 15 begins the next class.
TEST(ItemComparison, ComparePartnerIsTheNextUnitOfTheClassOrTheOneBeforeTheLast) {
  for (const auto& [unit, partner] : std::vector<std::pair<int, int>>{
           {0, 1}, {13, 14}, {14, 13}, {15, 16}, {24, 23}, {25, 26}, {34, 33}, {35, 36}, {UnitCount - 1, UnitCount - 2}}) {
    SCOPED_TRACE(unit);
    EXPECT_EQ(ComparePartner(unit), partner);
    EXPECT_EQ(UnitClassOf(ComparePartner(unit)), UnitClassOf(unit));
  }
}

}  // namespace
