// SPDX-License-Identifier: GPL-3.0-or-later
// The window's view on the demo install and its diff cases, without a display:
// selection, sort, filter, find from the row the user is on, names, the marks
// of a reload and the comparison.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/ItemFind.h"
#include "catalogue/ItemTableSort.h"
#include "catalogue/UnitClasses.h"
#include "game/GameLocation.h"
#include "support/DemoFixture.h"
#include "tools/demo/DemoNames.h"
#include "ui/view/MainView.h"

namespace {

std::shared_ptr<const TGameModel> Open(const std::string& Dir, const std::optional<std::string>& Names = std::nullopt) {
  TGameLocation location;
  location.Dir = Dir;
  TGameModel::TOpenResult opened = OpenInstall(location, TGameScope::Everything, Names);
  EXPECT_TRUE(opened) << (opened ? "" : opened.Error().Detail);
  return opened ? *opened : nullptr;
}

std::vector<int> Items(const TMainView& View) {
  std::vector<int> items;
  for (const TItemTableRow& row : View.ItemTable().Rows) items.push_back(row.Item);
  return items;
}

// The first unit with at least three weapons, and its view.
TMainView WeaponView() {
  TMainView view;
  view.TakeGame(Open(DemoInstallDir()));
  for (int unit = 0; unit < UnitCount; ++unit) {
    view.ShowItems(unit, CategoryWeapon);
    if (view.ItemTable().Rows.size() >= 3) return view;
  }
  ADD_FAILURE() << "no unit of the demo has three weapons";
  return view;
}

constexpr int TechColumn = 1;

}  // namespace

TEST(MainView, SelectionBuildsTheUnitsTableAndTheSortAndFilterFollowTheRules) {
  TMainView view = WeaponView();
  const TItemTable expected = view.Game()->ItemTable(view.ItemTable().Unit, CategoryWeapon);
  EXPECT_EQ(Items(view).size(), expected.Rows.size());
  EXPECT_FALSE(view.Sort());

  // Sort: ascending, then the other way round, on one column.
  ASSERT_TRUE(view.SortItems(ItemNameColumn));
  ASSERT_TRUE(view.Sort());
  EXPECT_FALSE(view.Sort()->Descending);
  const std::vector<int> ascending = Items(view);
  ASSERT_TRUE(view.SortItems(ItemNameColumn));
  EXPECT_TRUE(view.Sort()->Descending);
  EXPECT_EQ(Items(view), std::vector<int>(ascending.rbegin(), ascending.rend()));
  EXPECT_FALSE(view.SortItems(static_cast<int>(view.ItemTable().Titles.size()))) << "a column outside the table";

  // Filter on tech level: only rows within it, the sort staying; none: every row again.
  const TItemTableRow& first = view.ItemTable().Rows.front();
  const double tech = std::stod(first.Cells[TechColumn].Text);
  view.SetFilter(TItemFilter{TechColumn, tech, tech});
  ASSERT_TRUE(view.Filter());
  EXPECT_TRUE(view.Sort()) << "the sort stays under a filter";
  EXPECT_FALSE(view.ItemTable().Rows.empty());
  for (const TItemTableRow& row : view.ItemTable().Rows) EXPECT_EQ(std::stod(row.Cells[TechColumn].Text), tech);
  view.SetFilter(TItemFilter{TechColumn, 1e9, std::nullopt});
  EXPECT_TRUE(view.ItemTable().Rows.empty());
  EXPECT_NE(view.NoRowWithinFilterText().find("No item within the filter on"), std::string::npos);

  // Another unit in the category keeps the filter and ends the sort; another category ends both.
  const int unit = view.ItemTable().Unit;
  view.ShowItems(unit + 1 < UnitCount ? unit + 1 : 0, CategoryWeapon);
  EXPECT_TRUE(view.Filter());
  EXPECT_FALSE(view.Sort());
  view.ShowItems(unit, CategoryEngine);
  EXPECT_FALSE(view.Filter());
  EXPECT_EQ(view.ItemTable().Category, CategoryEngine);
}

