// SPDX-License-Identifier: GPL-3.0-or-later
// Beyond the item table itself: finding an item in any view, sorting the
// shown table by a column, copying it, the reverse look-up tooltip and the
// keyboard shortcuts. Everything here works on the table model the grid was
// filled from.
#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "catalogue/NameMatch.h"
#include "catalogue/UnitClasses.h"
#include "platform/gui/Application.h"
#include "platform/gui/ContextMenu.h"
#include "platform/gui/NoticeBar.h"
#include "platform/win/CodePage932.h"
#include "ui/ErrorReport.h"
#include "ui/ItemFilterRule.h"
#include "ui/ZarnV2ItemMain.h"

namespace {

constexpr int NameColumn = 2;
constexpr int TitleRow = 0;

// The shortcuts, as the tooltips name them.
constexpr const char* CategoryKeys[CategoryCount + 1] = {"",       "Ctrl+1", "Ctrl+2", "Ctrl+3",
                                                         "Ctrl+4", "Ctrl+5", "Ctrl+6", "Ctrl+7"};
constexpr const char* CategoryNames[CategoryCount + 1] = {"",      "Engine", "Power",  "Computer",
                                                          "Weapon", "Armor", "Sensor", "Misc"};
constexpr const char* ClassKeys[UnitClassCount] = {"Alt+1", "Alt+2", "Alt+3", "Alt+4"};
constexpr const char* UnitListKey = "Ctrl+L";
constexpr const char* FindKey = "Ctrl+F";
constexpr const char* FindNextKey = "F3";
constexpr const char* FindPreviousKey = "Shift+F3";
constexpr const char* CopyKey = "Ctrl+C";
constexpr const char* CompareKey = "Ctrl+K";
constexpr const char* FindNextEnterKey = "Return";
constexpr const char* CloseFindKey = "Escape";

constexpr const char* NoMatchStatus = "no match";

// "3 of 7", and where the search went round the end of the order, which way.
std::string FindStatus(const TFindHit& hit, TFindDirection direction) {
  std::string status = std::to_string(hit.Match) + " of " + std::to_string(hit.Of);
  if (hit.Wrapped) status += direction == TFindDirection::Next ? ", wrapped to the first" : ", wrapped to the last";
  return status;
}

// The row of a shown table that stands for a view position; -1 when none does.
int TableRowOfView(const TArrayUnitInfo& units, const TItemTable& table, const TViewPosition& view) {
  for (int row = 0; row < static_cast<int>(table.Rows.size()); ++row)
    if (TableRowPosition(units, table, row) == view) return row;
  return -1;
}

// What a column's cells mean where their form does not say it; empty for
// the columns whose title is the whole story.
std::string ColumnExplanation(int category, int column, const std::string& title) {
  if (column == 0)
    return "The item's icon, drawn from the game's sprite ITEM-nnn. Sorting, filtering and copying "
           "use its icon number (IconNo).";
  if (title == "Range")
    return "Range n(m): m is the range as the item file holds it, n the same in cells (m / 20, rounded down).";
  if (title == "W/S/C") return "W/S/C: the item's three values W, S and C from the item file, in that order.";
  if (title == "Target")
    return "Target: the game's icon for the kind of target the weapon fires at (target kinds 1 to 3); "
           "an empty cell is a kind without an icon.";
  if (title == "Type" && category == CategorySensor)
    return "Type: the game's icon for the sensor's kind (kinds 1 and 2); an empty cell is a kind without an icon.";
  return {};
}

}  // namespace

