// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/CompareWindow.h"

#include <algorithm>
#include <string>

#include "catalogue/UnitClasses.h"
#include "ui/widgets/FindBar.h"
#include "platform/win/CodePage932.h"
#include "ui/CellDrawing.h"
#include "ui/ErrorReport.h"
#include "ui/SpriteBitmaps.h"
#include "ui/SpeedButtonNames.h"
#include "ui/ZarnV2ItemMain.h"

namespace {

// Compares several units in one item category, in a grid with a row per item and a yes or no
// column per unit. The view owns the units, the category and the resulting table; a pick or a
// click changes them there, and ShowTable then refills the unit lists and the grid. Cell drawing
// and hints look into the view's table again by row number, so the grid has to be refilled
// whenever that table changes. ShowComparison chooses what is compared, and the other calls work
// on that choice.
constexpr int CompareWidth = 900, CompareHeight = 520;
constexpr int CompareMargin = 8;
constexpr int CompareUnitListTop = 48;
constexpr int CompareUnitListWidth = 260;
constexpr int CompareUnitListHeight = 20;
constexpr int CompareGridTop = 76;
constexpr int CompareTitleRowHeight = 32;
constexpr int CompareRowHeight = 64;
constexpr int CompareCategoryGroup = 1;
constexpr int CompareUnitListRows = 20;

// A row that only some of the units can mount: a dark amber behind it, and
// (for a reader who cannot tell the colours apart) a bar along its left edge
// and "no" written out in the units' columns.
constexpr TColor DiffersRowColour = 0x003050;  // blue, green, red
constexpr TColor DiffersBarColour = clWhite;
constexpr int DiffersBarWidth = 5;
constexpr int DiffersBarInset = 2;  // clear of the grid's border, so that it reads as a bar of its own
constexpr int CompareMaxWidth = 1400;  // a first size that fits the columns, within reason
constexpr int CompareScrollBarRoom = 24;

constexpr const char* CloseKey = "Escape";
// Entry 0 of its list is this prompt and no unit, so a picked index is one more than the unit's
// place.
constexpr const char* AddUnitPrompt = "Add a unit…";
constexpr const char* RemoveUnitPrompt = "Remove a unit…";

}  // namespace

int CompareUnitColumn(int Unit) { return CompareLeadingColumns + Unit; }

// Item columns from the fourth on make room for the units. With two units, columns 0 to 2 stay,
// the units take 3 and 4, and item column 3 moves to 5.
int CompareGridColumn(int ItemColumn, int Units) {
  return ItemColumn < CompareLeadingColumns ? ItemColumn : ItemColumn + Units;
}

