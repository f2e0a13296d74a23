// SPDX-License-Identifier: GPL-3.0-or-later
// The item table without a window: titles, cell texts and icons per
// category, the text split, sort keys and order, the copied text, the icon
// rule, and who mounts an item.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "catalogue/CatalogueFixture.h"
#include "catalogue/ItemFind.h"
#include "catalogue/ItemTableCopy.h"
#include "catalogue/ItemTableModel.h"
#include "catalogue/ItemTableSort.h"
#include "catalogue/NameMatch.h"
#include "platform/win/CodePage932.h"

namespace {

// Cell texts are held in code page 932 and the expected strings here are UTF-8, so they are
// converted before they are compared.
std::vector<std::string> Texts(const TItemTableRow& Row) {
  std::vector<std::string> texts;
  for (const TItemTableCell& cell : Row.Cells) texts.push_back(Cp932ToUtf8(cell.Text));
  return texts;
}

// Item positions from the top row down; the placeholder row of an empty table gives NoItem.
std::vector<int> ItemsOf(const TItemTable& Table) {
  std::vector<int> items;
  for (const TItemTableRow& row : Table.Rows) items.push_back(row.Item);
  return items;
}

TEST(ItemTableModel, EveryCategoryHasItsTitlesAndAUnitWithoutItemsGetsTheNothingRow) {
  const TCatalogue catalogue({});
  // Column counts for categories 1 to 7, looked up at category - 1.
  const std::vector<std::size_t> columns = {7, 7, 7, 9, 7, 7, 8};
  for (int category = CategoryEngine; category <= CategoryMisc; ++category) {
    SCOPED_TRACE(category);
    const TItemTable table = catalogue.Table(category);
    // Stops the test if the count is off, because the titles are then read by position.
    ASSERT_EQ(table.Titles.size(), columns[static_cast<std::size_t>(category - 1)]);
    EXPECT_EQ(table.Titles[0], "");
    EXPECT_EQ(table.Titles[1], "Tech Lv");
    EXPECT_EQ(table.Titles[2], "Name");
    EXPECT_EQ(table.Titles.back(), "W/S/C");
    ASSERT_EQ(table.Rows.size(), 1u);
    EXPECT_EQ(table.Rows[0].Item, NoItem);
    // The placeholder row is filled across its full width, column 0 included, so there is a cell
    // under each title.
    EXPECT_EQ(Texts(table.Rows[0]), std::vector<std::string>(table.Titles.size(), "Nothing"));
    for (const TItemTableCell& cell : table.Rows[0].Cells) EXPECT_EQ(cell.Icon.Kind, TCellIconKind::None);
  }
  EXPECT_EQ(ItemTableTitles(CategoryWeapon)[7], "Target");
  EXPECT_EQ(ItemTableTitles(CategoryComputer)[5], "Energy use");
  // 0 and 8 lie on either side of the seven categories. They give no rows at all, not even the
  // "Nothing" row, which is kept for a valid category without items.
  for (const int category : {0, 8}) {
    EXPECT_TRUE(ItemTableTitles(category).empty());
    EXPECT_TRUE(catalogue.Table(category).Rows.empty());
  }
  // A unit one past the last is treated like a bad category: even the titles are missing.
  EXPECT_TRUE(catalogue.Table(CategoryEngine, UnitCount).Titles.empty());
}

// Puts one item into each of five categories, so that each table holds a single row whose texts
// and icons can be spelled out in full.
TEST(ItemTableModel, CellsOfEveryCategory) {
  TItemInfo engine = Item(1001, 3, "Engine", 12);
  // ValueS is left alone, so the last column reads "3/0/12": W, S and C joined by slashes, with
  // the zero written out.
  engine.StatA = 100, engine.StatB = 7, engine.EnergyUse = 5, engine.ValueW = 3, engine.ValueC = 12;
  TItemInfo power = Item(2001, 1, "Power");
  power.MaxEnergy = 400, power.EnergyRegen = 9, power.PowerKind = 2;
  TItemInfo weapon = Item(4002, 1, "Gun");
  // Range 19 shows as "0(19)" and the sensor's 20 as "1(20)": the range in whole twenties, then
  // the raw value in brackets. The cool-down counts hundredths of a second, so 65535 becomes
  // "655.35s".
  weapon.FirePower = 120, weapon.Range = 19, weapon.CoolDown = 65535, weapon.EnergyUse = 9, weapon.TargetKind = 3;
  TItemInfo sensor = Item(6001, 1, "Eye");
  sensor.Range = 20, sensor.EnergyUse = 2, sensor.SensorKind = 2;
  TItemInfo misc = Item(7001, 1, "Kit");
  misc.Efficiency = 75, misc.EnergyUse = 4, misc.Slot = 8, misc.CommandNo = 28;
  TCatalogue catalogue({engine, power, weapon, sensor, misc});
  // Sets the entry that CommandNo 28 of the misc item points to. Its caption becomes the text of
  // the cell, and its last two numbers become the two icons of the cell.
  catalogue.Commands[28] = {1, 2, Utf8ToCp932("I 搭載\r\nO 降下"), 168, 144};

  struct TCase {
    int Category;
    int Item;  // its position in the item array
    std::vector<std::string> Texts;
    int IconColumn;  // besides column 0; -1: none
    TCellIcon Icon;
  } cases[] = {
      {CategoryEngine, 0, {"", "3", "Engine", "100", "7", "5", "3/0/12"}, -1, {}},
      {CategoryPower, 1, {"", "1", "Power", "400", "9", "ｿｰﾗｰ", "0/0/0"}, -1, {}},
      {CategoryWeapon, 2, {"", "1", "Gun", "120", "0(19)", "655.35s", "9", "", "0/0/0"}, 7,
       {TCellIconKind::Target, 3, NoSecondCommandIcon}},
      {CategorySensor, 3, {"", "1", "Eye", "1(20)", "2", "", "0/0/0"}, 5,
       {TCellIconKind::Sensor, 2, NoSecondCommandIcon}},
      {CategoryMisc, 4, {"", "1", "Kit", "75", "4", "2", "I 搭載\r\nO 降下", "0/0/0"}, 6,
       {TCellIconKind::Command, 168, 144}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Category);
    const TItemTable table = catalogue.Table(c.Category);
    ASSERT_EQ(table.Rows.size(), 1u);
    const TItemTableRow& row = table.Rows[0];
    EXPECT_EQ(Texts(row), c.Texts);
    EXPECT_EQ(row.Item, c.Item);
    EXPECT_EQ(row.Cells[0].Icon.Kind, TCellIconKind::Item);
    // The cell keeps the raw icon number; reducing it to a sprite number is a separate step,
    // ItemIconNumber.
    EXPECT_EQ(row.Cells[0].Icon.Number, catalogue.Items[static_cast<std::size_t>(row.Item)].IconNo);
    for (std::size_t col = 1; col < row.Cells.size(); ++col) {
      // Every other column has to hold a default icon, so an icon that strays into a plain text
      // column is caught too.
      const TCellIcon expected = static_cast<int>(col) == c.IconColumn ? c.Icon : TCellIcon{};
      EXPECT_EQ(row.Cells[col].Icon, expected) << "column " << col;
    }
  }
}

// Each case changes one field of a plain item and looks at one cell. Kinds count from 1, so 0 is
// out of range just as a number past the last kind is. Slots 7 and 8 show as 1 and 2, while 9
// shows nothing.
TEST(ItemTableModel, ValuesOutsideTheirRangeLeaveTheCellEmpty) {
  struct TCase {
    const char* What;
    std::uint16_t Code;
    // A plain function pointer is enough, since none of the lambdas captures anything.
    void (*Set)(TItemInfo&);
    int Column;
    std::string Text;
    TCellIcon Icon;
  } cases[] = {
      {"power kind 0", 2001, [](TItemInfo& I) { I.PowerKind = 0; }, 5, "", {}},
      {"power kind 5", 2001, [](TItemInfo& I) { I.PowerKind = 5; }, 5, "", {}},
      {"power kind 3", 2001, [](TItemInfo& I) { I.PowerKind = 3; }, 5, "ﾒﾀﾝ", {}},
      {"power kind 4", 2001, [](TItemInfo& I) { I.PowerKind = 4; }, 5, "ﾊﾞｯﾃﾘｰ", {}},
      {"target kind 0", 4002, [](TItemInfo& I) { I.TargetKind = 0; }, 7, "", {}},
      {"target kind 4", 4002, [](TItemInfo& I) { I.TargetKind = 4; }, 7, "", {}},
      {"sensor kind 3", 6001, [](TItemInfo& I) { I.SensorKind = 3; }, 5, "", {}},
      {"sensor kind 1", 6001, [](TItemInfo& I) { I.SensorKind = 1; }, 5, "", {TCellIconKind::Sensor, 1, 255}},
      {"slot 7", 7001, [](TItemInfo& I) { I.Slot = 7; }, 5, "1", {}},
      {"slot 9", 7001, [](TItemInfo& I) { I.Slot = 9; }, 5, "", {}},
      {"no caption", 7001, [](TItemInfo& I) { I.CommandNo = 0; }, 6, "", {}},
      {"one command", 7001, [](TItemInfo& I) { I.CommandNo = 3; }, 6, "H", {TCellIconKind::Command, 217, 255}},
      {"cool-down 0", 4002, [](TItemInfo& I) { I.CoolDown = 0; }, 5, "0.00s", {}},
      {"cool-down 5", 4002, [](TItemInfo& I) { I.CoolDown = 5; }, 5, "0.05s", {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    TItemInfo item = Item(c.Code, 1, "x");
    c.Set(item);
    TCatalogue catalogue({item});
    // Entry 0 is cleared and entry 3 set here, so that the caption cases do not rest on what the
    // fixture puts into the command table.
    catalogue.Commands[0] = {};
    // The 255 in the last place means that there is no second icon, so the cell shows 217 alone.
    catalogue.Commands[3] = {5, 255, "H", 217, 255};
    // The thousands of the code give the category: 2001 / 1000 is 2, the power table, and 7001 /
    // 1000 is 7, misc.
    const TItemTable table = catalogue.Table(c.Code / 1000);
    ASSERT_EQ(table.Rows.size(), 1u);
    const TItemTableCell& cell = table.Rows[0].Cells[static_cast<std::size_t>(c.Column)];
    EXPECT_EQ(Cp932ToUtf8(cell.Text), c.Text);
    EXPECT_EQ(cell.Icon, c.Icon);
  }
}

TEST(ItemTableModel, RowsFollowTheUnitsListOrder) {
  // Tech levels 2, 1, 1 in file order are listed r, q, p.
  const TCatalogue catalogue({Item(1001, 2, "p"), Item(1001, 1, "q"), Item(1001, 1, "r"), Item(1101, 0, "mob")});
  const TItemTable table = catalogue.Table(CategoryEngine);
  // The two items of level 1 come out against their file order, 2 before 1. The table has to take
  // over the order of the unit's list; a stable sort by level would give 1, 2, 0.
  EXPECT_EQ(ItemsOf(table), (std::vector<int>{2, 1, 0}));
  EXPECT_EQ(Cp932ToUtf8(table.Rows[0].Cells[2].Text), "r");
  // Code 1101 is missing from the first table and stands alone in that of unit 15: the rows depend
  // on the unit as well as on the category.
  EXPECT_EQ(ItemsOf(catalogue.Table(CategoryEngine, 15)), (std::vector<int>{3}));
}

// The split needs the pair "\r\n"; a lone "\r" or "\n" stays in the text. An empty text gives no
// line at all, while a bare break gives two empty ones, so a caption with one half missing still
// shows which half that is.
TEST(ItemTableModel, CellTextSplitsAtTheFirstLineBreakOnly) {
  struct TCase {
    std::string Text;
    std::vector<std::string_view> Lines;
  } cases[] = {
      {"", {}},
      {"one", {"one"}},
      {"a\r\nb", {"a", "b"}},
      {"a\r\nb\r\nc", {"a", "b\r\nc"}},
      {"\r\n", {"", ""}},
      {"a\nb", {"a\nb"}},
      {"a\rb", {"a\rb"}},
  };
  // The lines are views into the text, so the text has to outlive them; here it is the string in
  // the case table.
  for (const TCase& c : cases) EXPECT_EQ(CellTextLines(c.Text), c.Lines) << c.Text;
}

// Builds a row with one filled cell, just wide enough for the column. The default is not column 0,
// because that one is sorted by its icon and not by its text.
TSortKey KeyOf(const std::string& Utf8Text, int Column = 3) {
  TItemTableRow row;
  row.Item = 0;
  row.Cells.resize(static_cast<std::size_t>(Column) + 1);
  row.Cells[static_cast<std::size_t>(Column)].Text = Utf8ToCp932(Utf8Text);
  return CellSortKey(row, Column);
}

// A key holds the numbers found in the text, compared one after the other. For "2(60)" and "3(40)"
// the leading 2 and 3 settle it, and the brackets no longer matter; for "3(60)" and "3(100)" the
// 3s tie, and 60 against 100 decides.
TEST(ItemTableModel, SortKeysCompareNumbersInOrderThenText) {
  struct TCase {
    std::string Lower, Higher;
  } cases[] = {
      {"2", "10"},                // as numbers, not as text
      {"3(60)", "3(100)"},
      {"2(60)", "3(40)"},
      {"13/3/5", "13/3/27"},
      {"3/0/12", "13/0/0"},
      {"3.15s", "10.00s"},
      {"0.05s", "0.5s"},
      {"Laser 2", "Laser 10"},
      {"7", "abc"},               // a cell with numbers before one without
      {"", "abc"},
      {"Beta", "alpha"},          // code-point order: upper case first
      {"漾", "ｱ"},                // code-point order, where code page 932 has them the other way round
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Lower + " < " + c.Higher);
    EXPECT_TRUE(KeyOf(c.Lower) < KeyOf(c.Higher));
    // Checked in both directions, because an order that says "less" both ways is of no use to a
    // sort.
    EXPECT_FALSE(KeyOf(c.Higher) < KeyOf(c.Lower));
  }
  // A key is not less than its equal; the standard sorting algorithms require this of a
  // comparison.
  EXPECT_FALSE(KeyOf("3(60)") < KeyOf("3(60)"));
  EXPECT_EQ(KeyOf("13/3/27").Numbers, (std::vector<double>{13, 3, 27}));
  // The point belongs to the number: "3.15s" is one value, not 3 followed by 15.
  EXPECT_EQ(KeyOf("3.15s").Numbers, (std::vector<double>{3.15}));
}

TEST(ItemTableModel, SortIsStableAndColumnZeroSortsByIconNumber) {
  // Tech levels 1 to 4 fix the starting order at 0, 1, 2, 3, against which the order of equal rows
  // is judged. In column 0 the icon 10005 has to come last, where its sprite number 5 would come
  // first.
  TItemInfo a = Item(4002, 1, "a", 10005), b = Item(4002, 2, "b", 7), c = Item(4002, 3, "c", 900),
            d = Item(4002, 4, "d", 30);
  a.Range = 60, b.Range = 100, c.Range = 60, d.Range = 40;  // "3(60)", "5(100)", "3(60)", "2(40)"
  const TCatalogue catalogue({a, b, c, d});
  struct TCase {
    int Column;
    bool Descending;
    std::vector<int> Items;
  } cases[] = {
      {4, false, {3, 0, 2, 1}},  // equal ranges keep their order: a before c
      {4, true, {1, 0, 2, 3}},   // also when descending
      {0, false, {1, 3, 2, 0}},  // icon numbers 7, 30, 900, 10005: not reduced
      {0, true, {0, 2, 3, 1}},
      {2, true, {3, 2, 1, 0}},
      {9, false, {0, 1, 2, 3}},  // no such column: unchanged
  };
  for (const TCase& sortCase : cases) {
    SCOPED_TRACE(std::to_string(sortCase.Column) + (sortCase.Descending ? " descending" : " ascending"));
    // Sorting changes the table in place, so each case starts from a fresh one.
    TItemTable table = catalogue.Table(CategoryWeapon);
    ASSERT_EQ(ItemsOf(table), (std::vector<int>{0, 1, 2, 3}));
    // Descending is not the ascending result turned round: by range that would make 3, 0, 2, 1
    // into 1, 2, 0, 3 and swap the equal rows 0 and 2, where 1, 0, 2, 3 is expected.
    SortItemTable(table, sortCase.Column, sortCase.Descending);
    EXPECT_EQ(ItemsOf(table), sortCase.Items);
    // The rows move whole: every name still stands with its own item.
    for (const TItemTableRow& row : table.Rows)
      EXPECT_EQ(row.Cells[2].Text, catalogue.Items[static_cast<std::size_t>(row.Item)].Name);
  }
}

// Both bounds are included and either may be left out. With both left out the filter still drops
// the rows without a number: all the names go, while every range cell stays.
TEST(ItemTableModel, FilterKeepsTheRowsWhoseFirstNumberIsWithinTheBounds) {
  TItemInfo a = Item(4002, 1, "a", 10005), b = Item(4002, 2, "b", 7), c = Item(4002, 3, "c", 900),
            d = Item(4002, 4, "d", 30);
  a.Range = 60, b.Range = 100, c.Range = 60, d.Range = 40;  // "3(60)", "5(100)", "3(60)", "2(40)"
  const TCatalogue catalogue({a, b, c, d});
  const std::optional<double> none;
  struct TCase {
    TItemFilter Filter;
    std::vector<int> Items;
  } cases[] = {
      {{4, 3, 3}, {0, 2}},          // "3(60)": the first number, not the 60
      {{4, 60, none}, {}},          // nor any later one
      {{4, 2.5, none}, {0, 1, 2}},  // a lower bound alone
      {{4, none, 3}, {0, 2, 3}},    // an upper bound alone, both bounds included
      {{4, none, none}, {0, 1, 2, 3}},
      {{4, 6, 2}, {}},              // crossed bounds: nothing
      {{0, 30, 900}, {2, 3}},       // icons 7 and 10005 are outside
      {{0, 8, 10005}, {0, 2, 3}},   // column 0: the icon number, not reduced
      {{2, none, none}, {}},        // names without digits never pass
      {{9, 1, 1}, {0, 1, 2, 3}},    // no such column: unchanged
  };
  for (const TCase& filterCase : cases) {
    SCOPED_TRACE("column " + std::to_string(filterCase.Filter.Column));
    TItemTable table = catalogue.Table(CategoryWeapon);
    SortItemTable(table, 1, true);  // a filter keeps whatever order the rows are in
    // Sorted by descending tech level the rows stand as 3, 2, 1, 0, so a filter that put them back
    // into list order would be noticed.
    const std::vector<int> before = ItemsOf(table);
    FilterItemTable(table, filterCase.Filter);
    // The cases name only which items stay; their order is taken from the table before the filter.
    // For the lower bound 2.5 the items 0, 1, 2 become 2, 1, 0.
    std::vector<int> expected;
    for (const int item : before)
      if (std::find(filterCase.Items.begin(), filterCase.Items.end(), item) != filterCase.Items.end())
        expected.push_back(item);
    EXPECT_EQ(ItemsOf(table), expected);
  }
  // The "Nothing" row of a unit without items holds no number.
  TItemTable nothing = catalogue.Table(CategoryEngine);
  ASSERT_EQ(ItemsOf(nothing), (std::vector<int>{NoItem}));
  // Even without bounds the placeholder row goes, and no new one takes its place.
  FilterItemTable(nothing, {0, none, none});
  EXPECT_TRUE(nothing.Rows.empty());
}

// The titles and each row make one line, ended by a line feed. A tab in a name would shift the
// columns after it, so "Kit\tA" is copied as "Kit A", and the break in a caption becomes " / ".
// Column 0 gives the raw icon number, 10007 and not 7.
TEST(ItemTableModel, CopiedTextIsTabSeparatedUtf8WithTheIconNumber) {
  TItemInfo pair = Item(7001, 1, "Kit\tA", 10007), single = Item(7001, 2, "ソーラー", 12),
            unnamedFirst = Item(7001, 3, "Medic", 40), unnamedSecond = Item(7001, 4, "Bunker", 41);
  pair.CommandNo = 28, pair.Slot = 7, pair.Efficiency = 75;
  single.CommandNo = 3, single.Slot = 9, single.ValueW = 3, single.ValueS = 1, single.ValueC = 12;
  unnamedFirst.CommandNo = 56, unnamedSecond.CommandNo = 57;
  TCatalogue catalogue({pair, single, unnamedFirst, unnamedSecond});
  catalogue.Commands[28] = {1, 2, Utf8ToCp932("I 搭載\r\nO 降下"), 168, 144};
  catalogue.Commands[3] = {5, 255, Utf8ToCp932("H 痕跡削除"), 217, 255};
  // Pairs with one empty caption: the joint still shows which line is missing.
  catalogue.Commands[56] = {60, 61, Utf8ToCp932("\r\nC61 治療モード解除"), 96, 120};
  // Here the second half is the empty one: the break that ends the caption still leaves " / " at
  // the end of the cell.
  catalogue.Commands[57] = {62, 63, Utf8ToCp932("R バンカーモード\r\n"), 220, 255};
  EXPECT_EQ(ItemTableTsv(catalogue.Table(CategoryMisc)),
            "\tTech Lv\tName\tEff\tEnergy Use\tSlot\tIcon\tW/S/C\n"
            "10007\t1\tKit A\t75\t0\t1\tI 搭載 / O 降下\t0/0/0\n"
            "12\t2\tソーラー\t0\t0\t\tH 痕跡削除\t3/1/12\n"
            "40\t3\tMedic\t0\t0\t\t / C61 治療モード解除\t0/0/0\n"
            "41\t4\tBunker\t0\t0\t\tR バンカーモード / \t0/0/0\n");
  // Column 0 is copied as an icon number, and the placeholder row has none, so the line starts
  // with an empty cell although the text of that cell is "Nothing" too.
  EXPECT_EQ(ItemTableTsv(catalogue.Table(CategoryArmor)),
            "\tTech Lv\tName\tHealth\tArmor\tEnergy Use\tW/S/C\n"
            "\tNothing\tNothing\tNothing\tNothing\tNothing\tNothing\n");
}

// A kind's icon copies as the word it stands for, as zarntool's text writes
// it; a kind outside the icon set, whose cell the window leaves empty, as nothing.
TEST(ItemTableModel, CopiedKindIconsAreTheirWords) {
  std::vector<TItemInfo> items;
  // Kinds 0 to 4 run from below the valid range to above it. The kind also serves as the tech
  // level, which lists the rows in the order of the kinds.
  for (std::uint8_t kind = 0; kind <= 4; ++kind) {
    TItemInfo weapon = Item(4002, kind, "Gun", 20), sensor = Item(6001, kind, "Eye", 30);
    weapon.TargetKind = kind, sensor.SensorKind = kind;
    items.push_back(weapon), items.push_back(sensor);
  }
  const TCatalogue catalogue(items);
  // Picks one cell from every line of the copied text. The title line is included, so each
  // expected list starts with a title.
  const auto column = [](const std::string& Tsv, std::size_t Title) {
    std::vector<std::string> cells;
    std::istringstream lines(Tsv);
    for (std::string line; std::getline(lines, line);) {
      std::size_t at = 0;
      // Each step moves to the character after the next tab: in "a\tb\tc" the position goes 0, 2,
      // 4. Title is thus the number of tabs to pass.
      for (std::size_t i = 0; i < Title; ++i) at = line.find('\t', at) + 1;
      // If no tab follows, find gives npos and the cut runs to the end of the line, so the last
      // column works as well.
      cells.push_back(line.substr(at, line.find('\t', at) - at));
    }
    return cells;
  };
  EXPECT_EQ(column(ItemTableTsv(catalogue.Table(CategoryWeapon)), 7),
            (std::vector<std::string>{"Target", "", "ground", "air", "both", ""}));
  // Sensors have one kind fewer than targets: 3 is "both" for a weapon but copies as nothing here.
  EXPECT_EQ(column(ItemTableTsv(catalogue.Table(CategorySensor)), 5),
            (std::vector<std::string>{"Type", "", "optical", "radar", "", ""}));
}

// The last four decimal digits count, and a result above 1176 is no icon: 11176 gives 1176 and
// 60007 gives 7, but 65535 leaves 5535 and so gives 0. Entry names keep one length, with a dash
// and three digits below 1000 and four digits from there on.
TEST(ItemTableModel, IconNumbersAndEntryNames) {
  struct TCase {
    std::uint16_t IconNo;
    unsigned Number;
    const char* Entry;
  } cases[] = {{0, 0, nullptr},     {10000, 0, nullptr},           {1177, 0, nullptr},
               {65535, 0, nullptr}, {11176, 1176, "ITEM1176.XPF"}, {999, 999, "ITEM-999.XPF"},
               {1000, 1000, "ITEM1000.XPF"}, {7, 7, "ITEM-007.XPF"}, {60007, 7, "ITEM-007.XPF"},
               {50, 50, "ITEM-050.XPF"}};
  for (const TCase& c : cases) {
    EXPECT_EQ(ItemIconNumber(c.IconNo), c.Number) << c.IconNo;
    // Number 0 means that there is no icon, so no entry name is asked for.
    if (c.Entry) {
      EXPECT_EQ(ItemIconEntryName(c.Number), c.Entry) << c.IconNo;
    }
  }
}

// UnitsMountingItem answers from the item alone. The second half holds its answers against the
// lists of a built catalogue, so that the two cannot drift apart.
TEST(ItemTableModel, UnitsMountingAnItemAreThoseWhoseListsHoldIt) {
  struct TCase {
    std::uint16_t Code;
    std::vector<int> Units;
  } cases[] = {
      {4001, {1, 8}}, {1002, {}}, {8008, {13}}, {6211, {41}}, {6201, {25, 26, 27, 28, 29, 30, 31, 32, 33, 38, 43}},
  };
  for (const TCase& c : cases) EXPECT_EQ(UnitsMountingItem(Item(c.Code, 0, "x")), c.Units) << c.Code;

  // For every code of the assignment table: exactly the units whose lists hold the item.
  TArrayItemInfo items;
  // One item per assignment, in the order of the table, so the index i further down is also the
  // number by which the unit lists refer to the item.
  for (const TItemAssignment& assignment : ItemAssignments()) items.push_back(Item(assignment.ItemCode, 0, "x"));
  const TCatalogue catalogue(items);
  for (std::size_t i = 0; i < items.size(); ++i) {
    // Filled in ascending unit order, once for each list that holds the item; an item in two lists
    // of one unit would show up here as that unit twice.
    std::vector<int> holders;
    for (int unit = 0; unit < UnitCount; ++unit)
      for (const auto& list : catalogue.Units[static_cast<std::size_t>(unit)].ItemLists)
        if (std::find(list.begin(), list.end(), static_cast<std::int32_t>(i)) != list.end()) holders.push_back(unit);
    EXPECT_EQ(UnitsMountingItem(items[i]), holders) << items[i].ItemCode;
  }
}

TEST(ItemTableModel, FindListsTheViewsInRosterThenCategoryThenRowOrder) {
  // "Solar" items: code 2001 (INF set: units 0-14, 35-37), 2101 (MOB set), 8001 (unit 1 misc).
  const TCatalogue catalogue({Item(2101, 0, "ソーラーB"), Item(2001, 2, "ソーラーA2"), Item(2001, 1, "ソーラーA1"),
                              Item(8001, 0, "Mk.II ソーラー"), Item(1001, 0, "Engine")});
  for (const char* query : {"ソーラー", "ｿｰﾗｰ", "mk.ii", "a1", "laser"}) {
    SCOPED_TRACE(query);
    // A plain scan over units, categories and rows sets the expected order. It calls NameMatches
    // itself, so this checks that the views are complete and in order, not how names are folded.
    std::vector<TViewPosition> expected;
    for (int unit = 0; unit < UnitCount; ++unit)
      for (int category = CategoryEngine; category <= CategoryMisc; ++category) {
        // Categories count from 1 and the lists from 0, hence the - 1. The entries of a list are
        // indexes into the item array.
        const auto& list = catalogue.Units[static_cast<std::size_t>(unit)].ItemLists[static_cast<std::size_t>(category - 1)];
        for (std::size_t row = 0; row < list.size(); ++row)
          if (NameMatches(catalogue.Items[static_cast<std::size_t>(list[row])].Name, query))
            expected.push_back({unit, category, static_cast<int>(row)});
      }
    EXPECT_EQ(FindItemViews(catalogue.Items, catalogue.Units, query), expected);
  }
  // A fixed answer beside the computed ones: code 8001 is mounted by unit 1 alone, and the item is
  // the first row of its misc list.
  EXPECT_EQ(FindItemViews(catalogue.Items, catalogue.Units, "mk.ii"), (std::vector<TViewPosition>{{1, CategoryMisc, 0}}));
}

// What kind of query a text is gets decided before the search: "2001" finds the records of that
// code and not the name "Engine 2001", and "#1" finds record 1 and not the name that ends in "#1".
TEST(ItemTableModel, FindTakesIndexesCodesAndSpriteNamesInTheSameOrderAsNames) {
  // Icons 8 and 1008 share the residue but not the sprite; 0x07D1 is code 2001.
  const TCatalogue catalogue({Item(2101, 0, "ソーラーB", 8), Item(2001, 2, "ソーラーA2", 1008),
                              Item(2001, 1, "ソーラーA1", 9), Item(8001, 0, "Mk.II #1", 8),
                              Item(1001, 0, "Engine 2001")});
  struct TCase {
    const char* Query;
    std::vector<int> Items;  // the records whose views are the matches
  } cases[] = {
      {"#1", {1}},           {"#4", {4}},          {"#5", {}},   {"0x07D1", {1, 2}}, {"0X7d1", {1, 2}},
      {"2001", {1, 2}},      {"8001", {3}},        {"1001", {4}},        {"ITEM-008", {0, 3}}, {"item-008.xpf", {0, 3}},
      {"ITEM1008", {1}},     {"ITEM-009", {2}},    {"ITEM-010", {}},
      // Texts that only look like an index or a code are looked for in the names.
      {"#1x", {}},           {"Mk.II #", {3}},     {"0xZZ", {}}, {"ソーラー", {0, 1, 2}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Query);
    // The matching records are spelled out in each case, so only their places in the unit lists
    // are worked out here.
    std::vector<TViewPosition> expected;
    for (int unit = 0; unit < UnitCount; ++unit)
      for (int category = CategoryEngine; category <= CategoryMisc; ++category) {
        const auto& list = catalogue.Units[static_cast<std::size_t>(unit)].ItemLists[static_cast<std::size_t>(category - 1)];
        for (std::size_t row = 0; row < list.size(); ++row)
          if (std::find(c.Items.begin(), c.Items.end(), list[row]) != c.Items.end())
            expected.push_back({unit, category, static_cast<int>(row)});
      }
    EXPECT_EQ(FindItemViews(catalogue.Items, catalogue.Units, c.Query), expected);
    // Without this, a case naming a record that no unit lists would expect nothing and could pass
    // without testing anything.
    EXPECT_EQ(expected.empty(), c.Items.empty()) << "every record of the catalogue is mounted by some unit";
  }
}

// Positions are ordered by unit, then category, then row, and the one the user is on need not be a
// match. Unit 0 lists the two matching power items as rows 0 and 1, so a step on from row 1 leads
// to row 0 of unit 1.
TEST(ItemTableModel, FindStartsWhereTheUserIsAndWrapsRoundEitherEnd) {
  const TCatalogue catalogue({Item(2101, 0, "ソーラーB"), Item(2001, 2, "ソーラーA2"), Item(2001, 1, "ソーラーA1"),
                              Item(8001, 0, "Mk.II ソーラー"), Item(1001, 0, "Engine")});
  using P = TViewPosition;
  constexpr auto Next = TFindDirection::Next, Previous = TFindDirection::Previous;
  constexpr bool NewText = true, SameText = false;
  const P start{0, CategoryEngine, 0};
  struct TCase {
    const char* Query;
    P Here;
    TFindDirection Direction;
    // When set, a match at Here is itself the answer. Otherwise the step goes past it, and with a
    // single match it comes round to the same place and counts as wrapped.
    bool HereCounts;
    // Empty only where the text matches nothing; with at least one match, wrapping leads to a hit
    // from any position.
    std::optional<P> Hit;
    bool Wrapped;
  } cases[] = {
      {"ソーラー", start, Next, NewText, P{0, CategoryPower, 0}, false},
      {"ｿｰﾗｰ", start, Next, NewText, P{0, CategoryPower, 0}, false},  // half-width finds full-width
      // A new text counts the row the user is on; the same text goes on from it.
      {"ｿｰﾗｰ", P{0, CategoryPower, 1}, Next, NewText, P{0, CategoryPower, 1}, false},
      {"ｿｰﾗｰ", P{0, CategoryPower, 0}, Next, SameText, P{0, CategoryPower, 1}, false},
      {"ｿｰﾗｰ", P{0, CategoryPower, 1}, Next, SameText, P{1, CategoryPower, 0}, false},
      {"ｿｰﾗｰ", P{1, CategoryPower, 1}, Next, SameText, P{1, CategoryMisc, 0}, false},
      // From a view in the middle that lists no match: the next view that does.
      {"ｿｰﾗｰ", P{1, CategoryWeapon, 3}, Next, NewText, P{1, CategoryMisc, 0}, false},
      {"ｿｰﾗｰ", P{1, CategoryWeapon, 3}, Previous, NewText, P{1, CategoryPower, 1}, false},
      {"ｿｰﾗｰ", P{1, CategoryMisc, 0}, Previous, SameText, P{1, CategoryPower, 1}, false},
      {"ｿｰﾗｰ", P{1, CategoryMisc, 0}, Previous, NewText, P{1, CategoryMisc, 0}, false},
      {"mk.ii", start, Next, NewText, P{1, CategoryMisc, 0}, false},
      {"mk.ii", P{1, CategoryMisc, 0}, Next, SameText, P{1, CategoryMisc, 0}, true},  // the only match: itself again
      {"mk.ii", P{1, CategoryMisc, 0}, Previous, SameText, P{1, CategoryMisc, 0}, true},
      {"mk.ii", P{2, CategoryEngine, 0}, Next, NewText, P{1, CategoryMisc, 0}, true},  // past the last: the first
      {"ソーラーB", P{44, CategoryPower, 0}, Next, SameText, P{15, CategoryPower, 0}, true},
      {"ソーラーA1", P{37, CategoryPower, 0}, Next, SameText, P{0, CategoryPower, 0}, true},
      {"ソーラーA1", P{0, CategoryPower, 0}, Previous, SameText, P{37, CategoryPower, 0}, true},
      {"ソーラーA1", start, Previous, NewText, P{37, CategoryPower, 0}, true},
      {"laser", start, Next, NewText, std::nullopt, false},
      {"laser", P{3, 3, 0}, Previous, SameText, std::nullopt, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Query) + " from " + std::to_string(c.Here.Unit) + "/" + std::to_string(c.Here.Category) +
                 "/" + std::to_string(c.Here.Row) + (c.Direction == Next ? " next" : " previous") +
                 (c.HereCounts ? " (new text)" : " (same text)"));
    const std::vector<P> matches = FindItemViews(catalogue.Items, catalogue.Units, c.Query);
    const std::optional<TFindHit> hit = StepToMatch(matches, c.Here, c.Direction, c.HereCounts);
    // Stops on a mismatch, because the hit and the expected position are both dereferenced after
    // it.
    ASSERT_EQ(hit.has_value(), c.Hit.has_value());
    if (!hit) continue;
    EXPECT_EQ(hit->Position, *c.Hit);
    EXPECT_EQ(hit->Wrapped, c.Wrapped);
    // "n of N": the hit's place in the order, from 1.
    EXPECT_EQ(hit->Of, static_cast<int>(matches.size()));
    // Match counts from 1. These two checks stop the test before Match - 1 is used as an index.
    ASSERT_GE(hit->Match, 1);
    ASSERT_LE(hit->Match, hit->Of);
    EXPECT_EQ(matches[static_cast<std::size_t>(hit->Match - 1)], hit->Position);
  }
}

TEST(ItemTableModel, ARowOfASortedTableIsItsPlaceInTheUnitsList) {
  // Levels 1, 2, 3 set the list order a, b, c, and the ranges are chosen so that sorting by them
  // gives another one.
  TItemInfo a = Item(4001, 1, "a"), b = Item(4001, 2, "b"), c = Item(4001, 3, "c");
  a.Range = 100, b.Range = 40, c.Range = 60;
  const TCatalogue catalogue({a, b, c});
  constexpr int unit = 1;  // mounts code 4001
  TItemTable table = catalogue.Table(CategoryWeapon, unit);
  ASSERT_EQ(ItemsOf(table), (std::vector<int>{0, 1, 2}));
  for (int row = 0; row < 3; ++row)
    EXPECT_EQ(TableRowPosition(catalogue.Units, table, row), (TViewPosition{unit, CategoryWeapon, row}));
  SortItemTable(table, 4, false);  // by range: b, c, a
  ASSERT_EQ(ItemsOf(table), (std::vector<int>{1, 2, 0}));
  // Row 0 now shows b, whose place in the unit's list is still 1. The position has to come from
  // the item in the row and not from the row number, or a search would go on from the wrong place
  // after a sort.
  EXPECT_EQ(TableRowPosition(catalogue.Units, table, 0), (TViewPosition{unit, CategoryWeapon, 1}));
  EXPECT_EQ(TableRowPosition(catalogue.Units, table, 1), (TViewPosition{unit, CategoryWeapon, 2}));
  EXPECT_EQ(TableRowPosition(catalogue.Units, table, 2), (TViewPosition{unit, CategoryWeapon, 0}));
  // Outside the rows, and the "Nothing" row: the view's first row.
  EXPECT_EQ(TableRowPosition(catalogue.Units, table, 3), (TViewPosition{unit, CategoryWeapon, 0}));
  // The unit has no armor here, so row 0 is the placeholder and there is no item to look up.
  EXPECT_EQ(TableRowPosition(catalogue.Units, catalogue.Table(CategoryArmor, unit), 0), (TViewPosition{unit, CategoryArmor, 0}));
}

}  // namespace

