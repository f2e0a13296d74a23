// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/view/MainView.h"

#include <algorithm>
#include <charconv>

#include "catalogue/NameMatch.h"
#include "catalogue/UnitClasses.h"
#include "game/CatalogueDiff.h"
#include "platform/win/CodePage932.h"
#include "ui/view/AssetNotice.h"

namespace {

constexpr std::size_t NamedItems = 3;  // in the notice of what a reload changed, before "and N more"

// "A, B, C and 2 more".
std::string NameList(const std::vector<std::string>& names) {
  std::string list;
  for (std::size_t i = 0; i < names.size() && i < NamedItems; ++i) list += (i == 0 ? "" : ", ") + names[i];
  if (names.size() > NamedItems) list += " and " + std::to_string(names.size() - NamedItems) + " more";
  return list;
}

// A bound as it reads back: "3", "0.25", empty for none.
std::string BoundText(const std::optional<double>& bound) {
  if (!bound) return {};
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, *bound);
  return std::string(text, result.ptr);
}

}  // namespace

std::string ItemFilterText(const TItemFilter& filter) {
  if (filter.Min && filter.Max) return BoundText(filter.Min) + " to " + BoundText(filter.Max);
  if (filter.Min) return "at least " + BoundText(filter.Min);
  if (filter.Max) return "at most " + BoundText(filter.Max);
  return "any number";
}

std::shared_ptr<const TGameModel> TMainView::TakeGame(std::shared_ptr<const TGameModel> game) {
  std::shared_ptr<const TGameModel> previous = std::move(game_);
  game_ = std::move(game);
  reloadError_.clear();
  // A malformed overlay costs the translation, never the window.
  namesNotice_ = NamesNoticeOf(*game_);
  return previous;
}

std::string TMainView::ShownUnitName(int unitIndex) const {
  const TTranslatedNames* names = game_->Names();
  // A list entry has one line: "both" puts the two names side by side.
  return ShownName(game_->Units()[static_cast<std::size_t>(unitIndex)].Name,
                   names != nullptr ? names->Unit(unitIndex) : nullptr, nameDisplay_, true);
}

std::string TMainView::ShownItemName(int itemIndex, bool oneLine) const {
  const TTranslatedNames* names = game_->Names();
  const auto index = static_cast<std::size_t>(itemIndex);
  return ShownName(game_->Items()[index].Name, names != nullptr ? names->Item(index) : nullptr, nameDisplay_, oneLine);
}

namespace {

// Where the Misc table shows a command's caption: its "Icon" column.
std::size_t CaptionColumn() {
  const std::vector<std::string>& titles = ItemTableTitles(CategoryMisc);
  return static_cast<std::size_t>(std::find(titles.begin(), titles.end(), "Icon") - titles.begin());
}

}  // namespace

std::string TMainView::ShownCellText(const TItemTableRow& row, int category, std::size_t column) const {
  const std::string& text = row.Cells[column].Text;
  const TTranslatedNames* names = game_->Names();
  if (names == nullptr || nameDisplay_ == TNameDisplay::Game || row.Item == NoItem) return text;
  if (column == static_cast<std::size_t>(ItemNameColumn)) return ShownItemName(row.Item);
  if (category == CategoryMisc && column == CaptionColumn())
    return ShownCaption(text, *names, game_->Items()[static_cast<std::size_t>(row.Item)].CommandNo, nameDisplay_);
  return text;
}

std::vector<std::string> TMainView::UnitListNames(int unitClass) const {
  std::vector<std::string> list;
  const TArrayUnitInfo& units = game_->Units();
  const auto at = static_cast<std::size_t>(unitClass);
  for (int i = UnitClassStart[at]; i < UnitClassStart[at + 1]; ++i)
    list.push_back(game_->Names() != nullptr ? ShownUnitName(i) : units[static_cast<std::size_t>(i)].Name);
  return list;
}

void TMainView::ShowNamesInTable() {
  if (game_->Names() == nullptr || nameDisplay_ == TNameDisplay::Game) return;
  for (TItemTableRow& row : table_.Rows)
    for (std::size_t col = 0; col < row.Cells.size(); ++col) row.Cells[col].Text = ShownCellText(row, table_.Category, col);
}

void TMainView::ShowItems(int unitIndex, int category) {
  sort_.reset();
  if (category != table_.Category) filter_.reset();
  table_ = game_->ItemTable(unitIndex, category);
  if (table_.Titles.empty()) return;
  ShowNamesInTable();
  if (filter_) FilterItemTable(table_, *filter_);
}

void TMainView::RebuildItemTable() {
  table_ = game_->ItemTable(table_.Unit, table_.Category);
  if (table_.Titles.empty()) return;
  ShowNamesInTable();
  if (filter_) FilterItemTable(table_, *filter_);
  if (sort_) SortItemTable(table_, sort_->Column, sort_->Descending);
}

int TMainView::TableRowOfItem(int item) const {
  if (item == NoItem) return -1;
  const auto found = std::find_if(table_.Rows.begin(), table_.Rows.end(),
                                  [&](const TItemTableRow& row) { return row.Item == item; });
  return found == table_.Rows.end() ? -1 : static_cast<int>(found - table_.Rows.begin());
}

int TMainView::ItemOfTableRow(int tableRow) const {
  if (tableRow < 0 || tableRow >= static_cast<int>(table_.Rows.size())) return NoItem;
  return table_.Rows[static_cast<std::size_t>(tableRow)].Item;
}

bool TMainView::SortItems(int column) {
  if (column < 0 || column >= static_cast<int>(table_.Titles.size())) return false;
  const bool descending = sort_ && sort_->Column == column && !sort_->Descending;
  SortItemTable(table_, column, descending);
  sort_ = TItemTableSort{column, descending};
  return true;
}