// The main window must already have its category buttons, because their places, glyphs and names
// are copied here. No units are chosen yet: the grid and the lists stay unfilled until
// ShowComparison.
TFrmCompare::TFrmCompare(TFrmZarnV2ItemMain& Main, TMainView& View) : TForm(&Main), view_(View) {
  SetName("FrmCompare");
  SetCaption(Utf8ToCp932("Compare units"));
  SetFormFont(WindowFont(clWindowText));
  SetColor(clBtnFace);
  SetOuterSize(CompareWidth, CompareHeight);
  SetPosition(TPosition::poOwnerFormCenter);

  // The same buttons as the main window's, with its glyphs, in the same places.
  for (int category = CategoryEngine; category <= CategoryMisc; ++category) {
    // Found by name and used at once, so each name in the table has to match a button of the main
    // window. The names count from 0, the categories from CategoryEngine.
    const TSpeedButton& model =
        *Main.FindComponent<TSpeedButton>(std::string(SpeedButtonNames[static_cast<std::size_t>(category - CategoryEngine)]));
    auto* button = new TSpeedButton(this);
    button->SetName("CompareButton" + std::to_string(category));
    button->SetBounds(model.Left(), model.Top(), model.Width(), model.Height());
    // One shared group, so pressing a category releases the one before.
    button->SetGroupIndex(CompareCategoryGroup);
    if (model.Glyph() != nullptr) {
      button->SetGlyph(*model.Glyph());
      button->SetNumGlyphs(model.NumGlyphs());
    }
    // The hint is the name without its prefix: SpdBtnEngine would give Engine.
    button->SetHint(model.Name().substr(std::string("SpdBtn").size()));
    button->OnClick = [this](TObject* Sender) { ReportErrors([&] { CategoryClick(Sender); }); };
    CategoryButtons[static_cast<std::size_t>(category)] = button;
  }

  ComAddUnit = new TComboBox(this);
  ComAddUnit->SetName("ComAddUnit");
  ComAddUnit->SetBounds(CompareMargin, CompareUnitListTop, CompareUnitListWidth, CompareUnitListHeight);
  ComAddUnit->SetDropDownCount(CompareUnitListRows);
  ComAddUnit->SetHint("Add a unit to the comparison (four at most)");
  ComAddUnit->OnClick = [this](TObject*) {
    const int picked = ComAddUnit->ItemIndex();
    // The index is read before this reset. Going back to the prompt lets the same entry be picked
    // again, also when the view turned the pick down and the list was not refilled.
    ComAddUnit->SetItemIndex(0);
    if (picked > 0) ReportErrors([&] { AddUnit(picked - 1); });
  };
  ComRemoveUnit = new TComboBox(this);
  ComRemoveUnit->SetName("ComRemoveUnit");
  ComRemoveUnit->SetBounds(2 * CompareMargin + CompareUnitListWidth, CompareUnitListTop, CompareUnitListWidth,
                           CompareUnitListHeight);
  ComRemoveUnit->SetHint("Take a unit out of the comparison (two stay at least)");
  ComRemoveUnit->OnClick = [this](TObject*) {
    const int picked = ComRemoveUnit->ItemIndex();
    ComRemoveUnit->SetItemIndex(0);
    if (picked > 0) ReportErrors([&] { RemoveUnit(picked - 1); });
  };

  StgCompare = new TStringGrid(this);
  StgCompare->SetName("StgCompare");
  StgCompare->SetColor(clBlack);
  StgCompare->SetFixedColor(clNavy);
  // The count comes before the fixed row: a grid needs at least one row besides its fixed ones.
  StgCompare->SetRowCount(2);
  StgCompare->SetFixedRows(1);
  StgCompare->SetDefaultRowHeight(CompareRowHeight);
  StgCompare->SetGridFont(WindowFont(clLime));
  StgCompare->SetOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goThumbTracking);
  StgCompare->OnDrawCell = [this](TObject*, int Col, int Row, const TRect& Rect, TGridDrawState) {
    DrawCell(Col, Row, Rect);
  };
  StgCompare->OnCellHint = [this](int Col, int Row) { return CellHint(Col, Row); };
  SetTabOrder(ComAddUnit, ComRemoveUnit);
  SetTabOrder(ComRemoveUnit, StgCompare);

  AddShortcut(*this, CloseKey, [this] { Close(); });
  OnResize = [this](TObject*) { LayOut(); };
  LayOut();
}

// Only the grid follows the window's size; the buttons and lists keep their places. A client width
// of 900 leaves 900 - 2 * 8 = 884 for the grid, and a window too small for it gives 0, not a
// negative size.
void TFrmCompare::LayOut() {
  if (StgCompare == nullptr) return;
  StgCompare->SetBounds(CompareMargin, CompareGridTop, std::max(0, ClientWidth() - 2 * CompareMargin),
                        std::max(0, ClientHeight() - CompareGridTop - CompareMargin));
}

