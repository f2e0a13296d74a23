// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/view/MainView.h"

#include <algorithm>
#include <charconv>

#include "catalogue/NameMatch.h"
#include "catalogue/UnitClasses.h"
#include "game/CatalogueDiff.h"
#include "report/ItemFields.h"
#include "platform/win/CodePage932.h"
#include "ui/view/AssetNotice.h"

namespace {

constexpr std::size_t NamedItems = 3;  // in the notice of what a reload changed, before "and N more"

// "A, B, C and 2 more".
std::string NameList(const std::vector<std::string>& Names) {
  // Up to three names are listed in full with no tail; an empty list gives an empty string.
  std::string list;
  for (std::size_t i = 0; i < Names.size() && i < NamedItems; ++i) list += (i == 0 ? "" : ", ") + Names[i];
  if (Names.size() > NamedItems) list += " and " + std::to_string(Names.size() - NamedItems) + " more";
  return list;
}

}  // namespace

// Writes the shortest digits that read back to the same double, with a point whatever the locale.
// The longest, such as -2.2250738585072014e-308, takes 24 characters, so 32 are enough and the
// error code goes unread. std::to_chars writes no terminating null, hence the end pointer.
std::string BoundText(const std::optional<double>& Bound) {
  if (!Bound) return {};
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, *Bound);
  return std::string(text, result.ptr);
}

std::string ItemFilterText(const TItemFilter& Filter) {
  if (Filter.Min && Filter.Max) return BoundText(Filter.Min) + " to " + BoundText(Filter.Max);
  if (Filter.Min) return "at least " + BoundText(Filter.Min);
  if (Filter.Max) return "at most " + BoundText(Filter.Max);
  return "any number";
}

// Game must not be null, as it is read at once. The item table and the comparison keep what the
// previous model gave them until RebuildItemTable or ShowItems, and RefreshComparison, are called.
std::shared_ptr<const TGameModel> TMainView::TakeGame(std::shared_ptr<const TGameModel> Game) {
  // Held until the return, so that the caller can still pass the old model to MarkReloadChanges.
  std::shared_ptr<const TGameModel> previous = std::move(game_);
  game_ = std::move(Game);
  reloadError_.clear();
  // A malformed overlay costs the translation, never the window.
  namesNotice_ = NamesNoticeOf(*game_);
  // A newly read install keeps the picks it still has for the unit, and
  // names those it has no more.
  if (build_) {
    TRebasedBuild rebased = RebaseBuild(*game_, *build_, build_->Unit);
    build_ = std::move(rebased.Build);
    // Comes after build_ is replaced, because the text names the unit of the build that was kept.
    // When nothing is dropped, an earlier notice stays.
    if (!rebased.Dropped.empty()) buildNotice_ = DroppedPicksText(rebased.Dropped);
  }
  return previous;
}

std::string TMainView::ShownUnitName(int UnitIndex) const {
  const TTranslatedNames* names = game_->Names();
  // A list entry has one line: "both" puts the two names side by side.
  return ShownName(game_->Units()[static_cast<std::size_t>(UnitIndex)].Name,
                   names != nullptr ? names->Unit(UnitIndex) : nullptr, nameDisplay_, true);
}

std::string TMainView::ShownItemName(int ItemIndex, bool OneLine) const {
  const TTranslatedNames* names = game_->Names();
  const auto index = static_cast<std::size_t>(ItemIndex);
  return ShownName(game_->Items()[index].Name, names != nullptr ? names->Item(index) : nullptr, nameDisplay_, OneLine);
}

namespace {

// Where the Misc table shows a command's caption: its "Icon" column.
std::size_t CaptionColumn() {
  const std::vector<std::string>& titles = ItemTableTitles(CategoryMisc);
  // Without an "Icon" title this is the number of titles, one past the last column, so no column
  // is taken for the caption.
  return static_cast<std::size_t>(std::find(titles.begin(), titles.end(), "Icon") - titles.begin());
}

}  // namespace

std::string TMainView::ShownCellText(const TItemTableRow& Row, int Category, std::size_t Column) const {
  const std::string& text = Row.Cells[Column].Text;
  const TTranslatedNames* names = game_->Names();
  // A row without an item must leave here: NoItem is no index into the item list that the lines
  // below read.
  if (names == nullptr || nameDisplay_ == TNameDisplay::Game || Row.Item == NoItem) return text;
  if (Column == static_cast<std::size_t>(ItemNameColumn)) return ShownItemName(Row.Item);
  if (Category == CategoryMisc && Column == CaptionColumn())
    return ShownCaption(text, *names, game_->Items()[static_cast<std::size_t>(Row.Item)].CommandNo, nameDisplay_);
  return text;
}

