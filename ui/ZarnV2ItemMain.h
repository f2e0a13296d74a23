// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: start-up, shut-down, the selection handlers, the glyphs and
// icon sets, the item table and its cell drawing.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/ItemInfoManage.h"
#include "catalogue/ItemTableModel.h"
#include "catalogue/TranslatedNames.h"
#include "catalogue/UnitClasses.h"
#include "game/GameLocation.h"
#include "game/GameModel.h"
#include "platform/gui/Controls.h"
#include "platform/gui/FindBar.h"
#include "platform/gui/Graphics.h"
#include "ui/SpeedButtonNames.h"

class TFileWatch;
class TFrmCompare;
class TNoticeBar;

class TFrmZarnV2ItemMain : public TForm {
 public:
  // Lays the components out; start-up runs from DoCreate (FormCreate).
  // gameDirOverride, when non-empty, stands in for the locator's answer.
  explicit TFrmZarnV2ItemMain(std::string gameDirOverride = {});
  ~TFrmZarnV2ItemMain() override;

  // Components, owned by the window.
  TImage* ImgUnit = nullptr;
  TSpeedButton* SpdBtnEngine = nullptr;
  TSpeedButton* SpdBtnPower = nullptr;
  TSpeedButton* SpdBtnComputer = nullptr;
  TSpeedButton* SpdBtnWeapon = nullptr;
  TSpeedButton* SpdBtnArmor = nullptr;
  TSpeedButton* SpdBtnSensor = nullptr;
  TSpeedButton* SpdBtnMisc = nullptr;
  TSpeedButton* SpdBtnUnitsINF = nullptr;
  TSpeedButton* SpdBtnUnitsMOB = nullptr;
  TSpeedButton* SpdBtnUnitsAVI = nullptr;
  TSpeedButton* SpdBtnUnitsSPE = nullptr;
  TComboBox* ComUnit = nullptr;
  TStringGrid* StgItem = nullptr;
  TFindBar* FindBar = nullptr;  // hidden until Ctrl+F; floats over the grid
  TNoticeBar* ReloadNotice = nullptr;  // hidden until a reload fails; above the grid, which moves down for it
  TFrmCompare* CompareWindow = nullptr;  // made when first opened; the window owns it

  // Event handlers.
  void FormCreate(TObject* Sender);
  void FormDestroy(TObject* Sender);
  void FormResize(TObject* Sender);
  void SpdBtnEngineClick(TObject* Sender);
  void SpdBtnUnitsINFClick(TObject* Sender);
  void StgItemDrawCell(TObject* Sender, int ACol, int ARow, const TRect& Rect, TGridDrawState State);
  void StgItemFixedCellClick(TObject* Sender, int ACol, int ARow);
  void StgItemFixedCellRightClick(TObject* Sender, int ACol, int ARow);
  std::string StgItemCellHint(int ACol, int ARow) const;  // code-page-932; empty: no tooltip

  // Selection and picture.
  void FillUnitList();
  // Shows a unit (roster index) in a category as a user gets there: its
  // class button, the category's button, the unit picked from the list.
  // Nothing for a unit or category out of range. A picture that cannot be
  // decoded is reported (thrown) once the view is shown.
  void OpenView(int Unit, int Category);
  // The unit's picture drawn; Malformed, with the decoder's words, when it
  // cannot be read (the previous picture then stays).
  TReadStatus ShowUnitPicture(int UnitIndex);
  // Glyphs and icon sets, as the game model cuts them from the game's sprites.
  void BuildCategoryGlyphs();
  void BuildClassGlyphs();
  void LoadTargetIcons();
  void LoadSensorIcons();
  void LoadCommandIcons();
  // Item table.
  void ShowItems(int UnitIndex, int Category);
  void ClearGrid();
  void AutoSizeColumns();

