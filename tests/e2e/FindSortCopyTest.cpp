// SPDX-License-Identifier: GPL-3.0-or-later
// Find, sort, copy and the reverse look-up, driven through the batch mode on
// the demo install. Expectations come from the catalogue read back from the
// install's own files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "catalogue/ItemComparison.h"
#include "catalogue/ItemTableSort.h"
#include "data/FileBytes.h"
#include "catalogue/ItemInfoManage.h"
#include "catalogue/ItemTableModel.h"
#include "catalogue/UnitClasses.h"
#include "catalogue/NameMatch.h"
#include "e2e/ProgramRun.h"
#include "platform/win/CodePage932.h"
#include "support/DemoFixture.h"
#include "support/StateDump.h"
#include "support/TempDir.h"

// Named, not anonymous: the suite's files share one unity build.
namespace find_sort_copy_e2e {

namespace fs = std::filesystem;

// Index into a row of the grid's cells, counted from 0 with the icon column first. The cursor
// checks and the sort:2 steps mean this same column.
constexpr int NameColumn = 2;
// Indexed by what ClassOf returns, so the order here has to be that of UnitClassStart.
constexpr const char* ClassButtons[UnitClassCount] = {"SpdBtnUnitsINF", "SpdBtnUnitsMOB", "SpdBtnUnitsAVI",
                                                      "SpdBtnUnitsSPE"};
// Categories count from 1, so the empty entry at 0 lets a category be used as the index unchanged.
// ItemLists has no such filler and is indexed with category - 1.
constexpr const char* CategoryButtons[CategoryCount + 1] = {
    "", "SpdBtnEngine", "SpdBtnPower", "SpdBtnComputer", "SpdBtnWeapon", "SpdBtnArmor", "SpdBtnSensor", "SpdBtnMisc"};


// Unit is the roster index over all classes, not the place in the class's list. Category counts
// from 1 and Row from 0 within the unit's item list, so the same row in the grid is Row + 1, below
// the titles.
struct TView {
  int Unit, Category, Row;
};

// Steps up while the next class starts at or before Unit. Nothing bounds k, so Unit has to be
// below the last entry of UnitClassStart, and the table needs an entry past the last class for
// that class's units to stop at.
int ClassOf(int Unit) {
  int k = 0;
  while (Unit >= UnitClassStart[static_cast<std::size_t>(k + 1)]) ++k;
  return k;
}

// The actions that show a unit and a category, as a user clicks them.
std::string ShowActions(int Unit, int Category) {
  // pick counts within the class's list, so the class button goes first and the class's start is
  // subtracted from the roster index.
  const int k = ClassOf(Unit);
  return std::string("click:") + ClassButtons[k] + ",pick:" + std::to_string(Unit - UnitClassStart[static_cast<std::size_t>(k)]) +
         ",click:" + CategoryButtons[Category];
}

// Roster indexes whose lists, of any category, hold the item.
std::vector<int> Holders(const TGameModel& Demo, int Item) {
  std::vector<int> units;
  // Units come out in ascending order, which the comparison with mounted_by depends on. A unit is
  // added once for each of its lists that holds the item, however often the item stands in that
  // list.
  for (int unit = 0; unit < UnitCount; ++unit)
    for (const auto& list : Demo.Units()[static_cast<std::size_t>(unit)].ItemLists)
      if (std::find(list.begin(), list.end(), Item) != list.end()) units.push_back(unit);
  return units;
}

// Turns a JSON array into a vector, so that EXPECT_EQ can compare it with the catalogue's numbers
// in order. An empty array gives an empty vector.
std::vector<int> Ints(const TJson& Array) {
  std::vector<int> values;
  for (const TJson& value : Array) values.push_back(value.get<int>());
  return values;
}

// GoogleTest builds a new fixture object for each test, so each has its own Output directory and
// dumps of the same name in two tests do not meet.
class FindSortCopyTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests may index into the
  // catalogue without checking for an empty one.
  void SetUp() override { ASSERT_FALSE(DemoModel().Items().empty()); }
  // The whole comma-separated script goes to the program as one argument, and its actions share
  // one run: each starts from the view, sort, filter and find that the earlier ones left. Qt's
  // offscreen platform lets it run without a display.
  TProgramResult Run(const std::string& Actions) {
    return RunProgramAndWait(ZARN_BINARY, {"--game-dir", DemoInstallDir(), "--do", Actions},
                             {{"QT_QPA_PLATFORM", std::string("offscreen")}});
  }
  std::string Out(const std::string& Name) const { return Output.File(Name); }
  TTempDir Output;
};

// Every view position, in the find order, whose item name matches.
std::vector<TView> Matches(const TGameModel& Demo, const std::string& Query) {
  std::vector<TView> views;
  // The nesting of unit, category and row yields the views already sorted as operator< sorts them,
  // and FirstAtOrAfter needs that. An item listed by several units gives one view for each
  // listing.
  for (int unit = 0; unit < UnitCount; ++unit)
    for (int category = CategoryEngine; category <= CategoryMisc; ++category) {
      const auto& list = Demo.Units()[static_cast<std::size_t>(unit)].ItemLists[static_cast<std::size_t>(category - 1)];
      for (std::size_t row = 0; row < list.size(); ++row)
        if (NameMatches(Demo.Items()[static_cast<std::size_t>(list[row])].Name, Query))
          views.push_back({unit, category, static_cast<int>(row)});
    }
  return views;
}