std::vector<std::string> TMainView::UnitListNames(int UnitClass) const {
  std::vector<std::string> list;
  const TArrayUnitInfo& units = game_->Units();
  const auto at = static_cast<std::size_t>(UnitClass);
  // A class ends where the next one starts, so UnitClassStart needs one entry more than there are
  // classes.
  for (int i = UnitClassStart[at]; i < UnitClassStart[at + 1]; ++i)
    list.push_back(game_->Names() != nullptr ? ShownUnitName(i) : units[static_cast<std::size_t>(i)].Name);
  return list;
}

// Rewrites the cells in place, so it belongs straight after a fresh ItemTable: a second pass would
// hand ShownCaption a caption that has already been changed. Without an overlay, or in the game's
// own names, the cells stay as the model gave them.
void TMainView::ShowNamesInTable() {
  if (game_->Names() == nullptr || nameDisplay_ == TNameDisplay::Game) return;
  for (TItemTableRow& row : table_.Rows)
    for (std::size_t col = 0; col < row.Cells.size(); ++col) row.Cells[col].Text = ShownCellText(row, table_.Category, col);
}

void TMainView::ShowItems(int UnitIndex, int Category) {
  // The build follows the unit even when the table below turns out to have no titles and the
  // function returns early.
  CarryBuildTo(UnitIndex);
  sort_.reset();
  // Has to be compared before table_ is replaced on the next line; afterwards the categories would
  // be equal and a filter on the old category's columns would stay.
  if (Category != table_.Category) filter_.reset();
  table_ = game_->ItemTable(UnitIndex, Category);
  if (table_.Titles.empty()) return;
  ShowNamesInTable();
  if (filter_) FilterItemTable(table_, *filter_);
}

// Starts again from the model, since filtering and sorting change table_ itself. Names go in
// first, so that the filter and the sort work on the cells as shown.
void TMainView::RebuildItemTable() {
  table_ = game_->ItemTable(table_.Unit, table_.Category);
  if (table_.Titles.empty()) return;
  ShowNamesInTable();
  if (filter_) FilterItemTable(table_, *filter_);
  // Sorts directly with the stored direction. SortItems would take the same column as a second
  // request and turn ascending into descending.
  if (sort_) SortItemTable(table_, sort_->Column, sort_->Descending);
}

int TMainView::TableRowOfItem(int Item) const {
  // Without this, NoItem would match the first row that holds no item.
  if (Item == NoItem) return -1;
  const auto found = std::find_if(table_.Rows.begin(), table_.Rows.end(),
                                  [&](const TItemTableRow& Row) { return Row.Item == Item; });
  return found == table_.Rows.end() ? -1 : static_cast<int>(found - table_.Rows.begin());
}

int TMainView::ItemOfTableRow(int TableRow) const {
  if (TableRow < 0 || TableRow >= static_cast<int>(table_.Rows.size())) return NoItem;
  return table_.Rows[static_cast<std::size_t>(TableRow)].Item;
}

bool TMainView::SortItems(int Column) {
  if (Column < 0 || Column >= static_cast<int>(table_.Titles.size())) return false;
  // Asking for the same column again and again gives ascending, descending, ascending; another
  // column starts ascending.
  const bool descending = sort_ && sort_->Column == Column && !sort_->Descending;
  SortItemTable(table_, Column, descending);
  sort_ = TItemTableSort{Column, descending};
  return true;
}

void TMainView::SetFilter(std::optional<TItemFilter> Filter) {
  filter_ = Filter;
  // The rows are read anew instead of filtering those on screen, because a wider filter, or none,
  // must bring back rows the last one took out.
  RebuildItemTable();
}

std::string TMainView::FilterColumnTitle(int Column) const {
  const std::string title = Column >= 0 && Column < static_cast<int>(table_.Titles.size())
                                ? Cp932ToUtf8(table_.Titles[static_cast<std::size_t>(Column)])
                                : std::string();
  // The icon column has no title; what it filters by is the icon's number.
  return title.empty() ? "Icon number" : title;
}

std::string TMainView::NoRowWithinFilterText() const {
  return filter_ ? "No item within the filter on " + FilterColumnTitle(filter_->Column) : std::string();
}