bool TFrmZarnV2ItemMain::FindItem(const std::string& Utf8Query, TFindDirection Direction) {
  // The same text again goes on from its match; a new one starts on the row the user is on.
  const bool sameText = LastFind && FoldForMatch(LastFind->Text) == FoldForMatch(Utf8Query);
  const TViewPosition here = TableRowPosition(Game->Units(), ItemTable, StgItem->Row() - StgItem->FixedRows());
  const std::optional<TFindHit> hit = StepToMatch(FindItemViews(Game->Items(), Game->Units(), Utf8Query, Game->Names()), here, Direction, !sameText);
  if (!hit) {
    // The find bar says it where the user is looking; a dialog over it would
    // only repeat it and take the keyboard from the text being corrected.
    FindBar->SetStatus(NoMatchStatus);
    ShowStatus(Utf8ToCp932("No item matches \"" + Utf8Query + "\" (a name, #index, code or ITEM-nnn)."));
    return false;
  }
  const TViewPosition& at = hit->Position;
  // A match in the table on screen is a move within it: the user's sort stays.
  TReadStatus picture = ReadDone();
  if (!ShowsView(at.Unit, at.Category)) {
    // A unit whose picture cannot be decoded is still a place to stand on:
    // its error is reported once the find has got there.
    picture = ShowView(at.Unit, at.Category);
  }
  ClearActionMarks();
  // A filter that hides the found row gives way to it.
  int tableRow = TableRowOfView(Game->Units(), ItemTable, at);
  if (tableRow < 0 && ItemTableFilter) {
    SetItemFilter(std::nullopt);
    tableRow = TableRowOfView(Game->Units(), ItemTable, at);
  }
  if (tableRow < 0) tableRow = at.Row;
  StgItem->SetCol(NameColumn);
  StgItem->SetRow(tableRow + StgItem->FixedRows());
  LastFind = TLastFind{Utf8Query, *hit};
  foundRow_ = tableRow + StgItem->FixedRows();
  StgItem->Invalidate();
  FindBar->SetStatus(FindStatus(*hit, Direction));
  FindBar->Reveal();
  RaisePictureError(picture);
  return true;
}

bool TFrmZarnV2ItemMain::ShowsView(int Unit, int Category) const {
  if (ItemTable.Titles.empty() || ItemTable.Unit != Unit || ItemTable.Category != Category) return false;
  // The controls must say the same, or the table is not the one they name.
  const int unitClass = UnitClassOf(Unit);
  return ClassButtons[static_cast<std::size_t>(unitClass)]->Down() &&
         CategoryButtons[static_cast<std::size_t>(Category)]->Down() &&
         ComUnit->ItemIndex() == Unit - UnitClassStart[static_cast<std::size_t>(unitClass)];
}

void TFrmZarnV2ItemMain::ClearActionMarks() {
  if (foundRow_ == 0 && changedCells_.empty() && reloadChanges_.empty() && AssetNotice.empty()) return;
  foundRow_ = 0;
  changedCells_.clear();
  // The notices of what a reload changed and of a damaged asset go with the
  // next action, having been said; a failed reload's and the overlay's stay.
  if (!reloadChanges_.empty() || !AssetNotice.empty()) {
    reloadChanges_.clear();
    AssetNotice.clear();
    ShowNotice();
  }
  StgItem->Invalidate();
}

void TFrmZarnV2ItemMain::SortItems(int Column) {
  if (Column < 0 || Column >= static_cast<int>(ItemTable.Titles.size())) return;
  const bool descending = ItemTableSort && ItemTableSort->Column == Column && !ItemTableSort->Descending;
  ClearActionMarks();
  const int currentCol = StgItem->Col(), currentRow = StgItem->Row();
  const int currentItem = currentRow >= 1 && currentRow <= static_cast<int>(ItemTable.Rows.size())
                              ? ItemTable.Rows[static_cast<std::size_t>(currentRow - 1)].Item
                              : NoItem;
  SortItemTable(ItemTable, Column, descending);
  ItemTableSort = TItemTableSort{Column, descending};
  ClearGrid();
  CopyItemTableToGrid();
  AutoSizeColumns();
  // The current cell stays with its item.
  const auto moved = std::find_if(ItemTable.Rows.begin(), ItemTable.Rows.end(),
                                  [&](const TItemTableRow& row) { return row.Item == currentItem; });
  if (currentItem != NoItem && moved != ItemTable.Rows.end()) {
    StgItem->SetCol(currentCol);
    StgItem->SetRow(static_cast<int>(moved - ItemTable.Rows.begin()) + 1);
  }
}

std::string TFrmZarnV2ItemMain::ItemTableText() const { return ItemTableTsv(ItemTable); }

void TFrmZarnV2ItemMain::CopyItemTable() { SetClipboardText(ItemTableText()); }

void TFrmZarnV2ItemMain::OpenFindBar() { FindBar->Open(); }

void TFrmZarnV2ItemMain::StgItemFixedCellClick(TObject* /*Sender*/, int ACol, int ARow) {
  if (ARow == TitleRow) SortItems(ACol);
}

void TFrmZarnV2ItemMain::StgItemFixedCellRightClick(TObject* /*Sender*/, int ACol, int ARow) {
  if (ARow == TitleRow) AskItemFilter(ACol);
}

