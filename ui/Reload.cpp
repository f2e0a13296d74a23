// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the install again when its files change: a new game model that
// takes the old one's place only when it reads well, the view kept as the
// user left it.

#include "game/CatalogueDiff.h"
#include "platform/gui/FileWatch.h"
#include "platform/gui/NoticeBar.h"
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
  RaisePictureError(picture);
}

void TFrmZarnV2ItemMain::ShowNotice() {
  ReloadNotice->SetText(!ReloadError.empty() ? ReloadError : NamesNotice);
  LayOutGridArea();
}

void TFrmZarnV2ItemMain::MarkReloadChanges(const TGameModel& Previous) {
  const TCatalogueDiff diff = DiffCatalogues(Previous, *Game);
  if (diff.Equal()) return;
  ReloadNotice->SetText("Reloaded: " + DiffSummary(diff));
  LayOutGridArea();
  for (std::size_t r = 0; r < ItemTable.Rows.size(); ++r)
    for (const int column : ChangedRowColumns(Previous, *Game, diff, ItemTable.Rows[r], ItemTable.Category))
      changedCells_.emplace_back(column, static_cast<int>(r) + StgItem->FixedRows());
  StgItem->Invalidate();
}