std::optional<TFindHit> TMainView::NextMatch(const std::string& Utf8Query, int HereTableRow,
                                             TFindDirection Direction) const {
  // The same text again goes on from its match; a new one starts on the row the user is on.
  const bool sameText = lastFind_ && FoldForMatch(lastFind_->Text) == FoldForMatch(Utf8Query);
  // The step counts from the given row, not from the stored hit, so if the user has moved since
  // the last find, the same text goes on from the new row.
  const TViewPosition here = TableRowPosition(game_->Units(), table_, HereTableRow);
  return StepToMatch(FindItemViews(game_->Items(), game_->Units(), Utf8Query, game_->Names()), here, Direction,
                     !sameText);
}

int TMainView::TableRowOfView(const TViewPosition& View) const {
  for (int row = 0; row < static_cast<int>(table_.Rows.size()); ++row)
    if (TableRowPosition(game_->Units(), table_, row) == View) return row;
  return -1;
}

void TMainView::LandFind(const std::string& Utf8Query, const TFindHit& Hit, int TableRow) {
  lastFind_ = TLastFind{Utf8Query, Hit};
  // Table row 0 is stored as grid row 1, which leaves 0 free to mean that no row is marked.
  foundRow_ = TableRow + TableTitleRows;
}

// Call it once TakeGame has put the new model in and the table has been rebuilt from it, because
// the rows are matched against the new catalogue. The cells are added to those already marked, so
// ClearActionMarks comes before, not after.
bool TMainView::MarkReloadChanges(const TGameModel& Previous) {
  const TCatalogueDiff diff = DiffCatalogues(Previous, *game_);
  if (diff.Equal()) return false;
  // The items by the names the table shows them by (a removed one by its old name).
  std::vector<std::string> changed, added, removed;
  // Only the entries that count as edited are named; the others in the list are passed over.
  for (const TItemChange& change : diff.Changed)
    if (change.Edited()) changed.push_back(Cp932ToUtf8(ShownItemName(static_cast<int>(change.New), true)));
  for (const std::size_t index : diff.Added) added.push_back(Cp932ToUtf8(ShownItemName(static_cast<int>(index), true)));
  const TTranslatedNames* previousNames = Previous.Names();
  // These indexes belong to the previous model, so both the name and its translation are looked up
  // there; in the new model they could point at another item or past the end.
  for (const std::size_t index : diff.Removed)
    removed.push_back(Cp932ToUtf8(ShownName(Previous.Items()[index].Name,
                                            previousNames != nullptr ? previousNames->Item(index) : nullptr,
                                            nameDisplay_, true)));
  std::string named;
  for (const auto& [what, names] :
       {std::pair{"changed", &changed}, std::pair{"added", &added}, std::pair{"removed", &removed}})
    if (!names->empty()) named += std::string(named.empty() ? "" : "; ") + what + ": " + NameList(*names);
  // The text starts with one of the three lowercase ASCII words above, so plain arithmetic makes
  // the capital: 'c' becomes 'C'.
  if (!named.empty()) named[0] = static_cast<char>(named[0] - 'a' + 'A');
  reloadChanges_ = "Reloaded: " + DiffSummary(diff) + (named.empty() ? "" : ". " + named);
  for (std::size_t r = 0; r < table_.Rows.size(); ++r)
    for (const int column : ChangedRowColumns(Previous, *game_, diff, table_.Rows[r], table_.Category))
      changedCells_.emplace_back(column, static_cast<int>(r) + TableTitleRows);
  return true;
}

bool TMainView::TellDamagedAssets() {
  const std::string notice = DrawnAssetNotice(*game_);
  // toldAssets_ outlives ClearActionMarks, so the same damage is not told again at each reload. A
  // repaired install gives an empty notice, which differs from the last one: that clears the strip
  // and lets the same damage be told if it comes back.
  if (notice == toldAssets_) return false;
  toldAssets_ = notice;
  assetNotice_ = notice;
  return true;
}

TMainView::TMarksCleared TMainView::ClearActionMarks() {
  if (foundRow_ == 0 && changedCells_.empty() && reloadChanges_.empty() && assetNotice_.empty() && buildNotice_.empty())
    return {};
  foundRow_ = 0;
  changedCells_.clear();
  // The notices of what a reload changed and of a damaged asset go with the
  // next action, having been said; a failed reload's and the overlay's stay.
  const bool notice = !reloadChanges_.empty() || !assetNotice_.empty() || !buildNotice_.empty();
  reloadChanges_.clear();
  assetNotice_.clear();
  buildNotice_.clear();
  return {true, notice};
}