void TMainView::SetFilter(std::optional<TItemFilter> filter) {
  filter_ = filter;
  RebuildItemTable();
}

std::string TMainView::FilterColumnTitle(int column) const {
  const std::string title = column >= 0 && column < static_cast<int>(table_.Titles.size())
                                ? Cp932ToUtf8(table_.Titles[static_cast<std::size_t>(column)])
                                : std::string();
  // The icon column has no title; what it filters by is the icon's number.
  return title.empty() ? "Icon number" : title;
}

std::string TMainView::NoRowWithinFilterText() const {
  return filter_ ? "No item within the filter on " + FilterColumnTitle(filter_->Column) : std::string();
}

std::optional<TFindHit> TMainView::NextMatch(const std::string& utf8Query, int hereTableRow,
                                             TFindDirection direction) const {
  // The same text again goes on from its match; a new one starts on the row the user is on.
  const bool sameText = lastFind_ && FoldForMatch(lastFind_->Text) == FoldForMatch(utf8Query);
  const TViewPosition here = TableRowPosition(game_->Units(), table_, hereTableRow);
  return StepToMatch(FindItemViews(game_->Items(), game_->Units(), utf8Query, game_->Names()), here, direction,
                     !sameText);
}

int TMainView::TableRowOfView(const TViewPosition& view) const {
  for (int row = 0; row < static_cast<int>(table_.Rows.size()); ++row)
    if (TableRowPosition(game_->Units(), table_, row) == view) return row;
  return -1;
}

void TMainView::LandFind(const std::string& utf8Query, const TFindHit& hit, int tableRow) {
  lastFind_ = TLastFind{utf8Query, hit};
  foundRow_ = tableRow + TableTitleRows;
}

bool TMainView::MarkReloadChanges(const TGameModel& previous) {
  const TCatalogueDiff diff = DiffCatalogues(previous, *game_);
  if (diff.Equal()) return false;
  // The items by the names the table shows them by (a removed one by its old name).
  std::vector<std::string> changed, added, removed;
  for (const TItemChange& change : diff.Changed)
    if (change.Edited()) changed.push_back(Cp932ToUtf8(ShownItemName(static_cast<int>(change.New), true)));
  for (const std::size_t index : diff.Added) added.push_back(Cp932ToUtf8(ShownItemName(static_cast<int>(index), true)));
  const TTranslatedNames* previousNames = previous.Names();
  for (const std::size_t index : diff.Removed)
    removed.push_back(Cp932ToUtf8(ShownName(previous.Items()[index].Name,
                                            previousNames != nullptr ? previousNames->Item(index) : nullptr,
                                            nameDisplay_, true)));
  std::string named;
  for (const auto& [what, names] :
       {std::pair{"changed", &changed}, std::pair{"added", &added}, std::pair{"removed", &removed}})
    if (!names->empty()) named += std::string(named.empty() ? "" : "; ") + what + ": " + NameList(*names);
  if (!named.empty()) named[0] = static_cast<char>(named[0] - 'a' + 'A');
  reloadChanges_ = "Reloaded: " + DiffSummary(diff) + (named.empty() ? "" : ". " + named);
  for (std::size_t r = 0; r < table_.Rows.size(); ++r)
    for (const int column : ChangedRowColumns(previous, *game_, diff, table_.Rows[r], table_.Category))
      changedCells_.emplace_back(column, static_cast<int>(r) + TableTitleRows);
  return true;
}

bool TMainView::TellDamagedAssets() {
  const std::string notice = DrawnAssetNotice(*game_);
  if (notice == toldAssets_) return false;
  toldAssets_ = notice;
  assetNotice_ = notice;
  return true;
}

TMainView::TMarksCleared TMainView::ClearActionMarks() {
  if (foundRow_ == 0 && changedCells_.empty() && reloadChanges_.empty() && assetNotice_.empty()) return {};
  foundRow_ = 0;
  changedCells_.clear();
  // The notices of what a reload changed and of a damaged asset go with the
  // next action, having been said; a failed reload's and the overlay's stay.
  const bool notice = !reloadChanges_.empty() || !assetNotice_.empty();
  reloadChanges_.clear();
  assetNotice_.clear();
  return {true, notice};
}

std::string TMainView::NoticeText() const {
  std::string text = reloadError_;
  if (text.empty())
    for (const std::string* line : {&reloadChanges_, &assetNotice_, &namesNotice_})
      if (!line->empty()) text += (text.empty() ? "" : "\n") + *line;
  return text;
}

void TMainView::Compare(std::vector<int> units, int category) {
  comparedUnits_ = std::move(units);
  comparedCategory_ = category;
  RefreshComparison();
}

void TMainView::RefreshComparison() { comparison_ = game_->Comparison(comparedUnits_, comparedCategory_); }

bool TMainView::AddComparedUnit(int unit) {
  if (static_cast<int>(comparedUnits_.size()) >= MaxComparedUnits || unit < 0 || unit >= UnitCount) return false;
  comparedUnits_.push_back(unit);
  RefreshComparison();
  return true;
}

bool TMainView::RemoveComparedUnit(int position) {
  if (static_cast<int>(comparedUnits_.size()) <= MinComparedUnits || position < 0 ||
      position >= static_cast<int>(comparedUnits_.size()))
    return false;
  comparedUnits_.erase(comparedUnits_.begin() + position);
  RefreshComparison();
  return true;
}

bool TMainView::SetComparedCategory(int category) {
  if (category < CategoryEngine || category > CategoryMisc) return false;
  comparedCategory_ = category;
  RefreshComparison();
  return true;
}
