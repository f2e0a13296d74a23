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
#include "ui/widgets/FindBar.h"
#include "platform/gui/Graphics.h"
#include "ui/SpeedButtonNames.h"
#include "ui/view/MainView.h"

class TFileWatch;
class TFrmCompare;
class TNoticeBar;
class TBuildPane;

class TFrmZarnV2ItemMain : public TForm {
 public:
  // Lays the components out; start-up runs from DoCreate (FormCreate).
  // gameDirOverride, when non-empty, stands in for the locator's answer.
  explicit TFrmZarnV2ItemMain(std::string GameDirOverride = {});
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
  TBuildPane* BuildPane = nullptr;  // hidden until Ctrl+Shift+B; below the grid, which shrinks for it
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

  // The build of the unit on screen (the view's): the item in, replacing its
  // category's pick; the refusal's reason (UTF-8), nothing changed, otherwise.
  std::optional<std::string> AddToBuild(std::size_t Item);
  // Ctrl+B and "Add to build": the current row's item; a refusal is told as
  // the window tells an error.
  void AddCurrentRowToBuild();
  void EmptyBuild();
  // Ctrl+Shift+B: the build pane shown or hidden.
  void ToggleBuildPane();
  bool BuildPaneShown() const;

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
  // Stops reloading on the install's changes, for a run whose message loop
  // will not run again.
  void StopWatchingGameFiles();

  // What the window shows, as its actions have left it.
  const TMainView& View() const { return view_; }
  // The model that the glyphs and icon sets are cut from next, with nothing
  // drawn again yet (what the sprite bench times).
  void SetGameForGlyphs(std::shared_ptr<const TGameModel> Game) { view_.TakeGame(std::move(Game)); }
  std::string GameDir;
  // How GameDir was found, for the words of a failure that names the folder.
  TGameLocation GameFound;
  // The install in GameDir read anew, with the view's name overlay.
  TGameModel::TOpenResult OpenGame() const;
  std::array<TSpeedButton*, 8> CategoryButtons{};  // 1..7
  std::array<TSpeedButton*, 4> ClassButtons{};     // 0..3
  std::array<std::unique_ptr<TBitmap>, 4> TargetIcons;    // 1..3
  std::array<std::unique_ptr<TBitmap>, 3> SensorIcons;    // 1..2
  std::array<std::unique_ptr<TBitmap>, 256> CommandIcons; // 0..255

 private:
  void FailStartUp(const std::string& Cp932Message, TStartUpProblem Problem, const std::string& Utf8Detail);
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
  // Whether the grid shows this unit and category, as the controls name them.
  bool ShowsView(int Unit, int Category) const;
  void WatchGameFiles();
  // Takes a newly opened model in place of the shown one, the view kept.
  void TakeGame(std::shared_ptr<const TGameModel> Opened);
  // The notice over the table: a failed reload's; else, a line each, what the
  // last reload changed, the damaged asset's and the name overlay's.
  void ShowNotice();
  void LayOutGridArea();
  void ShowBuild();  // the build pane's slots and summary from the view  // the grid, and the reload notice above it while it shows
  std::unique_ptr<TFileWatch> gameWatch_;

  std::string gameDirOverride_;
  bool ready_ = false;
  // Ends what marks the last action left: the found row, the cells a reload changed and its notice.
  void ClearActionMarks();
  // The shown unit and category's rows again, through the filter and sort
  // that are on, the current cell staying with its item.
  void RebuildItemTable();
  // Where the grid's current cell and scroll stand, and the current cell's item.
  struct TGridPlace {
    int Col, Row, TopRow, LeftCol, Item;
  };
  TGridPlace GridPlace() const;
  // The view's table in the grid again, the current cell and scroll as they were.
  void ShowRebuiltTable(const TGridPlace& Place);
  // Says what the install check finds in the shown install, unless it said the same last time.
  void TellDamagedAssets();
  TMainView view_;
};

// The font of the window's texts (and of its grid, in the grid's colour).
TFont WindowFont(TColor Colour);

// The window object of the program entry.
extern TFrmZarnV2ItemMain* FrmZarnV2ItemMain;
