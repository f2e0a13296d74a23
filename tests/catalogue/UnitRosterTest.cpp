// SPDX-License-Identifier: GPL-3.0-or-later
// The roster, the assignment of items to units by code, and the tech-level sort.
#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <set>

#include "catalogue/ItemInfoManage.h"

namespace {

using TList = std::vector<std::int32_t>;

// Checks how catalogue items reach the lists of the units that can carry them. An item's code
// selects its category and units through the assignment table, and each list stores positions in
// the item array rather than codes. BuiltRoster runs the steps in the order they need: reset,
// distribute, then sort by tech level, which looks the levels up through the stored positions. The
// remaining tests call single steps to pin down the reset, the order of ties and the range checks.
TItemInfo Item(std::uint16_t Code, std::uint8_t TechLevel = 0) {
  TItemInfo item;
  item.TechLevel = TechLevel;
  item.ItemCode = Code;
  return item;
}

TArrayUnitInfo BuiltRoster(const TArrayItemInfo& Items) {
  TArrayUnitInfo units;
  InitUnitInfo(units);
  BuildUnitItems(units, Items);
  SortUnitItems(units, Items);
  return units;
}

// Categories count from 1 but the lists from 0, hence the subtraction. The result refers into
// Units, which must outlive it.
const TList& ListOf(const TArrayUnitInfo& Units, int Unit, int Category) {
  return Units[Unit].ItemLists[Category - 1];
}

TEST(UnitRoster, NamesAreCodePage932BytesAndPicturesAreSet) {
  TArrayUnitInfo units;
  units[3].ItemLists[2] = {1, 2, 3};  // anything left from before must go
  InitUnitInfo(units);
  // "ヒューマノイド", "エクソノイド／バトルエクソノイド" prefix and "ヘビータンクＡ" tail, as bytes.
  EXPECT_EQ(units[0].Name, "\x83\x71\x83\x85\x81\x5B\x83\x7D\x83\x6D\x83\x43\x83\x68");
  // Fourteen bytes are seven double-byte characters: the six of the first name and the full-width
  // slash. A cut at an odd count would split a character.
  EXPECT_EQ(units[4].Name.substr(0, 14), "\x83\x47\x83\x4E\x83\x5C\x83\x6D\x83\x43\x83\x68\x81\x5E");
  EXPECT_EQ(units[19].Name.substr(units[19].Name.size() - 2), "\x82\x60");
  EXPECT_EQ(units[10].Name.substr(0, 3), "GTA");
  EXPECT_EQ(units[0].PictureFile, "G004.JPG");
  EXPECT_EQ(units[34].PictureFile, "A009.JPG");
  EXPECT_EQ(units[44].PictureFile, "G058.JPG");
  std::set<std::string> names;
  for (const TUnitInfo& unit : units) {
    SCOPED_TRACE(unit.PictureFile);
    // A '?' would mean a character with no code-page-932 form was lost.
    EXPECT_EQ(unit.Name.find('?'), std::string::npos);
    EXPECT_FALSE(unit.Name.empty());
    EXPECT_EQ(unit.PictureFile.size(), 8u);
    names.insert(unit.Name);
    // For unit 3 this also proves that the three positions planted above are gone.
    for (int category = 1; category <= CategoryCount; ++category) EXPECT_EQ(UnitItemCount(unit, category), 0);
  }
  // A set drops duplicates, so an equal count means that no two units share a name.
  EXPECT_EQ(names.size(), static_cast<std::size_t>(UnitCount));
}

TEST(UnitRoster, AssignmentTableHasOneCodePerUnitInEachPatternedCategory) {
  const auto& table = ItemAssignments();
  ASSERT_EQ(table.size(), 100u);
  std::set<std::uint16_t> codes;
  // One extra row lets the category index the array directly; row 0 stays unused.
  std::array<std::array<int, UnitCount>, CategoryCount + 1> perCategoryUnitCount{};  // [category][unit]
  for (const TItemAssignment& row : table) {
    SCOPED_TRACE(row.ItemCode);
    EXPECT_TRUE(codes.insert(row.ItemCode).second) << "code listed twice";
    // The thousands digit gives the category, with 8 folded into misc: 4001 gives 4, while 7003
    // and 8008 both give misc.
    EXPECT_EQ(row.Category, row.ItemCode / 1000 == 8 ? CategoryMisc : row.ItemCode / 1000);
    // Compares addresses, so the lookup has to return the table's own row and not a copy with
    // equal contents.
    EXPECT_EQ(FindItemAssignment(row.ItemCode), &row);
    EXPECT_FALSE(row.Units.empty());
    for (int unit : row.Units) {
      // Fatal checks, because both values index the counting array just below.
      ASSERT_TRUE(unit >= 0 && unit < UnitCount);
      ASSERT_TRUE(row.Category >= 1 && row.Category <= CategoryCount);
      ++perCategoryUnitCount[row.Category][unit];
    }
    // Each known code's record carries the body of its own category.
    const TItemLayout layouts[] = {TItemLayout::Engine, TItemLayout::Power, TItemLayout::Computer,
                                   TItemLayout::Weapon, TItemLayout::Armor, TItemLayout::Sensor,
                                   TItemLayout::Misc};
    EXPECT_EQ(ItemLayoutOf(row.ItemCode), layouts[row.Category - 1]);
  }
  for (int category : {CategoryEngine, CategoryPower, CategoryComputer, CategoryArmor, CategorySensor}) {
    for (int unit = 0; unit < UnitCount; ++unit) {
      EXPECT_EQ(perCategoryUnitCount[category][unit], 1) << "category " << category << " unit " << unit;
    }
  }
  for (int unit = 0; unit < UnitCount; ++unit) {
    EXPECT_LE(perCategoryUnitCount[CategoryWeapon][unit], 1) << unit;
    // Two are possible because misc has two code ranges: unit 13 gets both 7003 and 8008.
    EXPECT_LE(perCategoryUnitCount[CategoryMisc][unit], 2) << unit;
  }
  for (int unit : {14, 33, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44}) {
    EXPECT_EQ(perCategoryUnitCount[CategoryWeapon][unit], 0) << unit;
  }
  for (int unit : {22, 23, 24, 26, 32}) EXPECT_EQ(perCategoryUnitCount[CategoryMisc][unit], 0) << unit;
  // Includes near misses such as 4000, 6212 and 8009, which lie right beside listed codes, so a
  // lookup that settles for the nearest row would be caught.
  for (std::uint16_t unknown : std::initializer_list<std::uint16_t>{0, 1002, 4000, 6211 + 1, 8008 + 1, 65535}) {
    EXPECT_EQ(FindItemAssignment(unknown), nullptr) << unknown;
  }
}

TEST(UnitRoster, ItemsLandInTheListsTheirCodesName) {
  const TArrayItemInfo items = {
      Item(8008, 5),  // 0: misc of unit 13
      Item(1002, 1),  // 1: unknown code
      Item(4001, 3),  // 2
      Item(7001, 1),  // 3: misc of 0-5 and 7-12, not 6
      Item(4001, 2),  // 4
      Item(8002, 1),  // 5: unit 6's misc
      Item(6201, 1),  // 6
      Item(6211, 1),  // 7
      Item(7003, 9),  // 8: unit 13's other misc
      Item(1001, 0),  // 9
  };
  const TArrayUnitInfo units = BuiltRoster(items);
  EXPECT_EQ(ListOf(units, 13, CategoryMisc), (TList{0, 8}));
  // Positions 2 and 4 both hold code 4001, with levels 3 and 2, so sorting ascending by level puts
  // 4 before 2.
  EXPECT_EQ(ListOf(units, 1, CategoryWeapon), (TList{4, 2}));
  EXPECT_EQ(ListOf(units, 8, CategoryWeapon), (TList{4, 2}));
  EXPECT_EQ(ListOf(units, 6, CategoryMisc), (TList{5}));
  EXPECT_EQ(ListOf(units, 5, CategoryMisc), (TList{3}));
  EXPECT_EQ(ListOf(units, 41, CategorySensor), (TList{7}));
  EXPECT_EQ(ListOf(units, 38, CategorySensor), (TList{6}));
  EXPECT_EQ(ListOf(units, 14, CategoryWeapon), TList{});
  EXPECT_EQ(ListOf(units, 22, CategoryMisc), TList{});
  EXPECT_EQ(ListOf(units, 36, CategoryEngine), (TList{9}));
  EXPECT_EQ(ListOf(units, 15, CategoryEngine), TList{});
  for (const TUnitInfo& unit : units) {
    for (const TList& list : unit.ItemLists) {
      for (std::int32_t position : list) EXPECT_NE(position, 1) << "code 1002 must reach nobody";
    }
  }
  // The sum catches an item that lands in a list not checked above. Code 4001 counts four times,
  // as two items for each of two units.
  int total = 0;
  for (const TUnitInfo& unit : units) {
    for (int category = 1; category <= CategoryCount; ++category) total += UnitItemCount(unit, category);
  }
  // 8008:1, 4001:2+2, 7001:12, 8002:1, 6201:11, 6211:1, 7003:1, 1001:18
  EXPECT_EQ(total, 49);
}

TEST(UnitRoster, EmptyCatalogueLeavesAll315ListsEmpty) {
  const TArrayUnitInfo units = BuiltRoster({});
  for (const TUnitInfo& unit : units) {
    for (const TList& list : unit.ItemLists) EXPECT_TRUE(list.empty());
  }
}

// The order of equal levels is part of the result. For levels 2, 1, 1 a stable sort would give
// positions 1, 2, 0, but 2, 1, 0 is expected; the five-item row likewise wants 3 ahead of 1. As
// signed bytes 200 would be -56 and would come before 100.
TEST(UnitRoster, ExchangeSortLeavesTiesInItsOwnOrder) {
  struct TSortCase {
    std::vector<std::uint8_t> TechLevels;  // of items 0, 1, ... in list order
    TList Sorted;
  };
  const TSortCase cases[] = {
      {{2, 1, 1}, {2, 1, 0}},          // p, q, r -> r, q, p
      {{1, 0, 1}, {1, 0, 2}},          // -> q, p, r
      {{1, 1}, {0, 1}},                // equal pair stays
      {{3, 1, 2, 1, 0}, {4, 3, 1, 2, 0}},
      {{200, 100}, {1, 0}},            // compared as unsigned bytes
      {{7}, {0}},
  };
  for (const TSortCase& c : cases) {
    TArrayItemInfo items;
    TArrayUnitInfo units;
    InitUnitInfo(units);
    for (std::size_t i = 0; i < c.TechLevels.size(); ++i) {
      items.push_back(Item(1001, c.TechLevels[i]));
      // Fills the list directly, past the assignment table, so the engine code 1001 has no bearing
      // on this armor list; only the levels matter.
      AddUnitItem(units, 20, CategoryArmor, static_cast<std::int32_t>(i));
    }
    SortUnitItems(units, items);
    EXPECT_EQ(ListOf(units, 20, CategoryArmor), c.Sorted) << ::testing::PrintToString(c.TechLevels);
  }
}

TEST(UnitRoster, OutOfRangeCategoriesAndUnitsAreIgnored) {
  TArrayUnitInfo units;
  InitUnitInfo(units);
  for (int category : {-1, 0, 8, 255}) AddUnitItem(units, 0, category, 1);
  for (int unit : {-1, UnitCount, 1000}) AddUnitItem(units, unit, CategoryEngine, 1);
  AddUnitItem(units, 44, CategoryMisc, 7);
  AddUnitItem(units, 44, CategoryMisc, 3);
  for (int category : {-1, 0, 8, 255}) EXPECT_EQ(UnitItemCount(units[0], category), 0);
  EXPECT_EQ(UnitItemCount(units[44], CategoryMisc), 2);
  // No sort has run, so the positions stand in the order they were added.
  EXPECT_EQ(ListOf(units, 44, CategoryMisc), (TList{7, 3}));
  int total = 0;
  for (const TUnitInfo& unit : units) {
    for (const TList& list : unit.ItemLists) total += static_cast<int>(list.size());
  }
  // Counts over all units and categories, so a refused call that wrote into some neighbouring list
  // would show up here.
  EXPECT_EQ(total, 2);
}

}  // namespace