  // Beyond the item table itself: find, sort and copy, all on ItemTable.
  // Goes to the view and row of the next (or previous) item whose name
  // matches the UTF-8 query, counted from the row on screen, and highlights
  // that row; false, after telling the user, when no name matches.
  bool FindItem(const std::string& Utf8Query, TFindDirection Direction = TFindDirection::Next);
  // By a column: ascending, or descending when it is already sorted ascending by it.
  void SortItems(int Column);
  // The shown table as tab-separated UTF-8.
  std::string ItemTableText() const;
  void CopyItemTable();  // to the clipboard
  void OpenFindBar();

  // Only the rows whose cell in the filter's column holds a first number
  // within its bounds; none removes the filter. The sort stays.
  void SetItemFilter(std::optional<TItemFilter> Filter);
  // A right click on a column title: asks for the bounds.
  void AskItemFilter(int Column);

  // The comparison window for these units (roster indexes, two to four) in
  // the pressed category; opened, or brought forward with them.
  void OpenComparison(const std::vector<int>& Units);
  // Ctrl+K: the unit shown, beside the next one of its class.
  void CompareShownUnit();
  bool ComparisonOpen() const;

  // Reads the install again and, when it reads well, shows the new catalogue
  // with the same unit, category, sort, filter, current cell and scroll
  // position; otherwise keeps the last good one and says why over the table.
  // True when the new catalogue was taken.
  bool ReloadGame();

  // Names in a second language (a name overlay, TranslatedNames.h).
  // Before start-up: the overlay to open the install with, shown translated.
  void UseNames(const std::string& File);
  // The overlay (none: no file) and which names to show, at once: the
  // install is opened again with the overlay when the file changes.
  void SetNames(const std::optional<std::string>& File, TNameDisplay Display);
  void SetNameDisplay(TNameDisplay Display);
  // "Names…" in the unit list's context menu: asks for the file and the display.
  void AskNames();
  // Names as the window shows them now (code page 932).
  std::string ShownUnitName(int UnitIndex) const;
  std::string ShownItemName(int ItemIndex, bool OneLine = false) const;
  // A table cell's text as the names shown make it: the Name column's
  // name, and in the Misc table the Icon column's command caption.
  std::string ShownCellText(const TItemTableRow& Row, int Category, std::size_t Column) const;
  std::optional<std::string> NamesFile;  // the overlay's file, as given
  TNameDisplay NameDisplay = TNameDisplay::Game;
  std::string NamesNotice;  // UTF-8: why the overlay is not used; empty when it is or none is asked for
  // UTF-8: the install check's first error in what the window draws, said
  // once when the install is opened or read again, until the next action; empty: none.
  std::string AssetNotice;

  // A start-up failure in English (UTF-8, one line: what was looked at and
  // what to try), told before its dialog; the program entry decides where it
  // goes, and hands it back for the dialog's details. Unset: not told, and
  // the dialog has the sentence alone.
  enum class TStartUpProblem { NoGameDir, GameFiles, RegistryValue };
  std::function<std::string(TStartUpProblem Problem, const std::string& Utf8Detail)> OnStartUpFailure;

  // The eleven speed buttons in the order of the component table.
  std::array<TSpeedButton*, SpeedButtonCount> SpeedButtons() const;
  // True once start-up has reached its last step.
  bool Ready() const { return ready_; }

  // The install the window shows: its items, roster, special commands and
  // pictures. Null before start-up and after a failed one.
  std::shared_ptr<const TGameModel> Game;
  std::string GameDir;
  // How GameDir was found, for the words of a failure that names the folder.
  TGameLocation GameFound;
  // The install in GameDir read anew, with the name overlay in NamesFile.
  TGameModel::TOpenResult OpenGame() const;
  std::array<TSpeedButton*, 8> CategoryButtons{};  // 1..7
  std::array<TSpeedButton*, 4> ClassButtons{};     // 0..3
  std::array<std::unique_ptr<TBitmap>, 4> TargetIcons;    // 1..3
  std::array<std::unique_ptr<TBitmap>, 3> SensorIcons;    // 1..2
  std::array<std::unique_ptr<TBitmap>, 256> CommandIcons; // 0..255
  // What the grid shows, row for row below the title row.
  TItemTable ItemTable;
  struct TItemTableSort {
    int Column;
    bool Descending;
  };
  std::optional<TItemTableSort> ItemTableSort;  // none: the tech-level order of the unit's list
  std::optional<TItemFilter> ItemTableFilter;   // none: every row
  int ReloadCount = 0;       // reloads that read well
  std::string ReloadError;   // UTF-8, the notice while the last reload failed; empty: none
  struct TLastFind {
    std::string Text;  // UTF-8, as typed
    TFindHit Hit;
  };
  std::optional<TLastFind> LastFind;  // the last search that found something
  // The grid row a find went to, highlighted until the next action; 0: none.
  int FoundRow() const { return foundRow_; }
  // The grid cells (column, row) whose text the last reload changed, framed
  // until the next action; by row, then column.
  const std::vector<std::pair<int, int>>& ReloadChangedCells() const { return changedCells_; }