TEST(MainView, FindStartsFromTheRowTheUserIsOnAndGoesOnWithTheSameText) {
  TMainView view = WeaponView();
  // An item by its index: it matches in every view that lists it.
  const int item = view.ItemOfTableRow(1);
  const std::string query = "#" + std::to_string(item);
  const std::optional<TFindHit> here = view.NextMatch(query, 1, TFindDirection::Next);
  ASSERT_TRUE(here);
  // A new text counts the row the user is on.
  EXPECT_EQ(view.TableRowOfView(here->Position), 1);
  EXPECT_EQ(here->Position.Unit, view.ItemTable().Unit);
  view.LandFind(query, *here, 1);
  EXPECT_EQ(view.FoundRow(), 1 + TableTitleRows);
  ASSERT_TRUE(view.LastFind());
  EXPECT_EQ(view.LastFind()->Text, query);
  // The same text again goes on past its match, either way round.
  const std::optional<TFindHit> next = view.NextMatch(query, 1, TFindDirection::Next);
  ASSERT_TRUE(next);
  EXPECT_EQ(next->Of, here->Of);
  EXPECT_EQ(next->Match, here->Match % here->Of + 1);
  const std::optional<TFindHit> back = view.NextMatch(query, 1, TFindDirection::Previous);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Match, (here->Match + here->Of - 2) % here->Of + 1);
  // Counted from another row, a new text starts past it.
  TMainView fresh = WeaponView();
  const std::optional<TFindHit> fromTop = fresh.NextMatch(query, 0, TFindDirection::Next);
  ASSERT_TRUE(fromTop);
  EXPECT_EQ(fromTop->Match, here->Match) << "row 0 comes before the item's row in the same view";
  EXPECT_FALSE(view.NextMatch("no item is called this", 0, TFindDirection::Next));
  // The next action ends the found row's mark.
  EXPECT_TRUE(view.ClearActionMarks().Any);
  EXPECT_EQ(view.FoundRow(), 0);
  EXPECT_FALSE(view.ClearActionMarks().Any) << "nothing left to end";
}

TEST(MainView, NamesShowTheOverlayAsTheDisplayAsks) {
  TMainView view;
  view.SetNamesFile(DemoInstallDir() + "/" + DemoNameOverlayFile);
  view.TakeGame(Open(DemoInstallDir(), view.NamesFile()));
  ASSERT_NE(view.Game()->Names(), nullptr);
  EXPECT_TRUE(view.NamesNotice().empty());
  const std::string gameName = view.Game()->Units()[0].Name;
  view.SetNameDisplay(TNameDisplay::Game);
  EXPECT_EQ(view.ShownUnitName(0), gameName);
  EXPECT_EQ(view.UnitListNames(0).front(), gameName);
  view.SetNameDisplay(TNameDisplay::Translation);
  const std::string translated = view.ShownUnitName(0);
  EXPECT_NE(translated, gameName);
  EXPECT_EQ(view.UnitListNames(0).front(), translated);
  // The Name column follows the display when the table is built again.
  view.ShowItems(0, CategoryWeapon);
  for (const TItemTableRow& row : view.ItemTable().Rows) {
    if (row.Item != NoItem) {
      EXPECT_EQ(row.Cells[ItemNameColumn].Text, view.ShownItemName(row.Item));
    }
  }

  // An overlay that cannot be read costs the translation, with the notice saying why.
  TMainView missing;
  missing.SetNamesFile(DemoInstallDir() + "/no-such-names.tsv");
  missing.TakeGame(Open(DemoInstallDir(), missing.NamesFile()));
  EXPECT_NE(missing.NamesNotice().find("Showing the game's names"), std::string::npos);
  EXPECT_NE(missing.NoticeText().find(missing.NamesNotice()), std::string::npos);
}

