// SPDX-License-Identifier: GPL-3.0-or-later
// Names in a second language: the overlay the install is opened with, and
// which names the unit list, the Name column and the Misc table's command
// captions show.
#include <algorithm>

#include "platform/gui/NamesDialog.h"
#include "platform/win/FileSystemName.h"
#include "ui/CompareWindow.h"
#include "ui/ErrorReport.h"
#include "ui/ZarnV2ItemMain.h"

void TFrmZarnV2ItemMain::UseNames(const std::string& File) {
  NamesFile = File;
  NameDisplay = TNameDisplay::Translation;
}

std::string TFrmZarnV2ItemMain::ShownUnitName(int UnitIndex) const {
  const TTranslatedNames* names = Game->Names();
  // A list entry has one line: "both" puts the two names side by side.
  return ShownName(Game->Units()[static_cast<std::size_t>(UnitIndex)].Name,
                   names != nullptr ? names->Unit(UnitIndex) : nullptr, NameDisplay, true);
}

std::string TFrmZarnV2ItemMain::ShownItemName(int ItemIndex, bool OneLine) const {
  const TTranslatedNames* names = Game->Names();
  const auto index = static_cast<std::size_t>(ItemIndex);
  return ShownName(Game->Items()[index].Name, names != nullptr ? names->Item(index) : nullptr, NameDisplay, OneLine);
}

namespace {

// Where the Misc table shows a command's caption: its "Icon" column.
std::size_t CaptionColumn() {
  const std::vector<std::string>& titles = ItemTableTitles(CategoryMisc);
  return static_cast<std::size_t>(std::find(titles.begin(), titles.end(), "Icon") - titles.begin());
}

}  // namespace

std::string TFrmZarnV2ItemMain::ShownCellText(const TItemTableRow& Row, int Category, std::size_t Column) const {
  const std::string& text = Row.Cells[Column].Text;
  const TTranslatedNames* names = Game->Names();
  if (names == nullptr || NameDisplay == TNameDisplay::Game || Row.Item == NoItem) return text;
  if (Column == static_cast<std::size_t>(ItemNameColumn)) return ShownItemName(Row.Item);
  if (Category == CategoryMisc && Column == CaptionColumn())
    return ShownCaption(text, *names, Game->Items()[static_cast<std::size_t>(Row.Item)].CommandNo, NameDisplay);
  return text;
}

void TFrmZarnV2ItemMain::ShowNamesInTable() {
  if (Game->Names() == nullptr || NameDisplay == TNameDisplay::Game) return;
  for (TItemTableRow& row : ItemTable.Rows)
    for (std::size_t col = 0; col < row.Cells.size(); ++col) row.Cells[col].Text = ShownCellText(row, ItemTable.Category, col);
}

void TFrmZarnV2ItemMain::SetNameDisplay(TNameDisplay Display) {
  NameDisplay = Display;
  if (!Ready()) return;
  const int position = ComUnit->ItemIndex();
  FillUnitList();
  ComUnit->SetItemIndex(position);
  RebuildItemTable();
  if (ComparisonOpen()) CompareWindow->Refresh();
}

void TFrmZarnV2ItemMain::SetNames(const std::optional<std::string>& File, TNameDisplay Display) {
  if (File == NamesFile || !Ready()) {
    NamesFile = File;
    return SetNameDisplay(Display);
  }
  NamesFile = File;
  NameDisplay = Display;
  TGameModel::TOpenResult opened = OpenGame();
  if (!opened) {
    ReloadError = "Showing the last good catalogue; the game files cannot be read: " + opened.Error().Detail;
    ShowNotice();
    return;
  }
  TakeGame(std::move(*opened));
}

void TFrmZarnV2ItemMain::AskNames() {
  const TNamesAnswer current{NamesFile ? FileSystemNameToUtf8(*NamesFile) : std::string(), static_cast<int>(NameDisplay)};
  const std::optional<TNamesAnswer> answer = ::AskNames(this, current);
  if (!answer) return;
  // A file chosen with the game's names asked for would show nothing new: the translation it is.
  TNameDisplay display = static_cast<TNameDisplay>(answer->Display);
  if (!answer->File.empty() && answer->File != current.File && display == TNameDisplay::Game)
    display = TNameDisplay::Translation;
  SetNames(answer->File.empty() ? std::nullopt : std::optional<std::string>(answer->File), display);
}
