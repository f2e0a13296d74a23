// SPDX-License-Identifier: GPL-3.0-or-later
// Names in a second language: the overlay the install is opened with, and
// which names the unit list, the Name column and the Misc table's command
// captions show.
#include "ui/widgets/NamesDialog.h"
#include "platform/win/FileSystemName.h"
#include "ui/CompareWindow.h"
#include "ui/ErrorReport.h"
#include "ui/ZarnV2ItemMain.h"

void TFrmZarnV2ItemMain::UseNames(const std::string& File) {
  view_.SetNamesFile(File);
  view_.SetNameDisplay(TNameDisplay::Translation);
}

void TFrmZarnV2ItemMain::SetNameDisplay(TNameDisplay Display) {
  view_.SetNameDisplay(Display);
  if (!Ready()) return;
  const int position = ComUnit->ItemIndex();
  FillUnitList();
  ComUnit->SetItemIndex(position);
  RebuildItemTable();
  if (ComparisonOpen()) CompareWindow->Refresh();
}

void TFrmZarnV2ItemMain::SetNames(const std::optional<std::string>& File, TNameDisplay Display) {
  if (File == view_.NamesFile() || !Ready()) {
    view_.SetNamesFile(File);
    return SetNameDisplay(Display);
  }
  view_.SetNamesFile(File);
  view_.SetNameDisplay(Display);
  TGameModel::TOpenResult opened = OpenGame();
  if (!opened) {
    view_.FailReload("Showing the last good catalogue; the game files cannot be read: " + opened.Error().Detail);
    ShowNotice();
    return;
  }
  TakeGame(std::move(*opened));
}

void TFrmZarnV2ItemMain::AskNames() {
  const TNamesAnswer current{view_.NamesFile() ? FileSystemNameToUtf8(*view_.NamesFile()) : std::string(),
                             static_cast<int>(view_.NameDisplay())};
  const std::optional<TNamesAnswer> answer = ::AskNames(this, current);
  if (!answer) return;
  // A file chosen with the game's names asked for would show nothing new: the translation it is.
  TNameDisplay display = static_cast<TNameDisplay>(answer->Display);
  if (!answer->File.empty() && answer->File != current.File && display == TNameDisplay::Game)
    display = TNameDisplay::Translation;
  SetNames(answer->File.empty() ? std::nullopt : std::optional<std::string>(answer->File), display);
}
