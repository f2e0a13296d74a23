// SPDX-License-Identifier: GPL-3.0-or-later
// A string grid: per-cell text and owned bitmap, row heights, column widths, default painting then an owner-draw event.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <QAbstractScrollArea>

#include "platform/gui/Control.h"
#include "platform/gui/Graphics.h"

enum TGridOption {
  goFixedVertLine = 1 << 0,
  goFixedHorzLine = 1 << 1,
  goVertLine = 1 << 2,
  goHorzLine = 1 << 3,
  goRangeSelect = 1 << 4,
  goThumbTracking = 1 << 5,
};

struct TGridDrawState {
  bool Selected = false, Focused = false, Fixed = false;
};

using TDrawCellEvent =
    std::function<void(TObject* Sender, int Col, int Row, const TRect& Rect, TGridDrawState State)>;
using TFixedCellClickEvent = std::function<void(TObject* Sender, int Col, int Row)>;
// The tooltip of a cell, code-page-932; empty for none.
using TCellHintEvent = std::function<std::string(int Col, int Row)>;

// A grid of cells, each with a code-page-932 text and at most one owned bitmap.
// It paints each visible cell by selecting its font on its canvas, filling the
// cell with its background (Color, FixedColor in fixed rows, the selection
// colour in selected cells) and then calling OnDrawCell.
class TStringGrid final : private QAbstractScrollArea, public TControl {
  Q_OBJECT
 public:
  explicit TStringGrid(TControl* Parent);
  ~TStringGrid() override;

  int ColCount() const;
  void SetColCount(int Count);  // cells of removed columns are dropped
  int RowCount() const;
  void SetRowCount(int Count);
  int FixedRows() const;
  void SetFixedRows(int Count);
  int DefaultRowHeight() const;
  void SetDefaultRowHeight(int Height);  // all rows
  int DefaultColWidth() const;
  void SetDefaultColWidth(int Width);  // all columns
  int RowHeights(int Row) const;
  void SetRowHeight(int Row, int Height);
  int ColWidths(int Col) const;
  void SetColWidth(int Col, int Width);

  const std::string& Cells(int Col, int Row) const;
  void SetCell(int Col, int Row, const std::string& Text);
  TBitmap* Objects(int Col, int Row) const;
  // The cell takes ownership; nullptr frees what it held.
  void SetObject(int Col, int Row, std::unique_ptr<TBitmap> Bitmap);

  int Col() const;
  int Row() const;
  void SetCol(int Col);
  void SetRow(int Row);
  TRect Selection() const;  // columns Left..Right, rows Top..Bottom, inclusive

  TColor Color() const;
  void SetColor(TColor Colour);
  TColor FixedColor() const;
  void SetFixedColor(TColor Colour);
  void SetGridFont(const TFont& Font);
  const TFont& GridFont() const;
  int Options() const;
  void SetOptions(int Options);
  // The grid's canvas: measures in the grid's font at any time, draws while painting.
  TCanvas& Canvas();
  // Cell rectangle in viewport coordinates (as OnDrawCell gets it).
  TRect CellRect(int Col, int Row) const;
  // Throws EInvalidOperation when the grid cannot take the focus (hidden window).
  void SetFocus();
  // Paints the cells again, for a change that only the drawing handler knows of.
  void Invalidate();

  // Exactly what a mouse click on a fixed cell does.
  void ClickFixedCell(int Col, int Row);
  // The first scrolling row and column shown (the scroll position).
  int TopRow() const;
  int LeftCol() const;
  // Scrolls so that they come first, as far as the grid's extent allows.
  void SetTopRow(int Row);
  void SetLeftCol(int Col);

  TDrawCellEvent OnDrawCell;
  TFixedCellClickEvent OnFixedCellClick;  // a left click on a cell of a fixed row
  TFixedCellClickEvent OnFixedCellRightClick;  // a right click there
  TCellHintEvent OnCellHint;
  // The user moved the current cell (a click, a drag, a key, the wheel); a
  // move by SetCol or SetRow does not fire it.
  TNotifyEvent OnUserMove;

 protected:
  bool viewportEvent(QEvent* Event) override;
  void paintEvent(QPaintEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;
  void mouseMoveEvent(QMouseEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;
  void wheelEvent(QWheelEvent* Event) override;
  void focusInEvent(QFocusEvent* Event) override;
  void focusOutEvent(QFocusEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;
  void scrollContentsBy(int Dx, int Dy) override;

 private:
  void UpdateScrollBars();
  QSize ViewSize() const;
  void ScrollIntoView(int Col, int Row);
  // Makes (col, row) current; extend keeps the anchor of a range selection.
  void MoveCurrent(int Col, int Row, bool Extend);
  void MoveByUser(int Col, int Row, bool Extend);
  bool CellAt(const QPoint& Point, int& Col, int& Row) const;
  struct TImpl;
  std::unique_ptr<TImpl> impl_;
};