// Checks that the view is on screen with the cursor on the match: the pressed class and category
// buttons, the place in the unit list, the grid cursor, the item of the row and the name it
// displays. It compares with the unsorted, unfiltered item list, so it holds only while neither a
// sort nor a filter is set.
void ExpectShows(const TGameModel& Demo, const TJson& Dump, const TView& View) {
  SCOPED_TRACE("unit " + std::to_string(View.Unit) + " category " + std::to_string(View.Category) + " row " +
               std::to_string(View.Row));
  const int k = ClassOf(View.Unit);
  EXPECT_TRUE(Down(Dump, ClassButtons[k]));
  EXPECT_TRUE(Down(Dump, CategoryButtons[View.Category]));
  EXPECT_EQ(Dump.at("unit_list").at("index").get<int>(), View.Unit - UnitClassStart[static_cast<std::size_t>(k)]);
  const TJson grid = Dump.at("grid");
  EXPECT_EQ(grid.at("col").get<int>(), NameColumn);
  // Grid row 0 holds the titles, so list row 0 is grid row 1.
  EXPECT_EQ(grid.at("row").get<int>(), View.Row + 1);
  const int item = Demo.Units()[static_cast<std::size_t>(View.Unit)]
                       .ItemLists[static_cast<std::size_t>(View.Category - 1)][static_cast<std::size_t>(View.Row)];
  // RowItems leaves the titles out, so View.Row indexes it directly, while the cells below need
  // View.Row + 1.
  EXPECT_EQ(RowItems(Dump).at(static_cast<std::size_t>(View.Row)), item);
  const TJson cells = grid.at("cells");
  // The catalogue keeps names in code page 932 and the dump is UTF-8, so the name is converted
  // before the comparison.
  EXPECT_EQ(Str(cells.at(View.Row + 1).at(NameColumn).at("text")),
            Cp932ToUtf8(Demo.Items()[static_cast<std::size_t>(item)].Name));
}

// Unit weighs most, then category, then row, which is the order in which the find goes through the
// views.
bool operator<(const TView& A, const TView& B) {
  return std::tie(A.Unit, A.Category, A.Row) < std::tie(B.Unit, B.Category, B.Row);
}

// The place of the first match at or after a view position, wrapping round to the first.
std::size_t FirstAtOrAfter(const std::vector<TView>& Matches, const TView& Here) {
  // Matches has to be sorted, since the first element not before Here is taken. With matches
  // (0,4,3), (1,4,2) and (5,4,0), Here (1,4,0) gives 1 and Here (6,1,0) gives 0 by wrapping. An
  // empty list gives 0 too, so callers make sure there is a match before they index with the
  // result.
  const auto at = std::find_if(Matches.begin(), Matches.end(), [&](const TView& M) { return !(M < Here); });
  return at == Matches.end() ? 0 : static_cast<std::size_t>(at - Matches.begin());
}

// Match counts from 1, as the find bar does, so callers add 1 to their index. The whole object is
// compared, so a missing or additional key fails as well, while the order of keys does not matter.
void ExpectFind(const TJson& Dump, const std::string& Text, std::size_t Match, std::size_t Of, bool Wrapped) {
  EXPECT_EQ(Unordered(Dump.at("find")), Unordered(TJson{{"text", Text}, {"match", Match}, {"of", Of}, {"wrapped", Wrapped}}));
}

TEST_F(FindSortCopyTest, FindStartsAtTheViewOnScreenGoesOnInOrderAndWrapsRound) {
  const TGameModel& demo = DemoModel();
  // Of the item names listed in three views or more, where the first two matches lie in
  // different views, the one that the fewest views list.
  std::string query;
  std::vector<TView> expected;
  for (const TItemInfo& item : demo.Items()) {
    // The views are those of every item the name matches as a query, not of this item alone,
    // because the program's find will stop at them all.
    const std::vector<TView> views = Matches(demo, Cp932ToUtf8(item.Name));
    const bool apart = views.size() >= 3 && (views[0].Unit != views[1].Unit || views[0].Category != views[1].Category);
    // The strict comparison keeps the earliest item among equals, so the choice is the same on
    // each run. Fewer views also mean fewer finds and dumps in the script below.
    if (apart && (query.empty() || views.size() < expected.size())) {
      query = Cp932ToUtf8(item.Name);
      expected = views;
    }
  }
  ASSERT_FALSE(query.empty()) << "no item name of the demo is listed in three views";
  // The view of the second match, on its first row: the search starts there, past the first match.
  const TView start{expected[1].Unit, expected[1].Category, 0};
  const std::size_t first = FirstAtOrAfter(expected, start);
  // The first match lies in an earlier view than start, and the second lies in start's view at row
  // 0 or below, so the search has to begin at place 1. The modular arithmetic further down builds
  // on this.
  ASSERT_EQ(first, 1u);
  std::string actions = ShowActions(start.Unit, start.Category) + ",dump:" + Out("start");
  // One find more than there are matches, so that the round closes. Three matches give four finds,
  // which land on places 1, 2, 0 and 1.
  for (std::size_t i = 0; i <= expected.size(); ++i) actions += ",find:" + query + ",dump:" + Out(std::to_string(i));
  const TProgramResult result = Run(actions);
  ASSERT_EQ(result.ExitStatus, 0) << result.Err;
  EXPECT_EQ(result.Err, "") << "a wrap is told in the find bar, not as a message";
  // Before a first find the dump has null here, so the start view cannot pass for a match.
  EXPECT_TRUE(ReadDump(Out("start")).at("find").is_null());
  // Every match once, from the start's onwards, round past the last to the first and on to the start's again.
  for (std::size_t i = 0; i <= expected.size(); ++i) {
    const std::size_t at = (first + i) % expected.size();
    const TJson dump = ReadDump(Out(std::to_string(i)));
    ExpectShows(demo, dump, expected[at]);
    // Only the find that lands on the first match again is reported as wrapped; the one after it
    // is not. With three matches the four finds report 2, 3, 1 and 2, and the third is the wrapped
    // one.
    ExpectFind(dump, query, at + 1, expected.size(), i > 0 && at == 0);
  }
}