// An empty or blank text is a success without a bound, not an error. An exponent is accepted,
// while hexadecimal and "inf" are refused, and so is a text with something left over after the
// number, such as "3x".
TEST(ItemTableModel, FilterBoundsAreEmptyOrDecimalNumbers) {
  const std::optional<double> none;
  struct TCase {
    const char* Text;
    bool Ok;
    // Empty both for a blank text and for a refused one; Ok tells the two apart.
    std::optional<double> Bound;
  } cases[] = {
      {"", true, none},   {"  ", true, none},  {"3", true, 3},      {" 12 ", true, 12}, {"-2", true, -2},
      {"+4", true, 4},    {"0.25", true, 0.25}, {"3.", true, 3},    {"abc", false, none}, {"1e3", true, 1000}, {"0x10", false, none},
      {"inf", false, none}, {"3x", false, none}, {"--1", false, none}, {"1.2.3", false, none}, {"+", false, none},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string("'") + c.Text + "'");
    const auto bound = ParseFilterBound(c.Text);
    EXPECT_EQ(bound.Ok(), c.Ok);
    if (c.Ok) {
      EXPECT_EQ(*bound, c.Bound);
    } else {
      // The error has to quote the text as typed, so that its reader can see which input was
      // refused.
      EXPECT_NE(bound.Error().Detail.find(c.Text), std::string::npos) << bound.Error().Detail;
    }
  }
}
