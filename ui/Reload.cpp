// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the install again when its files change: a new game model that
// takes the old one's place only when it reads well, the view kept as the
// user left it.
#include <string>
#include <utility>
#include <vector>

#include "game/CatalogueDiff.h"
#include "platform/gui/FileWatch.h"
#include "platform/gui/NoticeBar.h"
#include "platform/win/CodePage932.h"
#include "platform/win/FileSystemName.h"
#include "ui/CompareWindow.h"
#include "ui/ErrorReport.h"
#include "ui/ZarnV2ItemMain.h"

namespace {

// A burst of writes (an editor saving, a copy) ends in one reload once the
// files have been quiet this long; well within the second a modder waits.
constexpr int ReloadSettleMs = 250;

}  // namespace

std::string NamesNoticeOf(const TGameModel& Game) {
  const std::optional<TError>& error = Game.NamesError();
  if (!error) return {};
  return "Showing the game's names; the name overlay " + FileSystemNameToUtf8(error->Path) +
         " cannot be used: " + error->Detail;
}

void TFrmZarnV2ItemMain::WatchGameFiles() {
  gameWatch_ = new TFileWatch(this, GameDir, GameFilePaths(GameDir), ReloadSettleMs);
  gameWatch_->OnChange = [this] { ReportErrors([&] { ReloadGame(); }); };
}

bool TFrmZarnV2ItemMain::ReloadGame() {
  TGameModel::TOpenResult opened = OpenGame();
  if (!opened) {
    ReloadError = "Showing the last good catalogue; the changed game files cannot be read: " + opened.Error().Detail;
    ShowNotice();
    return false;
  }
  ++ReloadCount;
  TakeGame(std::move(*opened));
  return true;
}

void TFrmZarnV2ItemMain::TakeGame(std::shared_ptr<const TGameModel> Opened) {
  const int classIndex = ComUnit->ItemIndex();
  const std::shared_ptr<const TGameModel> previous = std::move(Game);
  Game = std::move(Opened);
  ReloadError.clear();
  NamesNotice = NamesNoticeOf(*Game);
  ShowNotice();

  // What was drawn from the old model is drawn again from the new one.
  BuildCategoryGlyphs();
  BuildClassGlyphs();
  LoadTargetIcons();
  LoadSensorIcons();
  LoadCommandIcons();
  FillUnitList();
  ComUnit->SetItemIndex(classIndex);
  ClearActionMarks();
  // A picture the new install cannot decode keeps the old one; the tables
  // still follow the new catalogue, and the error is reported after them.
  const TReadStatus picture =
      ItemTable.Unit >= 0 && ItemTable.Unit < UnitCount ? ShowUnitPicture(ItemTable.Unit) : ReadDone();
  RebuildItemTable();
  if (ComparisonOpen()) CompareWindow->Refresh();
  if (previous) MarkReloadChanges(*previous);
  TellDamagedAssets();
  RaisePictureError(picture);
}

void TFrmZarnV2ItemMain::ShowNotice() {
  std::string text = ReloadError;
  if (text.empty())
    for (const std::string* line : {&reloadChanges_, &AssetNotice, &NamesNotice})
      if (!line->empty()) text += (text.empty() ? "" : "\n") + *line;
  ReloadNotice->SetText(text);
  LayOutGridArea();
}

void TFrmZarnV2ItemMain::TellDamagedAssets() {
  const std::string notice = DrawnAssetNotice(*Game);
  if (notice == toldAssets_) return;
  toldAssets_ = notice;
  AssetNotice = notice;
  // In the strip alone, like the overlay's notice: the errors that the window
  // reports in a dialog (a picture it cannot decode) keep their one line on a
  // batch run's error stream, and the notice adds none beside them.
  ShowNotice();
}

namespace {

constexpr std::size_t NamedItems = 3;  // in the notice of what a reload changed, before "and N more"

// "A, B, C and 2 more".
std::string NameList(const std::vector<std::string>& names) {
  std::string list;
  for (std::size_t i = 0; i < names.size() && i < NamedItems; ++i) list += (i == 0 ? "" : ", ") + names[i];
  if (names.size() > NamedItems) list += " and " + std::to_string(names.size() - NamedItems) + " more";
  return list;
}

}  // namespace

void TFrmZarnV2ItemMain::MarkReloadChanges(const TGameModel& Previous) {
  const TCatalogueDiff diff = DiffCatalogues(Previous, *Game);
  if (diff.Equal()) return;
  // The items by the names the table shows them by (a removed one by its old name).
  std::vector<std::string> changed, added, removed;
  for (const TItemChange& change : diff.Changed)
    if (change.Edited()) changed.push_back(Cp932ToUtf8(ShownItemName(static_cast<int>(change.New), true)));
  for (const std::size_t index : diff.Added) added.push_back(Cp932ToUtf8(ShownItemName(static_cast<int>(index), true)));
  const TTranslatedNames* previousNames = Previous.Names();
  for (const std::size_t index : diff.Removed)
    removed.push_back(Cp932ToUtf8(ShownName(Previous.Items()[index].Name,
                                            previousNames != nullptr ? previousNames->Item(index) : nullptr,
                                            NameDisplay, true)));
  std::string named;
  for (const auto& [what, names] : {std::pair{"changed", &changed}, std::pair{"added", &added}, std::pair{"removed", &removed}})
    if (!names->empty()) named += std::string(named.empty() ? "" : "; ") + what + ": " + NameList(*names);
  if (!named.empty()) named[0] = static_cast<char>(named[0] - 'a' + 'A');
  reloadChanges_ = "Reloaded: " + DiffSummary(diff) + (named.empty() ? "" : ". " + named);
  ShowNotice();
  for (std::size_t r = 0; r < ItemTable.Rows.size(); ++r)
    for (const int column : ChangedRowColumns(Previous, *Game, diff, ItemTable.Rows[r], ItemTable.Category))
      changedCells_.emplace_back(column, static_cast<int>(r) + StgItem->FixedRows());
  StgItem->Invalidate();
}