TEST_F(FindSortCopyTest, FindIgnoresWidthAndCaseAndANewTextStartsAtTheRowOnScreen) {
  const TGameModel& demo = DemoModel();
  // The expected views are looked up with other spellings than the script types: full-width
  // katakana here and half-width there, small ASCII letters here and full-width capitals there.
  // Equal results therefore show that width and case do not count.
  const std::vector<TView> solar = Matches(demo, "ソーラー"), mk = Matches(demo, "mk.ii");
  ASSERT_GE(solar.size(), 2u);
  ASSERT_GE(mk.size(), 2u);
  const TProgramResult result = Run("find:ｿｰﾗｰ,dump:" + Out("solar0.json") + ",find:ｿｰﾗｰ,dump:" + Out("solar1.json") +
                                    ",find:ＭＫ.ii,dump:" + Out("mk0.json") + ",find:ＭＫ.ii,dump:" + Out("mk1.json"));
  ASSERT_EQ(result.ExitStatus, 0) << result.Err;
  EXPECT_EQ(result.Err, "");
  // The start-up view (INF's first unit, engines, first row) comes before every match.
  ExpectShows(demo, ReadDump(Out("solar0.json")), solar[0]);
  ExpectShows(demo, ReadDump(Out("solar1.json")), solar[1]);
  // The second katakana find left the cursor on solar[1], so the new text is searched from that
  // row on, with the row itself included.
  const std::size_t mkFirst = FirstAtOrAfter(mk, solar[1]);
  ExpectShows(demo, ReadDump(Out("mk0.json")), mk[mkFirst]);
  ExpectShows(demo, ReadDump(Out("mk1.json")), mk[(mkFirst + 1) % mk.size()]);
  // The find text is reported as typed, not in its folded form. If the first hit was the last of 5
  // matches, mkFirst is 4, and the next find shows match (4 + 1) % 5 + 1 = 1 with wrapped set.
  ExpectFind(ReadDump(Out("mk1.json")), "ＭＫ.ii", (mkFirst + 1) % mk.size() + 1, mk.size(), mkFirst + 1 == mk.size());
}

TEST_F(FindSortCopyTest, NoMatchChangesNothingAndSaysSoInOneLine) {
  // The view is moved away from the start-up one first, so a failed find that jumped back to the
  // start would show up in the second dump.
  const TProgramResult result =
      Run("click:SpdBtnUnitsAVI,pick:2,click:SpdBtnMisc,dump:" + Out("before.json") + ",find:no such item,dump:" + Out("after.json"));
  // A find without a match is reported on the error stream but is not a failed action, so the
  // status stays 0.
  EXPECT_EQ(result.ExitStatus, 0);
  const std::vector<std::string> lines = SplitLines(result.Err);
  ASSERT_EQ(lines.size(), 1u) << result.Err;
  EXPECT_NE(lines[0].find("no such item"), std::string::npos) << lines[0];
  // The whole state is compared, which covers the find entry too: it has to be what it was before
  // the failed find.
  EXPECT_EQ(ReadDump(Out("before.json")), ReadDump(Out("after.json")));
}

// The key of a cell as a reader compares it: the numbers in it, else its text.
struct TKey {
  std::vector<double> Numbers;
  std::string Text;
  bool operator<(const TKey& Other) const {
    // A cell with numbers comes before one without, whatever the text says. When both have numbers
    // the lists are compared element by element, so 3(60) comes after 3 and before 4(10).
    if (Numbers.empty() != Other.Numbers.empty()) return !Numbers.empty();
    return Numbers.empty() ? Text < Other.Text : Numbers < Other.Numbers;
  }
};
// Collects each run of digits with its decimals and steps over everything else: 3(60) gives 3 and
// 60, and 3.15s gives 3.15. A sign is stepped over too. Text is filled only when there is no
// digit, so a name with a digit in it is compared by its numbers alone.
TKey KeyOf(const std::string& Text) {
  TKey key;
  for (std::size_t i = 0; i < Text.size();) {
    if (Text[i] < '0' || Text[i] > '9') {
      ++i;
      continue;
    }
    std::size_t used = 0;
    key.Numbers.push_back(std::stod(Text.substr(i), &used));
    // stod reports how many characters it used, so the scan goes on behind the decimals and does
    // not read the 15 of 3.15 as a second number.
    i += used;
  }
  if (key.Numbers.empty()) key.Text = Text;
  return key;
}