// The table is filled before the width is worked out, since filling sizes the columns. A window
// already on screen keeps the size it has.
void TFrmCompare::ShowComparison(const std::vector<int>& Units, int Category) {
  for (int category = CategoryEngine; category <= CategoryMisc; ++category)
    if (category == Category) CategoryButtons[static_cast<std::size_t>(category)]->SetDown(true);
  view_.Compare(Units, Category);
  ShowTable();
  // Opened anew: as wide as its columns, so that every unit's column shows.
  if (!Visible()) {
    // Starts at 2 * 8 + 24 = 40, and each column adds its width and a pixel for the grid line.
    // Columns and lines of 1160 give 1200; a sum of 1500 is held to 1400, and one under 900 is
    // raised to 900.
    int width = 2 * CompareMargin + CompareScrollBarRoom;
    for (int col = 0; col < StgCompare->ColCount(); ++col) width += StgCompare->ColWidths(col) + 1;
    SetClientSize(std::clamp(width, CompareWidth, CompareMaxWidth), ClientHeight());
  }
}

// The view works its comparison out again first; ShowTable alone would show the table it already
// holds.
void TFrmCompare::Refresh() {
  view_.RefreshComparison();
  ShowTable();
}

void TFrmCompare::ShowTable() {
  FillUnitLists();
  FillGrid();
}

// Takes a roster index. When the view answers false nothing is redrawn.
void TFrmCompare::AddUnit(int Unit) {
  if (view_.AddComparedUnit(Unit)) ShowTable();
}

// Takes a place in the compared list, not a roster index: with units 12 and 30 compared, 1 means
// unit 30.
void TFrmCompare::RemoveUnit(int Position) {
  if (view_.RemoveComparedUnit(Position)) ShowTable();
}

// Starts from the current category, so a sender that is none of the buttons just sets the same one
// again.
void TFrmCompare::CategoryClick(TObject* Sender) {
  int clicked = view_.ComparedCategory();
  for (int category = CategoryEngine; category <= CategoryMisc; ++category)
    if (Sender == CategoryButtons[static_cast<std::size_t>(category)]) clicked = category;
  view_.SetComparedCategory(clicked);
  ShowTable();
}

// The handlers count on this order: the prompt, then the units in roster order in one list and in
// compared order in the other. Both are refilled after each change, as the second list and the
// enabled states depend on how many units are compared.
void TFrmCompare::FillUnitLists() {
  const auto className = [](int Unit) { return std::string(UnitClassNames[static_cast<std::size_t>(UnitClassOf(Unit))]); };
  ComAddUnit->Clear();
  ComAddUnit->Add(Utf8ToCp932(AddUnitPrompt));
  for (int unit = 0; unit < UnitCount; ++unit)
    ComAddUnit->Add(className(unit) + "  " + view_.ShownUnitName(unit));
  ComAddUnit->SetItemIndex(0);
  // Disabling the lists at the two limits keeps the user from picking a unit too many here, or
  // taking out one too many below.
  ComAddUnit->SetEnabled(static_cast<int>(view_.ComparedUnits().size()) < MaxComparedUnits);
  ComRemoveUnit->Clear();
  ComRemoveUnit->Add(Utf8ToCp932(RemoveUnitPrompt));
  for (const int unit : view_.ComparedUnits()) ComRemoveUnit->Add(className(unit) + "  " + view_.ShownUnitName(unit));
  ComRemoveUnit->SetItemIndex(0);
  ComRemoveUnit->SetEnabled(static_cast<int>(view_.ComparedUnits().size()) > MinComparedUnits);
}