 private:
  void FailStartUp(const std::string& cp932Message, TStartUpProblem Problem, const std::string& Utf8Detail);
  // What SpdBtnEngineClick does, with the picture's error handed back once
  // the grid shows the unit, for the caller to report when its own work is
  // done (RaisePictureError: as the decoder's error).
  TReadStatus ShowSelection();
  static void RaisePictureError(const TReadStatus& Picture);
  // OpenView, with the picture's error handed back as ShowSelection does.
  TReadStatus ShowView(int Unit, int Category);
  void FreeIconSets();
  void CopyItemTableToGrid();
  std::unique_ptr<TBitmap> MakeCellIcon(const TCellIcon& Icon) const;
  void AddKeyboardShortcuts();
  void DrawSortMark(int ACol, int ARow, const TRect& Rect);  // over the sorted column's title
  void DrawFilterMark(int ACol, int ARow, const TRect& Rect);  // in the filtered column's title
  // The shown unit and category's rows again, through the filter and sort that are
  // on, the current cell staying with its item.
  void RebuildItemTable();
  // A column's title for a person (UTF-8), the icon column's too.
  std::string FilterColumnTitle(int Column) const;
  // What the table says in place of its rows when the filter lets none through (UTF-8).
  std::string NoRowWithinFilterText(const TItemFilter& Filter) const;
  // Whether the grid shows this unit and category, as the controls name them.
  bool ShowsView(int Unit, int Category) const;
  void WatchGameFiles();
  // Takes a newly opened model in place of the shown one, the view kept.
  void TakeGame(std::shared_ptr<const TGameModel> Opened);
  // The names of the display in the Name column of ItemTable.
  void ShowNamesInTable();
  // The notice over the table: a failed reload's; else, a line each, what the
  // last reload changed, the damaged asset's and the name overlay's.
  void ShowNotice();
  // Says what DrawnAssetNotice finds in the shown install, unless it said the same last time.
  void TellDamagedAssets();
  std::string reloadChanges_;  // UTF-8, what the last reload changed, until the next action
  std::string toldAssets_;     // the damaged-asset notice last said
  void LayOutGridArea();  // the grid, and the reload notice above it while it shows
  TFileWatch* gameWatch_ = nullptr;

  std::string gameDirOverride_;
  bool ready_ = false;
  // Ends what marks the last action left: the found row, the cells a reload changed and its notice.
  void ClearActionMarks();
  // After a reload that changed something: the notice of what, and the changed cells framed.
  void MarkReloadChanges(const TGameModel& Previous);
  int foundRow_ = 0;
  std::vector<std::pair<int, int>> changedCells_;
};

// The font of the window's texts (and of its grid, in the grid's colour).
TFont WindowFont(TColor colour);

// The filter's bounds for a person: "3 to 10", "at least 3", "at most 0.5".
std::string ItemFilterText(const TItemFilter& Filter);

// The install check's first error in an asset the window draws from (UTF-8,
// for the notice over the table), with how many more there are and where all
// are listed; empty when there is none.
std::string DrawnAssetNotice(const TGameModel& Game);

// Why the model's name overlay is not used (UTF-8, for the notice over the
// table); empty when it is, or none was asked for.
std::string NamesNoticeOf(const TGameModel& Game);

// The window object of the program entry.
extern TFrmZarnV2ItemMain* FrmZarnV2ItemMain;