TEST_F(FindSortCopyTest, SortOrdersRowsByTheColumnStablyAndANewViewResetsIt) {
  const TGameModel& demo = DemoModel();
  // The weapon view with the most items.
  int unit = 0;
  for (int u = 0; u < UnitCount; ++u)
    if (UnitItemCount(demo.Units()[static_cast<std::size_t>(u)], CategoryWeapon) >
        UnitItemCount(demo.Units()[static_cast<std::size_t>(unit)], CategoryWeapon))
      unit = u;
  // With fewer than three rows the order and tie checks would have next to nothing to compare.
  ASSERT_GE(UnitItemCount(demo.Units()[static_cast<std::size_t>(unit)], CategoryWeapon), 3);
  // The steps run one after the other in a single program, so their order matters: the second
  // sort:4 is descending only because the column is already sorted ascending, and sort:5 after it
  // starts ascending again. The two clicks at the end leave the weapon view and return to it,
  // which has to drop the sort.
  struct TStep {
    const char* Action;
    int Column;  // -1: unsorted
    bool Descending;
  } steps[] = {
      {"", -1, false},          {"sort:3", 3, false},  // fire power
      {"sort:4", 4, false},     {"sort:4", 4, true},   // range, 3(60)-style
      {"sort:5", 5, false},                            // cool-down, 3.15s-style
      {"sort:2", 2, false},     {"sort:2", 2, true},   // name
      {"sort:0", 0, false},                            // icon number
      {"click:SpdBtnArmor", -1, false}, {"click:SpdBtnWeapon", -1, false},
  };
  std::string actions = ShowActions(unit, CategoryWeapon);
  // The first step has no action and adds only a dump, which records the unsorted table.
  for (std::size_t i = 0; i < std::size(steps); ++i)
    actions += (steps[i].Action[0] ? std::string(",") + steps[i].Action : std::string()) + ",dump:" + Out(std::to_string(i));
  const TProgramResult result = Run(actions);
  ASSERT_EQ(result.ExitStatus, 0) << result.Err;
  EXPECT_EQ(result.Err, "");

  const auto& listed = demo.Units()[static_cast<std::size_t>(unit)].ItemLists[CategoryWeapon - 1];
  const std::vector<int> techOrder(listed.begin(), listed.end());
  int reordered = 0;  // sorts that moved rows: without them the checks below would prove little
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    const TStep& step = steps[i];
    SCOPED_TRACE(std::string(step.Action) + (step.Descending ? " (descending)" : ""));
    const TJson dump = ReadDump(Out(std::to_string(i)));
    const TJson grid = dump.at("grid");
    if (step.Column < 0) {
      EXPECT_TRUE(dump.at("sort").is_null());
      // The armour view lists other items, so only the missing sort is checked there. The weapon
      // rows are compared again once the last step has returned to them.
      if (std::string(step.Action) != "click:SpdBtnArmor") {
        EXPECT_EQ(RowItems(dump), techOrder);
      }
      continue;
    }
    EXPECT_EQ(Unordered(dump.at("sort")), Unordered(TJson{{"column", step.Column}, {"descending", step.Descending}}));
    const std::vector<int> items = RowItems(dump);
    std::vector<int> sortedItems = items, sortedTech = techOrder;
    std::sort(sortedItems.begin(), sortedItems.end());
    std::sort(sortedTech.begin(), sortedTech.end());
    // Sorting both copies by item index compares the contents whatever the order. It is fatal
    // because the checks below index techOrder by these items.
    ASSERT_EQ(sortedItems, sortedTech) << "the same rows, reordered";
    reordered += items != techOrder;
    const TJson cells = grid.at("cells");
    for (std::size_t r = 0; r < items.size(); ++r) {
      const TItemInfo& item = demo.Items()[static_cast<std::size_t>(items[r])];
      // Every cell moved with its row.
      EXPECT_EQ(Str(cells.at(r + 1).at(NameColumn).at("text")), Cp932ToUtf8(item.Name));
      if (r == 0) continue;
      const auto key = [&](std::size_t Row) {
        // The icon column is keyed by the item's IconNo from the catalogue, not by the text of its
        // cell.
        if (step.Column == 0) return TKey{{static_cast<double>(demo.Items()[static_cast<std::size_t>(items[Row])].IconNo)}, {}};
        return KeyOf(Str(cells.at(Row + 1).at(step.Column).at("text")));
      };
      const TKey before = key(r - 1), after = key(r);
      // Only a pair in the wrong order fails. Equal keys pass in both directions and are judged by
      // the tie check below.
      EXPECT_FALSE(step.Descending ? before < after : after < before) << "rows " << r << " and " << r + 1;
      // Equal keys keep the tech-level order.
      if (!(before < after) && !(after < before)) {
        const auto at = [&](int ItemIndex) {
          return std::find(techOrder.begin(), techOrder.end(), ItemIndex) - techOrder.begin();
        };
        // This holds for descending sorts as well: of two weapons with equal range, the one listed
        // first stays first in both directions. A descending table is therefore not the ascending
        // one turned upside down.
        EXPECT_LT(at(items[r - 1]), at(items[r])) << "rows " << r << " and " << r + 1 << " tie";
      }
    }
  }
  // Seven of the steps sort, and at least four of them must have changed the order of the rows.
  EXPECT_GE(reordered, 4);
}

