// SPDX-License-Identifier: GPL-3.0-or-later
// What the main window shows, without a widget: the install, the unit and
// category on screen and their item table, its sort and filter, the last
// find, the names, the marks and notices of a reload, and the compared units.
// The window's actions change it, and the form draws it; the state dump, the
// batch actions and the tests read it without a display.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/ItemComparison.h"
#include "catalogue/ItemFind.h"
#include "catalogue/ItemTableModel.h"
#include "catalogue/ItemTableSort.h"
#include "catalogue/TranslatedNames.h"
#include "game/GameModel.h"
#include "report/Build.h"
#include "report/Chart.h"

// The grid shows the item table below one title row: a grid row is a table row plus this.
inline constexpr int TableTitleRows = 1;

struct TItemTableSort {
  int Column;
  bool Descending;
};

struct TLastFind {
  std::string Text;  // UTF-8, as typed
  TFindHit Hit;
};

class TMainView {
 public:
  // The install shown: its items, roster, special commands and pictures.
  // Null before start-up and after a failed one.
  const std::shared_ptr<const TGameModel>& Game() const { return game_; }
  // Start-up's model, or a newly read one in the shown one's place; the
  // previous model is handed back (null at start-up). The overlay's notice
  // follows the model, and a failed reload's notice ends.
  std::shared_ptr<const TGameModel> TakeGame(std::shared_ptr<const TGameModel> Game);
  // The model gone (the window's destruction).
  void DropGame() { game_.reset(); }

  // Names in a second language.
  const std::optional<std::string>& NamesFile() const { return namesFile_; }
  TNameDisplay NameDisplay() const { return nameDisplay_; }
  void SetNamesFile(std::optional<std::string> File) { namesFile_ = std::move(File); }
  void SetNameDisplay(TNameDisplay Shown) { nameDisplay_ = Shown; }
  // UTF-8: why the overlay is not used; empty when it is or none is asked for.
  const std::string& NamesNotice() const { return namesNotice_; }
  // Names as the window shows them now (code page 932). A unit's has one line.
  std::string ShownUnitName(int UnitIndex) const;
  std::string ShownItemName(int ItemIndex, bool OneLine = false) const;
  // A cell of an item table row as the window shows it (code page 932): the
  // Name column's name and the Misc table's command caption in the display's names.
  std::string ShownCellText(const TItemTableRow& Row, int Category, std::size_t Column) const;
  // The unit list of a class, as the window shows it.
  std::vector<std::string> UnitListNames(int UnitClass) const;

  // The item table on screen, row for row below the title row.
  const TItemTable& ItemTable() const { return table_; }
  // The unit and category's rows, sorted by tech level: the sort ends, and
  // the filter too when the category changes (it is about a category's columns).
  void ShowItems(int UnitIndex, int Category);
  // The shown unit and category's rows again, through the filter and sort that are on.
  void RebuildItemTable();
  // The table row (from 0) that holds the item; -1 when none does.
  int TableRowOfItem(int Item) const;
  // The item of a table row (from 0); NoItem for a row outside the table.
  int ItemOfTableRow(int TableRow) const;

  // none: the tech-level order of the unit's list.
  const std::optional<TItemTableSort>& Sort() const { return sort_; }
  // By a column: ascending, or descending when it is already sorted ascending
  // by it. False, and nothing changed, for a column outside the table.
  bool SortItems(int Column);

  // none: every row.
  const std::optional<TItemFilter>& Filter() const { return filter_; }
  // Only the rows whose cell in the filter's column holds a first number
  // within its bounds; none removes the filter. The sort stays.
  void SetFilter(std::optional<TItemFilter> Filter);
  // A column's title for a person (UTF-8), the icon column's too.
  std::string FilterColumnTitle(int Column) const;
  // What the table says in place of its rows when the filter lets none through (UTF-8).
  std::string NoRowWithinFilterText() const;

  // The next (or previous) item whose name matches the UTF-8 query, counted
  // from the table row the user is on (from 0); the same text again goes on
  // from its match. None when no name matches.
  std::optional<TFindHit> NextMatch(const std::string& Utf8Query, int HereTableRow, TFindDirection Direction) const;
  // The table row (from 0) that stands for a view position; -1 when none does.
  int TableRowOfView(const TViewPosition& View) const;
  // The find has got to its hit, on this table row (from 0): it is the last
  // find, and its row is marked.
  void LandFind(const std::string& Utf8Query, const TFindHit& Hit, int TableRow);
  const std::optional<TLastFind>& LastFind() const { return lastFind_; }
  // The grid row a find went to, highlighted until the next action; 0: none.
  int FoundRow() const { return foundRow_; }

  // Reloads that read well, and the notice while the last one failed (UTF-8; empty: none).
  int ReloadCount() const { return reloadCount_; }
  const std::string& ReloadError() const { return reloadError_; }
  void CountReload() { ++reloadCount_; }
  void FailReload(std::string Utf8Why) { reloadError_ = std::move(Utf8Why); }
  // After a reload: what it changed against the previous model, said in the
  // notice, and the changed cells of the shown table framed. False when nothing changed.
  bool MarkReloadChanges(const TGameModel& Previous);
  // The grid cells (column, row) whose text the last reload changed, framed
  // until the next action; by row, then column.
  const std::vector<std::pair<int, int>>& ReloadChangedCells() const { return changedCells_; }
  // Says the install check's notice of the shown install, unless it said the
  // same last time: true when it is to be said now.
  bool TellDamagedAssets();
  // UTF-8: the install check's first error in what the window draws, said
  // once, until the next action; empty: none.
  const std::string& AssetNotice() const { return assetNotice_; }
  // Ends what marks the last action left: the found row, the cells a reload
  // changed and the notices said once. What it returns says what is to be drawn again.
  struct TMarksCleared {
    bool Any = false;     // a mark ended: the grid again
    bool Notice = false;  // a notice ended: the notice strip again
  };
  TMarksCleared ClearActionMarks();
  // The notice over the table: a failed reload's; else, a line each, what the
  // last reload changed, the damaged asset's and the name overlay's. Empty: none.
  std::string NoticeText() const;