void TFrmCompare::FillGrid() {
  const TComparisonTable& table = view_.Comparison();
  TStringGrid& grid = *StgCompare;
  // Cleared at the old size, before the counts change. Icons are set only where a cell has one, so
  // an old icon would otherwise stay under a new row's text.
  for (int row = 0; row < grid.RowCount(); ++row)
    for (int col = 0; col < grid.ColCount(); ++col) {
      grid.SetCell(col, row, "");
      grid.SetObject(col, row, nullptr);
    }
  const int itemCols = static_cast<int>(table.Titles.size());
  const int unitCols = static_cast<int>(table.Units.size());
  const int cols = std::max(1, itemCols + unitCols);
  const int rows = static_cast<int>(table.Rows.size());
  grid.SetColCount(cols);
  // One title row and at least one row below it: no items still give 2 rows, the second blank, and
  // the cursor can be put on row 1.
  grid.SetRowCount(std::max(rows + 1, 2));
  grid.SetRowHeight(0, CompareTitleRowHeight);
  for (int col = 0; col < itemCols; ++col)
    grid.SetCell(CompareGridColumn(col, unitCols), 0, table.Titles[static_cast<std::size_t>(col)]);
  // Names as the main window shows them (NameDisplay).
  for (int k = 0; k < unitCols; ++k)
    grid.SetCell(CompareUnitColumn(k), 0, view_.ShownUnitName(table.Units[static_cast<std::size_t>(k)]));
  for (int r = 0; r < rows; ++r) {
    const TComparisonRow& source = table.Rows[static_cast<std::size_t>(r)];
    for (int col = 0; col < itemCols; ++col) {
      const TItemTableCell& cell = source.Row.Cells[static_cast<std::size_t>(col)];
      const int at = CompareGridColumn(col, unitCols);
      // Row r of the table is grid row r + 1, below the titles. A cell without an icon keeps the
      // null object set above.
      if (std::optional<TSpriteImage> icon = view_.Game()->CellIcon(cell.Icon)) grid.SetObject(at, r + 1, NewBitmapOf(*icon));
      grid.SetCell(at, r + 1, view_.ShownCellText(source.Row, table.Category, static_cast<std::size_t>(col)));
    }
    // Mounts runs parallel to the table's Units, so answer k belongs under the name written for
    // unit k.
    for (std::size_t k = 0; k < source.Mounts.size(); ++k)
      grid.SetCell(CompareUnitColumn(static_cast<int>(k)), r + 1, MountsText(source.Mounts[k]));
  }
  // Sized once all texts are in, as the widths depend on them.
  AutoSizeItemColumns(grid);
  grid.SetCol(0);
  grid.SetRow(1);
  grid.Invalidate();
}

// For the title row the subtraction wraps to a huge index, but ARow >= 1 is tested first and stops
// it. The blank row of an empty comparison fails the size test, so neither is marked as differing.
void TFrmCompare::DrawCell(int ACol, int ARow, const TRect& Rect) {
  const TComparisonTable& table = view_.Comparison();
  const std::size_t at = static_cast<std::size_t>(ARow - 1);
  const bool differs = ARow >= 1 && at < table.Rows.size() && table.Rows[at].Differs();
  DrawItemCell(*StgCompare, ACol, ARow, Rect, differs ? std::optional<TColor>(DiffersRowColour) : std::nullopt);
  // Painted after the cell, which would cover it otherwise. In a cell with its left edge at 10 and
  // running from 100 to 164, the bar spans 12 to 17 across and 102 to 162 down.
  if (differs && ACol == 0) {
    TCanvas& canvas = StgCompare->Canvas();
    canvas.SetBrushColor(DiffersBarColour);
    canvas.FillRect({Rect.Left + DiffersBarInset, Rect.Top + DiffersBarInset,
                     Rect.Left + DiffersBarInset + DiffersBarWidth, Rect.Bottom - DiffersBarInset});
  }
}

// The column does not matter: a row's cells share one hint, with a line per compared unit. The
// title row and the blank row of an empty comparison tell how to close the window instead.
std::string TFrmCompare::CellHint(int /*ACol*/, int ARow) const {
  const TComparisonTable& table = view_.Comparison();
  const std::size_t at = static_cast<std::size_t>(ARow - 1);
  if (ARow < 1 || at >= table.Rows.size()) return "Esc closes this window.";
  const TComparisonRow& row = table.Rows[at];
  std::string hint = row.Differs() ? "Not every unit here mounts it:" : "Every unit here mounts it:";
  for (std::size_t k = 0; k < row.Mounts.size(); ++k)
    hint += "\n" + std::string(MountsText(row.Mounts[k])) + "  " + view_.ShownUnitName(table.Units[k]);
  return hint;
}

// The main window's side: opening the comparison.
