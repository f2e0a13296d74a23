// SPDX-License-Identifier: GPL-3.0-or-later
// The main window. Its components: seven category buttons and four unit
// class buttons (SpdBtnEngine..SpdBtnMisc, SpdBtnUnitsINF..SpdBtnUnitsSPE),
// the unit list (ComUnit), the unit's picture (ImgUnit) and the item table
// (StgItem); beyond them, hidden until used, the find bar, the notice strip
// over the table, the build pane under it and the comparison window. It
// starts up from the install, shows the unit and category the buttons and
// the list choose, and draws the item table with the glyphs and icon sets it
// cuts from the game's sprites.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/ItemFind.h"
#include "catalogue/ItemInfoManage.h"
#include "catalogue/ItemTableModel.h"
#include "catalogue/ItemTableSort.h"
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
class TFrmChart;

// What the window holds is its view's (View(), no widget in it); its
// components are its own. The program entry, the batch actions and the tests
// use what a user can do, below, and where they must see what a component
// shows, find it by its code name (FindComponent<TStringGrid>("StgItem")),
// the name a script's click: uses.
class TFrmZarnV2ItemMain : public TForm {
 public:
  // Lays the components out; start-up runs from DoCreate (FormCreate).
  // GameDirOverride, when non-empty, stands in for the locator's answer.
  explicit TFrmZarnV2ItemMain(std::string GameDirOverride = {});
  ~TFrmZarnV2ItemMain() override;

  // --- Start-up, for the program entry ---
  // Before start-up: the name overlay to open the install with, shown translated.
  void UseNames(const std::string& File);
  // A start-up failure in English (UTF-8, one line: what was looked at and
  // what to try), told before its dialog; the program entry decides where it
  // goes, and hands it back for the dialog's details. Unset: not told, and
  // the dialog has the sentence alone.
  enum class TStartUpProblem { NoGameDir, GameFiles, RegistryValue };
  std::function<std::string(TStartUpProblem Problem, const std::string& Utf8Detail)> OnStartUpFailure;
  // True once start-up has reached its last step.
  bool Ready() const { return ready_; }
  // Stops reloading on the install's changes, for a run whose message loop
  // will not run again.
  void StopWatchingGameFiles();
  // The game directory start-up found (the file system's name).
  const std::string& GameDir() const { return gameDir_; }

  // --- What the window shows ---
  const TMainView& View() const { return view_; }
  // The icon sets the item table draws from: target slots 1..3, sensor 1..2,
  // command 0..255; null for a slot that holds no bitmap or is out of range.
  const TBitmap* TargetIcon(int Slot) const;
  const TBitmap* SensorIcon(int Slot) const;
  const TBitmap* CommandIcon(int Slot) const;
  bool ComparisonOpen() const;
  bool BuildPaneShown() const;
  bool ChartOpen() const;

  // --- What a user can do ---
  // A speed button clicked, in the order of the component table (SpeedButtonNames).
  void ClickSpeedButton(int Button);
  // Position (from 0) of the unit list picked, as a user picks it; the list's length.
  void PickUnit(int Position);
  int UnitListCount() const;
  // A column's title clicked (a sort), and how many columns the table has.
  void ClickColumnTitle(int Column);
  int ColumnCount() const;
  // Shows a unit (roster index) in a category as a user gets there: its
  // class button, the category's button, the unit picked from the list.
  // Nothing for a unit or category out of range. A picture that cannot be
  // decoded is reported (thrown) once the view is shown.
  void OpenView(int Unit, int Category);
  // Ctrl+F (the find bar), and the text typed into it and Enter.
  void OpenFindBar();
  void FindInBar(const std::string& Utf8Text);
  // Goes to the view and row of the next (or previous) item whose name
  // matches the UTF-8 query, counted from the row on screen, and highlights
  // that row; false, after telling the user, when no name matches.
  bool FindItem(const std::string& Utf8Query, TFindDirection Direction = TFindDirection::Next);
  // By a column: ascending, or descending when it is already sorted ascending by it.
  void SortItems(int Column);
  // The shown table as tab-separated UTF-8, and Ctrl+C: the same to the clipboard.
  std::string ItemTableText() const;
  void CopyItemTable();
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
  // The build of the unit on screen (the view's): the item in, replacing its
  // category's pick; the refusal's reason (UTF-8), nothing changed, otherwise.
  std::optional<std::string> AddToBuild(std::size_t Item);
  // Ctrl+B and "Add to build": the current row's item; a refusal is told as
  // the window tells an error.
  void AddCurrentRowToBuild();
  void EmptyBuild();
  // Ctrl+Shift+B: the build pane shown or hidden.
  void ToggleBuildPane();
  // The chart window for the category on screen (Ctrl+G): its main pair,
  // or these fields (titles or JSON names); the refusal (UTF-8), nothing
  // changed, for a field that is no numeric column of the category.
  void OpenChart();
  std::optional<std::string> OpenChart(const std::string& XField, const std::string& YField);
  // "Chart" in a column title's menu: that column against the main x.
  void OpenChartOfColumn(int Column);
  void CloseChart();
  // A click on a chart's point: the item's row, in the unit on screen when
  // it mounts the item, else in the first unit that does; a filter that
  // hides the row gives way.
  void GoToItem(int Item);
  // Reads the install again and, when it reads well, shows the new catalogue
  // with the same unit, category, sort, filter, current cell and scroll
  // position; otherwise keeps the last good one and says why over the table.
  // True when the new catalogue was taken.
  bool ReloadGame();
  // The overlay (none: no file) and which names to show, at once: the
  // install is opened again with the overlay when the file changes.
  void SetNames(const std::optional<std::string>& File, TNameDisplay Display);
  void SetNameDisplay(TNameDisplay Display);
  // "Names…" in the unit list's context menu: asks for the file and the display.
  void AskNames();

