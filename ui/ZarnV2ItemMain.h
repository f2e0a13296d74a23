// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: start-up, shut-down, the selection handlers, the glyphs and
// icon sets, the item table and its cell drawing.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "catalogue/ItemInfoManage.h"
#include "catalogue/ItemTableModel.h"
#include "catalogue/UnitClasses.h"
#include "game/GameModel.h"
#include "platform/gui/Controls.h"
#include "platform/gui/FindBar.h"
#include "platform/gui/Graphics.h"
#include "ui/SpeedButtonNames.h"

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

  // Event handlers.
  void FormCreate(TObject* Sender);
  void FormDestroy(TObject* Sender);
  void FormResize(TObject* Sender);
  void SpdBtnEngineClick(TObject* Sender);
  void SpdBtnUnitsINFClick(TObject* Sender);
  void StgItemDrawCell(TObject* Sender, int ACol, int ARow, const TRect& Rect, TGridDrawState State);
  void StgItemFixedCellClick(TObject* Sender, int ACol, int ARow);
  std::string StgItemCellHint(int ACol, int ARow) const;  // code-page-932; empty: no tooltip

  // Selection and picture.
  void FillUnitList();
  void ShowUnitPicture(int UnitIndex);
  // Glyphs and icon sets, as the game model cuts them from the game's sprites.
  void BuildCategoryGlyphs();
  void BuildClassGlyphs();
  void LoadTargetIcons();
  void LoadSensorIcons();
  void LoadCommandIcons();
  // Item table.
  void ShowItems(int UnitIndex, int Category);
  void ClearGrid();
  std::unique_ptr<TBitmap> MakeItemIcon(std::uint16_t SpriteNo) const;  // null when there is no icon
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

  // The eleven speed buttons in the order of the component table.
  std::array<TSpeedButton*, SpeedButtonCount> SpeedButtons() const;
  // True once start-up has reached its last step.
  bool Ready() const { return ready_; }

  // The install the window shows: its items, roster, special commands and
  // pictures. Null before start-up and after a failed one.
  std::shared_ptr<const TGameModel> Game;
  std::string GameDir;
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
  struct TLastFind {
    std::string Text;  // UTF-8, as typed
    TFindHit Hit;
  };
  std::optional<TLastFind> LastFind;  // the last search that found something
  // The grid row a find went to, highlighted until the next action; 0: none.
  int FoundRow() const { return foundRow_; }

 private:
  void FailStartUp(const std::string& cp932Message);
  void FreeIconSets();
  void CopyItemTableToGrid();
  std::unique_ptr<TBitmap> MakeCellIcon(const TCellIcon& Icon) const;
  void AddKeyboardShortcuts();
  void DrawSortMark(int ACol, int ARow, const TRect& Rect);  // over the sorted column's title

  std::string gameDirOverride_;
  bool ready_ = false;
  void ClearFoundRow();
  int foundRow_ = 0;
};

// The window object of the program entry.
extern TFrmZarnV2ItemMain* FrmZarnV2ItemMain;