TEST_F(FindSortCopyTest, CopyWritesTheMiscTableAsTabSeparatedText) {
  const TGameModel& demo = DemoModel();
  // A unit with a misc item whose command has two captions.
  int unit = -1;
  // Stops at the first unit that has such an item. The line break inside the caption is what the
  // copy has to replace, so without one the test could not show the replacement.
  for (int u = 0; u < UnitCount && unit < 0; ++u)
    for (const int item : demo.Units()[static_cast<std::size_t>(u)].ItemLists[CategoryMisc - 1])
      if (demo.MiscIcons()[demo.Items()[static_cast<std::size_t>(item)].CommandNo].Caption.find("\r\n") != std::string::npos)
        unit = u;
  ASSERT_GE(unit, 0) << "no misc item with a two-line caption in the demo";
  // Each copy is followed by a dump of the same state, so the expected text is built from the grid
  // that was copied, once unsorted and once sorted.
  const TProgramResult result =
      Run(ShowActions(unit, CategoryMisc) + ",copy:" + Out("table.tsv") + ",dump:" + Out("table.json") + ",sort:3,copy:" +
          Out("sorted.tsv") + ",dump:" + Out("sorted.json"));
  ASSERT_EQ(result.ExitStatus, 0) << result.Err;
  for (const char* name : {"table", "sorted"}) {
    SCOPED_TRACE(name);
    const TJson dump = ReadDump(Out(std::string(name) + ".json"));
    const TJson cells = dump.at("grid").at("cells");
    const std::vector<int> items = RowItems(dump);
    // What the grid shows, cell for cell, written as the copy is described.
    std::string expected;
    for (std::size_t row = 0; row < cells.size(); ++row) {
      const TJson cols = cells.at(row);
      for (std::size_t col = 0; col < cols.size(); ++col) {
        if (col > 0) expected += '\t';
        if (col == 0) {
          // The first column shows an icon, for which the copy writes the item's IconNo. The title
          // row has nothing there, so its line begins with a tab.
          if (row > 0) expected += std::to_string(demo.Items()[static_cast<std::size_t>(items[row - 1])].IconNo);
          continue;
        }
        std::string text = Str(cols.at(col).at("text"));
        // A caption of two lines becomes one field: A\r\nB is written as A / B. Left as it is, the
        // break would split the table row in two.
        if (const auto split = text.find("\r\n"); split != std::string::npos) text.replace(split, 2, " / ");
        expected += text;
      }
      // Every row ends in a line feed, the title row and the last one included.
      expected += '\n';
    }
    const std::string copied = ReadText(Out(std::string(name) + ".tsv"));
    EXPECT_EQ(copied, expected);
    EXPECT_NE(copied.find(" / "), std::string::npos) << "the two-line caption";
    EXPECT_EQ(copied.find('\r'), std::string::npos);
  }
}

TEST_F(FindSortCopyTest, RowsInfoNamesTheItemAndTheUnitsThatMountIt) {
  const TGameModel& demo = DemoModel();
  std::string actions;
  std::vector<TView> views;
  for (int k = 0; k < UnitClassCount; ++k)
    for (const int category : {CategoryEngine, CategoryWeapon, CategoryMisc}) {
      // The second unit of each class, so that the program has to add the class's start to get the
      // roster index.
      const int unit = UnitClassStart[static_cast<std::size_t>(k)] + 1;
      views.push_back({unit, category, 0});
      // The view is pushed before its dump is named, so the names start at 1. The loop below reads
      // v + 1 for that reason.
      actions += (actions.empty() ? "" : ",") + ShowActions(unit, category) + ",dump:" + Out(std::to_string(views.size()));
    }
  const TProgramResult result = Run(actions);
  ASSERT_EQ(result.ExitStatus, 0) << result.Err;
  int rowsChecked = 0;
  for (std::size_t v = 0; v < views.size(); ++v) {
    SCOPED_TRACE("unit " + std::to_string(views[v].Unit) + " category " + std::to_string(views[v].Category));
    const TJson grid = ReadDump(Out(std::to_string(v + 1))).at("grid");
    const TJson info = grid.at("rows_info");
    // row_count includes the title row and rows_info does not.
    ASSERT_EQ(info.size(), grid.at("row_count").get<std::size_t>() - 1);
    const auto& list = demo.Units()[static_cast<std::size_t>(views[v].Unit)].ItemLists[static_cast<std::size_t>(views[v].Category - 1)];
    // A unit without items in the category still shows one row, which has item -1 and no units.
    if (list.empty()) {
      EXPECT_EQ(info.at(0).at("item").get<int>(), -1);
      EXPECT_TRUE(info.at(0).at("mounted_by").empty());
      continue;
    }
    ASSERT_EQ(info.size(), list.size());
    for (std::size_t r = 0; r < list.size(); ++r) {
      const TJson row = info.at(r);
      EXPECT_EQ(row.at("item").get<int>(), list[r]);
      const std::vector<int> mountedBy = Ints(row.at("mounted_by"));
      EXPECT_EQ(mountedBy, Holders(demo, list[r]));
      // The unit on screen lists the item, so it has to be among the units that mount it.
      EXPECT_NE(std::find(mountedBy.begin(), mountedBy.end(), views[v].Unit), mountedBy.end());
      ++rowsChecked;
    }
  }
  // Twelve views are opened, four classes by three categories, so this asks for more than one row
  // per view on average.
  EXPECT_GT(rowsChecked, 12);
}