TEST(MainView, AReloadMarksTheChangedCellsAndSaysWhatChangedUntilTheNextAction) {
  TMainView view;
  view.TakeGame(Open(DemoInstallDir()));
  // The unit whose table the stats case changes most.
  int shown = -1;
  std::shared_ptr<const TGameModel> changed = Open(DemoDiffCaseDir("stats"));
  for (int unit = 0; unit < UnitCount && shown < 0; ++unit)
    for (int category = CategoryEngine; category <= CategoryMisc && shown < 0; ++category) {
      view.ShowItems(unit, category);
      TMainView probe;
      probe.TakeGame(view.Game());
      probe.ShowItems(unit, category);
      probe.TakeGame(changed);
      probe.RebuildItemTable();
      if (probe.MarkReloadChanges(*view.Game()) && !probe.ReloadChangedCells().empty()) shown = unit;
    }
  ASSERT_GE(shown, 0) << "the stats case changes no shown cell";

  const std::shared_ptr<const TGameModel> previous = view.TakeGame(changed);
  view.CountReload();
  view.RebuildItemTable();
  ASSERT_TRUE(view.MarkReloadChanges(*previous));
  EXPECT_EQ(view.ReloadCount(), 1);
  EXPECT_EQ(view.NoticeText().rfind("Reloaded: ", 0), 0u);
  ASSERT_FALSE(view.ReloadChangedCells().empty());
  for (const auto& [column, row] : view.ReloadChangedCells()) {
    EXPECT_GE(row, TableTitleRows);
    EXPECT_LT(row, static_cast<int>(view.ItemTable().Rows.size()) + TableTitleRows);
    EXPECT_LT(column, static_cast<int>(view.ItemTable().Titles.size()));
  }
  // The same install again changes nothing.
  EXPECT_FALSE(view.MarkReloadChanges(*view.Game()));
  // The next action ends the marks and the notice of what changed; a failed reload's notice stands until a good one.
  const TMainView::TMarksCleared cleared = view.ClearActionMarks();
  EXPECT_TRUE(cleared.Any);
  EXPECT_TRUE(cleared.Notice);
  EXPECT_TRUE(view.ReloadChangedCells().empty());
  EXPECT_TRUE(view.NoticeText().empty());
  view.FailReload("Showing the last good catalogue; the changed game files cannot be read: why");
  EXPECT_FALSE(view.ClearActionMarks().Notice);
  EXPECT_EQ(view.NoticeText(), view.ReloadError());
  view.TakeGame(changed);
  EXPECT_TRUE(view.ReloadError().empty());
}

TEST(MainView, TheComparisonKeepsTwoToFourUnitsAndFollowsTheInstall) {
  TMainView view;
  view.TakeGame(Open(DemoInstallDir()));
  view.Compare({0, 1}, CategoryWeapon);
  EXPECT_EQ(view.Comparison().Units, (std::vector<int>{0, 1}));
  EXPECT_EQ(view.Comparison().Category, CategoryWeapon);
  EXPECT_TRUE(view.AddComparedUnit(8));
  EXPECT_TRUE(view.AddComparedUnit(44));
  EXPECT_FALSE(view.AddComparedUnit(2)) << "four at most";
  EXPECT_FALSE(view.AddComparedUnit(UnitCount)) << "a unit outside the roster";
  EXPECT_EQ(view.Comparison().Units, (std::vector<int>{0, 1, 8, 44}));
  EXPECT_TRUE(view.RemoveComparedUnit(0));
  EXPECT_TRUE(view.RemoveComparedUnit(1));
  EXPECT_FALSE(view.RemoveComparedUnit(0)) << "two at least";
  EXPECT_EQ(view.ComparedUnits(), (std::vector<int>{1, 44}));
  EXPECT_TRUE(view.SetComparedCategory(CategoryEngine));
  EXPECT_FALSE(view.SetComparedCategory(0));
  EXPECT_EQ(view.Comparison().Category, CategoryEngine);
  // From another install, the same units and category read anew.
  view.TakeGame(Open(DemoDiffCaseDir("stats")));
  view.RefreshComparison();
  const TComparisonTable expected = view.Game()->Comparison({1, 44}, CategoryEngine);
  EXPECT_EQ(view.Comparison().Rows.size(), expected.Rows.size());
  EXPECT_EQ(view.Comparison().Units, expected.Units);
}

namespace {

std::vector<std::size_t> Marked(const TChart& Chart, bool Picked) {
  std::vector<std::size_t> items;
  for (const TChartPoint& point : Chart.Points)
    if (Picked ? point.Picked : point.Mounted) items.push_back(point.Item);
  return items;
}

std::vector<std::size_t> Sorted(std::vector<int> Items) {
  std::vector<std::size_t> sorted(Items.begin(), Items.end());
  std::sort(sorted.begin(), sorted.end());
  return sorted;
}

}  // namespace