std::string TMainView::NoticeText() const {
  std::string text = reloadError_;
  // A failed reload hides the other notices without dropping them; they show again once TakeGame
  // has cleared the error.
  if (text.empty())
    for (const std::string* line : {&reloadChanges_, &buildNotice_, &assetNotice_, &namesNotice_})
      if (!line->empty()) text += (text.empty() ? "" : "\n") + *line;
  return text;
}

// Takes the units as given, without the range and count checks that AddComparedUnit and
// RemoveComparedUnit make, so the caller must keep to the limits.
void TMainView::Compare(std::vector<int> Units, int Category) {
  comparedUnits_ = std::move(Units);
  comparedCategory_ = Category;
  RefreshComparison();
}

void TMainView::RefreshComparison() { comparison_ = game_->Comparison(comparedUnits_, comparedCategory_); }

bool TMainView::AddComparedUnit(int Unit) {
  if (static_cast<int>(comparedUnits_.size()) >= MaxComparedUnits || Unit < 0 || Unit >= UnitCount) return false;
  // A unit already compared is not refused, so one may stand there twice; this is why
  // RemoveComparedUnit goes by position and not by unit.
  comparedUnits_.push_back(Unit);
  RefreshComparison();
  return true;
}

bool TMainView::RemoveComparedUnit(int Position) {
  if (static_cast<int>(comparedUnits_.size()) <= MinComparedUnits || Position < 0 ||
      Position >= static_cast<int>(comparedUnits_.size()))
    return false;
  comparedUnits_.erase(comparedUnits_.begin() + Position);
  RefreshComparison();
  return true;
}

bool TMainView::SetComparedCategory(int Category) {
  if (Category < CategoryEngine || Category > CategoryMisc) return false;
  comparedCategory_ = Category;
  RefreshComparison();
  return true;
}

std::optional<std::string> TMainView::AddToBuild(int Unit, std::size_t Item) {
  TBuild build;
  build.Unit = Unit;
  // A build of another unit is not carried over here: the pick then starts an empty build, which
  // replaces the old one. CarryBuildTo is what keeps picks across units.
  if (build_ && build_->Unit == Unit) build = *build_;
  // The pick is made on a copy, so a refusal leaves build_ as it was.
  TReadResult<TBuild> picked = WithPick(*game_, build, Item);
  if (!picked) return picked.Error().Detail;
  build_ = std::move(*picked);
  return std::nullopt;
}

TReadResult<std::size_t> TMainView::BuildItemNamed(int Unit, const std::string& Utf8Query) const {
  // Text of digits alone is taken as a record index, so "120" means record 120 and never a name
  // spelled "120".
  if (!Utf8Query.empty() && Utf8Query.find_first_not_of("0123456789") == std::string::npos) {
    std::size_t index = 0;
    const auto read = std::from_chars(Utf8Query.data(), Utf8Query.data() + Utf8Query.size(), index);
    // An index beyond the file is refused by the pick itself, with its reason.
    return read.ec == std::errc() ? index : game_->Items().size();
  }
  // The query as zarntool build reads a pick, for this one unit.
  TReadResult<TBuild> read = ReadBuild(*game_, std::to_string(Unit), {Utf8Query});
  if (!read) return ReadFailed(read.Error().Kind, read.Error().Detail);
  for (const std::optional<std::size_t>& pick : read->Picks)
    if (pick) return *pick;
  return ReadFailed(TErrorKind::NoMatch, "no item matches \"" + Utf8Query + "\"");
}

bool TMainView::EmptyBuildSlot(int Category) {
  if (!build_ || Category < 1 || Category > CategoryCount) return false;
  // Categories count from 1 and slots from 0, so category 1 is Picks[0]. Taking out the last pick
  // leaves a build with empty slots; only EmptyBuild removes the build itself.
  std::optional<std::size_t>& pick = build_->Picks[static_cast<std::size_t>(Category - 1)];
  if (!pick) return false;
  pick.reset();
  return true;
}

void TMainView::EmptyBuild() { build_.reset(); }

void TMainView::CarryBuildTo(int Unit) {
  if (!build_ || build_->Unit == Unit) return;
  TRebasedBuild rebased = RebaseBuild(*game_, *build_, Unit);
  build_ = std::move(rebased.Build);
  if (!rebased.Dropped.empty()) buildNotice_ = DroppedPicksText(rebased.Dropped);
}