// Three exit statuses are told apart: 0 for actions that were carried out, 2 for arguments that
// are malformed or out of range, and 1 for a well-formed action that fails while running, such as
// a copy into a folder that does not exist. A comparison takes two to four units from 0 to 44, and
// a filter takes a column and two bounds, either of which may be empty.
TEST_F(FindSortCopyTest, ActionsThatCannotBePerformedOrParsed) {
  struct TCase {
    std::string Actions;
    int ExitStatus;
    // Text that the single line of error output must contain, or null when the program has to stay
    // silent.
    const char* Explains;
  } cases[] = {
      {"sort:6", 0, nullptr},  // the last of the engine table's 7 columns
      {"sort:7", 2, "sort:7"},
      {"sort:x", 2, "sort"},
      {"find:", 2, "find"},
      {"copy:", 2, "copy"},
      {"copy:" + Out("no-such-folder/t.tsv"), 1, "t.tsv"},
      {"filter:6:1:2", 0, nullptr},
      {"filter:7:1:2", 2, "filter:7"},
      {"filter:1:x:", 2, "filter"},
      {"filter:1:2", 2, "filter"},
      {"filter:1:2:3:4", 2, "filter"},
      {"compare:0+44", 0, nullptr},
      {"compare:0", 2, "compare"},
      {"compare:0+45", 2, "compare"},
      {"compare:0+1+2+3+4", 2, "compare"},
      {"compare:0++1", 2, "compare"},
      {"reload", 0, nullptr},
      {"reload:now", 2, "reload"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Actions);
    // Each case gets its own run, because the exit status belongs to the whole script. The dump is
    // not read back; only the status and the error output are judged.
    const TProgramResult result = Run(c.Actions + ",dump:" + Out("state.json"));
    EXPECT_EQ(result.ExitStatus, c.ExitStatus);
    if (c.Explains) {
      const std::vector<std::string> lines = SplitLines(result.Err);
      ASSERT_EQ(lines.size(), 1u) << result.Err;
      EXPECT_NE(lines[0].find(c.Explains), std::string::npos) << lines[0];
    } else {
      EXPECT_EQ(result.Err, "");
    }
  }
}

// The rows a dump's comparison lists, as (item, mounts) pairs.
std::vector<std::pair<int, std::vector<bool>>> ComparedRows(const TJson& Dump) {
  // The same shape as the rows built from the catalogue's comparison, so one EXPECT_EQ covers
  // items, flags and their order.
  std::vector<std::pair<int, std::vector<bool>>> rows;
  for (const TJson& value : Dump.at("compare").at("rows")) {
    std::vector<bool> mounts;
    for (const TJson& mount : value.at("mounts")) mounts.push_back(mount.get<bool>());
    rows.emplace_back(value.at("item").get<int>(), std::move(mounts));
  }
  return rows;
}

TEST_F(FindSortCopyTest, TheComparisonWindowShowsTheCatalogueComparisonOfTheUnitsInThePressedCategory) {
  const TGameModel& demo = DemoModel();
  struct TCase {
    std::vector<int> Units;
    int Category;
  } cases[] = {
      {{0, 1}, CategoryWeapon},          // two of one class
      {{0, 15, 25, 44}, CategoryPower},  // four of all classes
      {{3, 3}, CategoryArmor},           // a unit with itself: no row differs
      {{44, 0, 20}, CategoryMisc},       // the order asked for is kept
      {{10, 30}, CategoryEngine},
  };
  // One run: each comparison opened from the main window's pressed category, then dumped.
  std::string actions = "dump:" + Out("closed.json");
  // Roster indexes are joined with plus signs, so the second case becomes compare:0+15+25+44. The
  // category button is clicked first because the comparison takes the category that is pressed at
  // that moment.
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    std::string units;
    for (const int unit : cases[i].Units) units += (units.empty() ? "" : "+") + std::to_string(unit);
    actions += std::string(",click:") + CategoryButtons[cases[i].Category] + ",compare:" + units + ",dump:" +
               Out("compare" + std::to_string(i) + ".json");
  }
  const TProgramResult result = Run(actions);
  ASSERT_EQ(result.ExitStatus, 0) << result.Err;
  EXPECT_TRUE(ReadDump(Out("closed.json")).at("compare").is_null()) << "no comparison before it is asked for";
  int differing = 0, same = 0;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const TCase& c = cases[i];
    SCOPED_TRACE("case " + std::to_string(i));
    const TJson dump = ReadDump(Out("compare" + std::to_string(i) + ".json"));
    const TJson compare = dump.at("compare");
    // The units come back as they were asked for, neither sorted nor stripped of duplicates: 3, 3
    // and 44, 0, 20 stay as they are.
    EXPECT_EQ(Ints(compare.at("units")), c.Units);
    EXPECT_EQ(compare.at("category").get<int>(), c.Category);
    // The expected table is the catalogue's own, so this test shows that the window passes it on
    // unchanged, not that the comparison itself is right.
    const TComparisonTable expected = demo.Comparison(c.Units, c.Category);
    std::vector<std::pair<int, std::vector<bool>>> expectedRows;
    for (const TComparisonRow& row : expected.Rows) {
      expectedRows.emplace_back(row.Row.Item, row.Mounts);
      (row.Differs() ? differing : same) += 1;
    }
    EXPECT_EQ(ComparedRows(dump), expectedRows);
    // The main window is left as it was: the pressed category, the first unit of the class.
    EXPECT_TRUE(Down(dump, CategoryButtons[c.Category]));
  }
  // Both kinds of row have to occur over all cases, or the flags would have been checked in one
  // state only.
  EXPECT_GT(differing, 0);
  EXPECT_GT(same, 0);
}

