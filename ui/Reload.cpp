// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the install again when its files change: a new game model that
// takes the old one's place only when it reads well, the view kept as the
// user left it.
#include <utility>

#include "ui/widgets/FileWatch.h"
#include "ui/widgets/NoticeBar.h"
#include "ui/CompareWindow.h"
#include "ui/ErrorReport.h"
#include "ui/ZarnV2ItemMain.h"

namespace {

// A burst of writes (an editor saving, a copy) ends in one reload once the
// files have been quiet this long; well within the second a modder waits.
constexpr int ReloadSettleMs = 250;

}  // namespace

void TFrmZarnV2ItemMain::WatchGameFiles() {
  gameWatch_ = new TFileWatch(this, GameDir, GameFilePaths(GameDir), ReloadSettleMs);
  gameWatch_->OnChange = [this] { ReportErrors([&] { ReloadGame(); }); };
}

bool TFrmZarnV2ItemMain::ReloadGame() {
  TGameModel::TOpenResult opened = OpenGame();
  if (!opened) {
    view_.FailReload("Showing the last good catalogue; the changed game files cannot be read: " + opened.Error().Detail);
    ShowNotice();
    return false;
  }
  view_.CountReload();
  TakeGame(std::move(*opened));
  return true;
}

void TFrmZarnV2ItemMain::TakeGame(std::shared_ptr<const TGameModel> Opened) {
  const int classIndex = ComUnit->ItemIndex();
  const std::shared_ptr<const TGameModel> previous = view_.TakeGame(std::move(Opened));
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
  const int shownUnit = view_.ItemTable().Unit;
  const TReadStatus picture = shownUnit >= 0 && shownUnit < UnitCount ? ShowUnitPicture(shownUnit) : ReadDone();
  RebuildItemTable();
  if (ComparisonOpen()) CompareWindow->Refresh();
  if (previous && view_.MarkReloadChanges(*previous)) {
    ShowNotice();
    StgItem->Invalidate();
  }
  TellDamagedAssets();
  RaisePictureError(picture);
}

void TFrmZarnV2ItemMain::ShowNotice() {
  ReloadNotice->SetText(view_.NoticeText());
  LayOutGridArea();
}

void TFrmZarnV2ItemMain::TellDamagedAssets() {
  // In the strip alone, like the overlay's notice: the errors that the window
  // reports in a dialog (a picture it cannot decode) keep their one line on a
  // batch run's error stream, and the notice adds none beside them.
  if (view_.TellDamagedAssets()) ShowNotice();
}