std::string TFrmZarnV2ItemMain::StgItemCellHint(int ACol, int ARow) const {
  if (ARow == TitleRow) {
    if (ACol >= static_cast<int>(ItemTable.Titles.size())) return {};
    const std::string explanation =
        ColumnExplanation(ItemTable.Category, ACol, ItemTable.Titles[static_cast<std::size_t>(ACol)]);
    std::string hint = (explanation.empty() ? std::string() : explanation + "\n\n") +
                       "Click: sort by this column; again: the other way round.\n" +
                       (ColumnTakesFilter(ACol) ? "Right-click: show only rows whose number here is within bounds.\n"
                                                : "") +
                       FindKey + ": find an item, " + CopyKey + ": copy the table";
    if (ItemTableFilter && ItemTableFilter->Column == ACol)
      hint = "Filter on: " + ItemFilterText(*ItemTableFilter) + " (right-click to change).\n" + hint;
    return hint;
  }
  if (ARow < 1 || ARow > static_cast<int>(ItemTable.Rows.size())) return {};
  const int item = ItemTable.Rows[static_cast<std::size_t>(ARow - 1)].Item;
  if (item == NoItem) return {};
  std::string hint;
  // Where the cell shows a translation alone, the game's name is here, as the game's screens show it.
  const TTranslatedNames* names = Game->Names();
  if (names != nullptr && NameDisplay == TNameDisplay::Translation && names->Item(static_cast<std::size_t>(item)) != nullptr)
    hint = std::string(Game->Items()[static_cast<std::size_t>(item)].Name) + "\n\n";
  hint += "Mounted by:";
  for (const int unit : Game->MountingUnits(static_cast<std::size_t>(item)))
    hint += "\n" + (names != nullptr ? ShownUnitName(unit) : Game->Units()[static_cast<std::size_t>(unit)].Name);
  return hint;
}

// The buttons in the order of the component table: the seven categories, then the four classes.
void TFrmZarnV2ItemMain::AddKeyboardShortcuts() {
  const std::array<TSpeedButton*, 11> buttons = SpeedButtons();
  for (int category = CategoryEngine; category <= CategoryMisc; ++category) {
    TSpeedButton* button = buttons[static_cast<std::size_t>(category - CategoryEngine)];
    button->SetHint(std::string(CategoryNames[category]) + " (" + CategoryKeys[category] + ")");
    AddShortcut(*this, CategoryKeys[category], [button] { button->Click(); });
  }
  for (int unitClass = 0; unitClass < UnitClassCount; ++unitClass) {
    TSpeedButton* button = buttons[static_cast<std::size_t>(CategoryCount + unitClass)];
    const std::string_view className = UnitClassNames[static_cast<std::size_t>(unitClass)];
    button->SetHint(std::string(className) + " units (" + ClassKeys[unitClass] + ")");
    AddShortcut(*this, ClassKeys[unitClass], [button] { button->Click(); });
  }
  ComUnit->SetHint(std::string("Unit (") + UnitListKey + "; Alt+Down opens the list; " + CompareKey +
                   " compares it with others)");
  AddShortcut(*this, CompareKey, [this] { ReportErrors([&] { CompareShownUnit(); }); });
  AddContextMenuEntry(*ComUnit, "Compare with…", CompareKey, [this] { ReportErrors([&] { CompareShownUnit(); }); });
  AddContextMenuEntry(*ComUnit, "Names…", "", [this] { ReportErrors([&] { AskNames(); }); });
  AddShortcut(*this, UnitListKey, [this] { ComUnit->SetFocus(); });
  AddShortcut(*this, FindKey, [this] { OpenFindBar(); });
  for (const auto& [keys, direction] : {std::pair{FindNextKey, TFindDirection::Next},
                                        std::pair{FindPreviousKey, TFindDirection::Previous}}) {
    AddShortcut(*this, keys, [this, direction = direction] {
      if (FindBar->Text().empty()) return OpenFindBar();
      ReportErrors([&] { FindItem(FindBar->Text(), direction); });
    });
  }
  // Any move of the user's own in the grid is the next action after a find.
  StgItem->OnUserMove = [this](TObject*) { ClearActionMarks(); };
  AddShortcut(*this, CopyKey, [this] { CopyItemTable(); });
  // While the find bar is open, the grid that shows a match answers its keys too.
  AddShortcut(*StgItem, FindNextEnterKey, [this] {
    if (FindBar->IsOpen() && !FindBar->Text().empty()) ReportErrors([&] { FindItem(FindBar->Text()); });
  }, TShortcutScope::Widget);
  AddShortcut(*StgItem, CloseFindKey, [this] { FindBar->Close(); }, TShortcutScope::Widget);
}