TEST_F(FindSortCopyTest, AFilterShowsTheRowsWithinItsBoundsStaysFromUnitToUnitAndGoesWithTheCategory) {
  const TGameModel& demo = DemoModel();
  const std::optional<double> none;
  // Filter is written as column:min:max, and Expected is the same filter as the dump should report
  // it. An empty side means no bound, so 1::3.5 has a maximum only.
  struct TCase {
    int Unit, Category;
    std::string Filter;  // the action's argument
    TItemFilter Expected;
    int SortColumn;  // -1: none; sorted after the filter is set
  } cases[] = {
      {1, CategoryWeapon, "1:8:12", {1, 8, 12}, -1},      // tech levels 8 to 12
      {1, CategoryWeapon, "4:5:", {4, 5, none}, 3},       // ranges from 5 cells, sorted by fire power
      {16, CategoryPower, "1::3.5", {1, none, 3.5}, -1},  // an upper bound alone
      {16, CategoryArmor, "0:1:100000", {0, 1, 100000}, 1},
      {2, CategoryMisc, "1:1000:", {1, 1000, none}, -1},  // nothing passes: an empty table
  };
  std::string actions;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const TCase& c = cases[i];
    actions += (actions.empty() ? "" : ",") + ShowActions(c.Unit, c.Category) + ",filter:" + c.Filter +
               (c.SortColumn >= 0 ? ",sort:" + std::to_string(c.SortColumn) : "") + ",dump:" + Out(std::to_string(i));
  }
  // The next unit of the last case's class keeps the filter; another category drops it; so does filter: alone.
  const TCase& last = cases[std::size(cases) - 1];
  // pick selects the unit after the last case's own, counted within its class. The filter is not
  // set again, so finding it in the next dump shows that it was kept.
  actions += ",pick:" + std::to_string(last.Unit - UnitClassStart[static_cast<std::size_t>(ClassOf(last.Unit))] + 1) +
             ",dump:" + Out("next-unit") + ",click:SpdBtnEngine,dump:" + Out("other-category") + "," +
             ShowActions(1, CategoryWeapon) + ",filter:1:8:12,filter:,dump:" + Out("removed");
  const TProgramResult result = Run(actions);
  ASSERT_EQ(result.ExitStatus, 0) << result.Err;

  // Repeats the script's order, filter first and then an ascending sort, with the catalogue's own
  // functions. The test therefore checks that the window applies them, with the right arguments
  // and to the right table.
  const auto expectedRows = [&](int Unit, int Category, const TItemFilter& Filter, int SortColumn) {
    TItemTable table = demo.ItemTable(Unit, Category);
    FilterItemTable(table, Filter);
    if (SortColumn >= 0) SortItemTable(table, SortColumn, false);
    std::vector<int> items;
    for (const TItemTableRow& row : table.Rows) items.push_back(row.Item);
    return items;
  };
  const auto filterOf = [](const TItemFilter& Filter) {
    // A missing bound is null in the dump, which keeps it apart from a bound of 0.
    const auto bound = [](const std::optional<double>& B) { return B ? TJson(*B) : TJson(nullptr); };
    return Unordered(TJson{{"column", Filter.Column}, {"min", bound(Filter.Min)}, {"max", bound(Filter.Max)}});
  };
  int shownRows = 0, hiddenRows = 0;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const TCase& c = cases[i];
    SCOPED_TRACE("case " + std::to_string(i) + ": filter:" + c.Filter);
    const TJson dump = ReadDump(Out(std::to_string(i)));
    EXPECT_EQ(Unordered(dump.at("filter")), filterOf(c.Expected));
    const std::vector<int> expected = expectedRows(c.Unit, c.Category, c.Expected, c.SortColumn);
    std::vector<int> shown = RowItems(dump);
    // An empty table keeps one row below the titles, which says why it is empty.
    if (expected.empty()) {
      // The remaining row stands for no item, so RowItems returns NoItem once and not an empty
      // list.
      EXPECT_EQ(shown, std::vector<int>{NoItem});
      const TJson cells = dump.at("grid").at("cells");
      ASSERT_EQ(cells.size(), 2u);
      const std::string title = Str(cells.at(0).at(c.Expected.Column).at("text"));
      // The explanation stands in the name column and names the filtered column by its title; the
      // other cells of the row have to be empty.
      for (std::size_t col = 0; col < cells.at(1).size(); ++col)
        EXPECT_EQ(Str(cells.at(1).at(col).at("text")),
                  col == static_cast<std::size_t>(NameColumn) ? "No item within the filter on " + title : "")
            << "column " << col;
    } else {
      EXPECT_EQ(shown, expected);
    }
    const auto& list = demo.Units()[static_cast<std::size_t>(c.Unit)].ItemLists[static_cast<std::size_t>(c.Category - 1)];
    shownRows += static_cast<int>(expected.size());
    hiddenRows += static_cast<int>(list.size() - expected.size());
  }
  // Over all cases the filters must let some rows through and hold some back. A filter that did
  // nothing, or one that hid everything, would otherwise go unnoticed.
  EXPECT_GT(shownRows, 0);
  EXPECT_GT(hiddenRows, 0);

  const TJson nextUnit = ReadDump(Out("next-unit"));
  EXPECT_EQ(Unordered(nextUnit.at("filter")), filterOf(last.Expected));
  EXPECT_EQ(nextUnit.at("unit_list").at("index").get<int>(),
            last.Unit - UnitClassStart[static_cast<std::size_t>(ClassOf(last.Unit))] + 1);
  EXPECT_TRUE(ReadDump(Out("other-category")).at("filter").is_null());
  const TJson removed = ReadDump(Out("removed"));
  EXPECT_TRUE(removed.at("filter").is_null());
  // The filter given here has neither bound, which stands for the table without a filter, in its
  // unsorted order.
  EXPECT_EQ(RowItems(removed), expectedRows(1, CategoryWeapon, {1, none, none}, -1));
}