  // --- For the sprite bench ---
  // The glyphs and icon sets cut from this model as start-up cuts them,
  // nothing else drawn again.
  void CutGlyphsAndIcons(std::shared_ptr<const TGameModel> Game);

 private:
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
  TFrmChart* ChartWindow = nullptr;      // likewise
  // The same buttons by category (1..7) and by unit class (0..3), and in the
  // order of the component table.
  std::array<TSpeedButton*, 8> CategoryButtons{};
  std::array<TSpeedButton*, 4> ClassButtons{};
  std::array<TSpeedButton*, SpeedButtonCount> SpeedButtons() const;
  // The icon sets, owned by the window.
  std::array<std::unique_ptr<TBitmap>, 4> TargetIcons;    // 1..3
  std::array<std::unique_ptr<TBitmap>, 3> SensorIcons;    // 1..2
  std::array<std::unique_ptr<TBitmap>, 256> CommandIcons; // 0..255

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
  // The unit's picture drawn; Malformed, with the decoder's words, when it
  // cannot be read (the previous picture then stays).
  TReadStatus ShowUnitPicture(int UnitIndex);
  // What SpdBtnEngineClick does, with the picture's error handed back once
  // the grid shows the unit, for the caller to report when its own work is
  // done (RaisePictureError: as the decoder's error).
  TReadStatus ShowSelection();
  static void RaisePictureError(const TReadStatus& Picture);
  // OpenView, with the picture's error handed back as ShowSelection does.
  TReadStatus ShowView(int Unit, int Category);
  // Whether the grid shows this unit and category, as the controls name them.
  bool ShowsView(int Unit, int Category) const;

  // Glyphs and icon sets, as the game model cuts them from the game's sprites.
  void BuildCategoryGlyphs();
  void BuildClassGlyphs();
  void LoadTargetIcons();
  void LoadSensorIcons();
  void LoadCommandIcons();
  void FreeIconSets();

  // Item table.
  void ShowItems(int UnitIndex, int Category);
  void ClearGrid();
  void AutoSizeColumns();
  void CopyItemTableToGrid();
  std::unique_ptr<TBitmap> MakeCellIcon(const TCellIcon& Icon) const;
  void DrawSortMark(int ACol, int ARow, const TRect& Rect);  // over the sorted column's title
  void DrawFilterMark(int ACol, int ARow, const TRect& Rect);  // in the filtered column's title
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
  // Ends what marks the last action left: the found row, the cells a reload changed and its notice.
  void ClearActionMarks();

  // Start-up, reload and the install.
  void FailStartUp(const std::string& Cp932Message, TStartUpProblem Problem, const std::string& Utf8Detail);
  // The install in the game directory read anew, with the view's name overlay.
  TGameModel::TOpenResult OpenGame() const;
  void WatchGameFiles();
  // Takes a newly opened model in place of the shown one, the view kept.
  void TakeGame(std::shared_ptr<const TGameModel> Opened);
  // Says what the install check finds in the shown install, unless it said the same last time.
  void TellDamagedAssets();

  // The notice over the table: a failed reload's; else, a line each, what the
  // last reload changed, the damaged asset's and the name overlay's.
  void ShowNotice();
  // The grid, with the reload notice above it and the build pane below while they show.
  void LayOutGridArea();
  void AddKeyboardShortcuts();
  void ShowChart();  // the chart window again, while it is open
  void ShowChartWindow();  // the view's chart in its window, opened or brought forward
  void ShowBuild();  // the build pane's slots and summary from the view

  std::string gameDirOverride_;
  std::string gameDir_;
  TGameLocation gameFound_;  // how gameDir_ was found, for the words of a failure that names the folder
  std::unique_ptr<TFileWatch> gameWatch_;
  bool ready_ = false;
  TMainView view_;
};

// The font of the window's texts (and of its grid, in the grid's colour).
TFont WindowFont(TColor Colour);

// The window object of the program entry.
extern TFrmZarnV2ItemMain* FrmZarnV2ItemMain;
