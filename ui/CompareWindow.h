// SPDX-License-Identifier: GPL-3.0-or-later
// The comparison window: two to four units side by side in one category,
// one row per item any of them can mount, the item table's columns drawn as
// the main window draws them, then a column per unit.
#pragma once

#include <array>
#include <vector>

#include "catalogue/ItemComparison.h"
#include "platform/gui/Controls.h"
#include "ui/view/MainView.h"

class TFrmZarnV2ItemMain;

// The comparison's columns: the item's icon, tech level and name, then the
// units' yes/NO columns, then the rest of the item table's columns. The
// answer the window is opened for stands beside the name it is about, on
// screen at the window's first size, not behind the wide columns.
constexpr int CompareLeadingColumns = 3;
// The grid column of compared unit k (from 0), and of the item table's column.
int CompareUnitColumn(int Unit);
int CompareGridColumn(int ItemColumn, int Units);

class TFrmCompare : public TForm {
 public:
  // A window of the main window's: it shows the comparison of the main
  // window's view, from the install the main window shows.
  // Its components (CompareButton1..7, ComAddUnit, ComRemoveUnit,
  // StgCompare) are found by name, as the main window's are.
  TFrmCompare(TFrmZarnV2ItemMain& Main, TMainView& View);

  // These units (roster indexes, MinComparedUnits to MaxComparedUnits) in the category.
  void ShowComparison(const std::vector<int>& Units, int Category);
  // Again, from the install the main window shows now.
  void Refresh();
  void AddUnit(int Unit);
  void RemoveUnit(int Position);  // by its place among the compared units

 private:
  std::array<TSpeedButton*, 8> CategoryButtons{};  // 1..7
  TComboBox* ComAddUnit = nullptr;     // the roster; a pick adds the unit
  TComboBox* ComRemoveUnit = nullptr;  // the compared units; a pick removes it
  TStringGrid* StgCompare = nullptr;

  void CategoryClick(TObject* Sender);
  void ShowTable();  // the view's comparison in the lists and the grid
  void FillUnitLists();
  void FillGrid();
  void DrawCell(int ACol, int ARow, const TRect& Rect);
  std::string CellHint(int ACol, int ARow) const;
  void LayOut();

  TMainView& view_;
};