// Needs build_ set, and already rebased, since the sentence names its unit.
std::string TMainView::DroppedPicksText(const std::vector<std::size_t>& Dropped) const {
  // Every dropped pick by name (seven at most): none goes without a word.
  std::string names;
  // After a reload a pick may stand beyond the shorter item file: its number then.
  for (const std::size_t item : Dropped)
    names += (names.empty() ? "" : ", ") + (item < game_->Items().size()
                                                ? Cp932ToUtf8(ShownItemName(static_cast<int>(item), true))
                                                : "#" + std::to_string(item));
  return "The build kept what " + Cp932ToUtf8(ShownUnitName(build_->Unit)) + " can mount; dropped: " + names;
}

std::vector<std::string> TMainView::BuildSummaryLines() const {
  if (!build_) return {};
  const TBuildSummary summary = SummariseBuild(*game_, *build_);
  std::vector<std::string> lines;
  // The Energy Use total opens the power's line, which stands last but one.
  for (const TBuildSum& sum : summary.Sums)
    if (sum.Title != "Energy Use") lines.push_back(sum.Title + " " + std::to_string(sum.Value));
  lines.push_back(EnergyLine(summary));
  if (summary.TechLevel) lines.push_back("Highest Tech Lv " + std::to_string(*summary.TechLevel));
  return lines;
}

std::string TMainView::BuildText() const {
  if (!build_) return {};
  std::string text = "Build: " + Cp932ToUtf8(ShownUnitName(build_->Unit)) + "\n";
  // Each category gets a line, with "-" for an empty slot, and a tab parts the category from its
  // item.
  for (int category = 1; category <= CategoryCount; ++category) {
    const std::optional<std::size_t>& pick = build_->Picks[static_cast<std::size_t>(category - 1)];
    text += std::string(CategoryName(category)) + "\t" +
            (pick ? Cp932ToUtf8(ShownItemName(static_cast<int>(*pick), true)) : std::string("-")) + "\n";
  }
  for (const std::string& line : BuildSummaryLines()) text += line + "\n";
  return text;
}

std::optional<std::string> TMainView::OpenChart(const std::string& XField, const std::string& YField) {
  const int category = table_.Category;
  const TReadResult<const TStatDescription*> x = ChartField(category, XField);
  if (!x) return x.Error().Detail;
  const TReadResult<const TStatDescription*> y = ChartField(category, YField);
  if (!y) return y.Error().Detail;
  // Written only after both fields were found, so a refusal keeps the open chart. Titles are
  // stored, not pointers, because Chart looks them up again in whichever category is then on
  // screen.
  chartFields_ = std::pair{std::string((*x)->Title), std::string((*y)->Title)};
  return std::nullopt;
}

void TMainView::OpenChart() {
  const auto [x, y] = DefaultChartFields(table_.Category);
  if (x == nullptr || y == nullptr) return;
  chartFields_ = std::pair{std::string(x->Title), std::string(y->Title)};
}

void TMainView::OpenChartOf(const TStatDescription& Field) {
  const auto [x, y] = DefaultChartFields(table_.Category);
  if (x == nullptr) return;
  // Compares addresses, so Field must be the very description the chart functions hand out; a copy
  // of the main x would be charted against itself.
  if (x != &Field) {
    chartFields_ = std::pair{std::string(x->Title), std::string(Field.Title)};
    return;
  }
  // The main x against itself says nothing: what each tech level buys of it.
  const TReadResult<const TStatDescription*> level = ChartField(table_.Category, "tech_level");
  if (level) chartFields_ = std::pair{std::string((*level)->Title), std::string(Field.Title)};
}

// Works out the fields at each call and leaves chartFields_ alone, so a field missing in one
// category comes back when a category that has it is shown again.
std::optional<TChart> TMainView::Chart() const {
  if (!ChartOpen()) return std::nullopt;
  const int category = table_.Category;
  const auto [defaultX, defaultY] = DefaultChartFields(category);
  const TReadResult<const TStatDescription*> askedX = ChartField(category, chartFields_->first);
  const TReadResult<const TStatDescription*> askedY = ChartField(category, chartFields_->second);
  const TStatDescription* x = askedX ? *askedX : defaultX;
  const TStatDescription* y = askedY ? *askedY : defaultY;
  // One field kept and the other's stand-in the same: the main pair instead.
  if (x == y && !(askedX && askedY)) {
    x = defaultX;
    y = defaultY;
  }
  if (x == nullptr || y == nullptr) return std::nullopt;
  const int unit = table_.Unit;
  std::vector<std::size_t> picks;
  // Picks are marked only when the build belongs to the table's unit; otherwise the chart gets
  // none.
  if (build_ && build_->Unit == unit)
    for (const std::optional<std::size_t>& pick : build_->Picks)
      if (pick) picks.push_back(*pick);
  return MakeChart(*game_, category, *x, *y, unit, picks);
}