TEST(MainView, TheChartIsOfTheUnitAndCategoryOnScreenWithTheBuildsPick) {
  TMainView view = WeaponView();
  const int unit = view.ItemTable().Unit;
  EXPECT_FALSE(view.Chart()) << "closed until opened";

  // Fields the category has no one number for are refused, and nothing opens.
  for (const auto& [x, y] : {std::pair{"Health", "Fire Power"}, std::pair{"Energy Use", "Name"},
                             std::pair{"Energy Use", "Target"}, std::pair{"Energy Use", "W/S/C"},
                             std::pair{"", "Fire Power"}}) {
    SCOPED_TRACE(std::string(x) + " / " + y);
    const std::optional<std::string> refusal = view.OpenChart(x, y);
    ASSERT_TRUE(refusal);
    EXPECT_NE(refusal->find("to chart in weapon"), std::string::npos) << *refusal;
    EXPECT_FALSE(view.Chart());
  }

  // A JSON name is a field as a title is; the points are the report's chart.
  ASSERT_EQ(view.OpenChart("energy_use", "Fire Power"), std::nullopt);
  ASSERT_TRUE(view.Chart());
  const TChart chart = *view.Chart();
  EXPECT_EQ(chart.Category, CategoryWeapon);
  EXPECT_EQ(chart.X->Title, "Energy Use");
  EXPECT_EQ(chart.Y->Title, "Fire Power");
  EXPECT_EQ(chart.Unit, unit);
  const TChart expected = MakeChart(*view.Game(), CategoryWeapon, *chart.X, *chart.Y, unit);
  ASSERT_EQ(chart.Points.size(), expected.Points.size());
  for (std::size_t k = 0; k < chart.Points.size(); ++k) {
    EXPECT_EQ(chart.Points[k].Item, expected.Points[k].Item);
    EXPECT_EQ(chart.Points[k].X, expected.Points[k].X);
    EXPECT_EQ(chart.Points[k].Y, expected.Points[k].Y);
  }
  // The unit's own items stand out: exactly the rows of its table.
  EXPECT_EQ(Marked(chart, false), Sorted(Items(view)));
  EXPECT_TRUE(Marked(chart, true).empty());

  // The build's pick is marked, and a chart of another unit marks that unit's items.
  const int pick = Items(view).front();
  ASSERT_EQ(view.AddToBuild(unit, static_cast<std::size_t>(pick)), std::nullopt);
  EXPECT_EQ(Marked(*view.Chart(), true), (std::vector<std::size_t>{static_cast<std::size_t>(pick)}));
  int other = 0;
  while (other == unit || view.Game()->ItemTable(other, CategoryWeapon).Rows.size() < 2) ++other;
  view.ShowItems(other, CategoryWeapon);
  EXPECT_EQ(view.Chart()->Unit, other);
  EXPECT_EQ(Marked(*view.Chart(), false), Sorted(Items(view)));
  EXPECT_EQ(view.Chart()->X->Title, "Energy Use");

  // Another category keeps the field it has, and takes its main one for the other.
  view.ShowItems(other, CategoryArmor);
  EXPECT_EQ(view.Chart()->Category, CategoryArmor);
  EXPECT_EQ(view.Chart()->X->Title, "Energy Use");
  EXPECT_EQ(view.Chart()->Y->Title, "Health");
  // A column's chart: that field against the main x, the main x against the tech level.
  view.OpenChartOf(*StatTitled(CategoryArmor, "Tech Lv"));
  EXPECT_EQ(view.Chart()->X->Title, "Energy Use");
  EXPECT_EQ(view.Chart()->Y->Title, "Tech Lv");
  view.OpenChartOf(*StatTitled(CategoryArmor, "Energy Use"));
  EXPECT_EQ(view.Chart()->X->Title, "Tech Lv");
  EXPECT_EQ(view.Chart()->Y->Title, "Energy Use");
  EXPECT_FALSE(view.Chart()->Steps.empty()) << "against the tech level, the best at each level";

  view.CloseChart();
  EXPECT_FALSE(view.Chart());
}