  // The comparison: these units (roster indexes, MinComparedUnits to
  // MaxComparedUnits) in the category, read from the shown install; none
  // before the first. Whether its window shows is the form's to say.
  void Compare(std::vector<int> Units, int Category);
  // Again, from the install shown now.
  void RefreshComparison();
  // A unit more (MaxComparedUnits at most), one fewer by its place among the
  // compared units (MinComparedUnits stay), or another category: false when
  // nothing changed.
  bool AddComparedUnit(int Unit);
  bool RemoveComparedUnit(int Position);
  bool SetComparedCategory(int Category);
  const std::vector<int>& ComparedUnits() const { return comparedUnits_; }
  int ComparedCategory() const { return comparedCategory_; }
  const TComparisonTable& Comparison() const { return comparison_; }

  // The build: the unit on screen and its picks; none before the first pick.
  // It stays while other categories are shown, and follows the unit on screen.
  const std::optional<TBuild>& Build() const { return build_; }
  // The item into the build of this unit (the one on screen), replacing its
  // category's pick; the refusal's reason (UTF-8), and nothing changed, otherwise.
  std::optional<std::string> AddToBuild(int Unit, std::size_t Item);
  // The item a --do build: names for this unit: a record index, or a query
  // as the find bar reads one (the item this unit can mount, when it names several).
  TReadResult<std::size_t> BuildItemNamed(int Unit, const std::string& Utf8Query) const;
  // A category's pick out: false when it had none. The whole build out.
  bool EmptyBuildSlot(int Category);
  void EmptyBuild();
  // Another unit on screen: the picks it can also mount stay, and the notice
  // names the dropped ones until the next action.
  void CarryBuildTo(int Unit);
  // UTF-8: what the last change of unit dropped from the build; empty: nothing.
  const std::string& BuildNotice() const { return buildNotice_; }
  // Says it again after the marks of an action were cleared (a reload clears them
  // after reading the install whose picks it names).
  void TellBuildNotice(std::string Utf8) { buildNotice_ = std::move(Utf8); }
  // The summary as the pane shows it, a line each (UTF-8): the sums, the
  // power's numbers beside the Energy Use, the highest tech level.
  std::vector<std::string> BuildSummaryLines() const;
  // The build as Ctrl+C in its pane copies it (UTF-8, \n line ends).
  std::string BuildText() const;

  // The chart window's chart, while it is open: the category on screen, its
  // items as points, the unit on screen's items marked and the build's picks.
  // It follows the unit and category; the fields stay where the category has
  // them, and each that it has not is that category's main one.
  // The fields by title or JSON name (XFIELD, YFIELD of --do chart:); the
  // refusal (UTF-8), and nothing changed, for one that is no numeric column
  // of the category on screen.
  std::optional<std::string> OpenChart(const std::string& XField, const std::string& YField);
  // Its main pair; with a column's field, that one against the main x (or,
  // for the main x itself, against the tech level).
  void OpenChart();
  void OpenChartOf(const TStatDescription& Field);
  void CloseChart() { chartFields_.reset(); }
  bool ChartOpen() const { return chartFields_.has_value() && game_ != nullptr && !table_.Titles.empty(); }
  // The chart as it stands now; none while it is closed.
  std::optional<TChart> Chart() const;

 private:
  void ShowNamesInTable();
  // The notice of picks that the build's unit cannot mount (any more).
  std::string DroppedPicksText(const std::vector<std::size_t>& Dropped) const;

  std::shared_ptr<const TGameModel> game_;
  std::optional<std::string> namesFile_;
  TNameDisplay nameDisplay_ = TNameDisplay::Game;
  std::string namesNotice_;
  TItemTable table_;
  std::optional<TItemTableSort> sort_;
  std::optional<TItemFilter> filter_;
  std::optional<TLastFind> lastFind_;
  int foundRow_ = 0;
  int reloadCount_ = 0;
  std::string reloadError_;
  std::string reloadChanges_;  // UTF-8, what the last reload changed, until the next action
  std::vector<std::pair<int, int>> changedCells_;
  std::string assetNotice_;
  std::string toldAssets_;  // the damaged-asset notice last said
  std::vector<int> comparedUnits_;
  int comparedCategory_ = 0;
  TComparisonTable comparison_;
  std::optional<TBuild> build_;
  std::string buildNotice_;  // UTF-8: the picks the last unit change dropped, until the next action
  // The chart's fields as asked, by title; none: the chart is closed.
  std::optional<std::pair<std::string, std::string>> chartFields_;
};

// A bound as it reads back, in the dialog and in the words: "3", "0.25", empty for none.
std::string BoundText(const std::optional<double>& Bound);
// The filter's bounds for a person: "3 to 10", "at least 3", "at most 0.5".
std::string ItemFilterText(const TItemFilter& Filter);