TEST_F(FindSortCopyTest, FindTakesARecordIndexACodeAndASpriteName) {
  const TGameModel& demo = DemoModel();
  // A weapon item that more than one view lists, looked up three ways, each landing on its first view.
  std::size_t item = 0;
  // Takes the first item with a code from 4000 to 4999, at least two holders and an icon number
  // other than 0, which the sprite query needs. The size is tested first, so the search ends at
  // the end of the catalogue without reading past it.
  while (item < demo.Items().size() && (demo.Items()[item].ItemCode / 1000 != 4 || Holders(demo, static_cast<int>(item)).size() < 2 ||
                                      ItemIconNumber(demo.Items()[item].IconNo) == 0))
    ++item;
  ASSERT_LT(item, demo.Items().size());
  // In turn: the record index behind a hash sign, the bare item code, and the first eight
  // characters of the icon's entry name.
  std::vector<std::string> queries = {"#" + std::to_string(item), std::to_string(demo.Items()[item].ItemCode),
                                      ItemIconEntryName(ItemIconNumber(demo.Items()[item].IconNo)).substr(0, 8)};
  std::string actions;
  // Each find is preceded by clicks back to INF and its engines, so it does not start from the row
  // where the previous query landed.
  for (std::size_t q = 0; q < queries.size(); ++q)
    actions += (q == 0 ? "" : ",") + std::string("pick:0,click:SpdBtnUnitsINF,click:SpdBtnEngine,find:") + queries[q] +
               ",dump:" + Out("q" + std::to_string(q));
  const TProgramResult result = Run(actions);
  ASSERT_EQ(result.ExitStatus, 0) << result.Err;
  for (std::size_t q = 0; q < queries.size(); ++q) {
    SCOPED_TRACE(queries[q]);
    const TJson dump = ReadDump(Out("q" + std::to_string(q)));
    EXPECT_EQ(Str(dump.at("find").at("text")), queries[q]);
    EXPECT_GE(dump.at("find").at("of").get<int>(), 2);
    const TJson grid = dump.at("grid");
    const int row = grid.at("row").get<int>();
    // Row 0 is the title row. The check is fatal because row - 1 would otherwise turn into a huge
    // index when cast to size_t.
    ASSERT_GE(row, 1);
    const std::size_t at = static_cast<std::size_t>(row - 1);
    const int found = RowItems(dump).at(at);
    // The record itself, or one that shares its code or its sprite.
    const TItemInfo& foundItem = demo.Items()[static_cast<std::size_t>(found)];
    // Only the record index names a single item. A code or a sprite can belong to several records,
    // so for those any item with the same code or icon number is accepted.
    const bool answers = q == 0   ? found == static_cast<int>(item)
                         : q == 1 ? foundItem.ItemCode == demo.Items()[item].ItemCode
                                  : ItemIconNumber(foundItem.IconNo) == ItemIconNumber(demo.Items()[item].IconNo);
    EXPECT_TRUE(answers) << "found item " << found;
  }
}

}  // namespace find_sort_copy_e2e
