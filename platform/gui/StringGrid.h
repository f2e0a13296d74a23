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
    std::function<void(TObject* sender, int col, int row, const TRect& rect, TGridDrawState state)>;
using TFixedCellClickEvent = std::function<void(TObject* sender, int col, int row)>;
// The tooltip of a cell, code-page-932; empty for none.
using TCellHintEvent = std::function<std::string(int col, int row)>;

// A grid of cells, each with a code-page-932 text and at most one owned bitmap.
// It paints each visible cell by selecting its font on its canvas, filling the
// cell with its background (Color, FixedColor in fixed rows, the selection
// colour in selected cells) and then calling OnDrawCell.
class TStringGrid : public TControl<QAbstractScrollArea> {
  Q_OBJECT
 public:
  explicit TStringGrid(QWidget* parent);
  ~TStringGrid() override;

  int ColCount() const;
  void SetColCount(int count);  // cells of removed columns are dropped
  int RowCount() const;
  void SetRowCount(int count);
  int FixedRows() const;
  void SetFixedRows(int count);
  int DefaultRowHeight() const;
  void SetDefaultRowHeight(int height);  // all rows
  int DefaultColWidth() const;
  void SetDefaultColWidth(int width);  // all columns
  int RowHeights(int row) const;
  void SetRowHeight(int row, int height);
  int ColWidths(int col) const;
  void SetColWidth(int col, int width);

  const std::string& Cells(int col, int row) const;
  void SetCell(int col, int row, const std::string& text);
  TBitmap* Objects(int col, int row) const;
  // The cell takes ownership; nullptr frees what it held.
  void SetObject(int col, int row, std::unique_ptr<TBitmap> bitmap);

  int Col() const;
  int Row() const;
  void SetCol(int col);
  void SetRow(int row);
  TRect Selection() const;  // columns Left..Right, rows Top..Bottom, inclusive

  TColor Color() const;
  void SetColor(TColor colour);
  TColor FixedColor() const;
  void SetFixedColor(TColor colour);
  void SetGridFont(const TFont& font);
  const TFont& GridFont() const;
  int Options() const;
  void SetOptions(int options);
  // The grid's canvas: measures in the grid's font at any time, draws while painting.
  TCanvas& Canvas();
  // Cell rectangle in viewport coordinates (as OnDrawCell gets it).
  TRect CellRect(int col, int row) const;
  // Throws EInvalidOperation when the grid cannot take the focus (hidden window).
  void SetFocus();
  // Paints the cells again, for a change that only the drawing handler knows of.
  void Invalidate();

  // Exactly what a mouse click on a fixed cell does.
  void ClickFixedCell(int col, int row);
  // The first scrolling row and column shown (the scroll position).
  int TopRow() const;
  int LeftCol() const;
  // Scrolls so that they come first, as far as the grid's extent allows.
  void SetTopRow(int row);
  void SetLeftCol(int col);

  TDrawCellEvent OnDrawCell;
  TFixedCellClickEvent OnFixedCellClick;  // a left click on a cell of a fixed row
  TFixedCellClickEvent OnFixedCellRightClick;  // a right click there
  TCellHintEvent OnCellHint;
  // The user moved the current cell (a click, a drag, a key, the wheel); a
  // move by SetCol or SetRow does not fire it.
  TNotifyEvent OnUserMove;

 protected:
  bool viewportEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  void UpdateScrollBars();
  QSize ViewSize() const;
  void ScrollIntoView(int col, int row);
  // Makes (col, row) current; extend keeps the anchor of a range selection.
  void MoveCurrent(int col, int row, bool extend);
  void MoveByUser(int col, int row, bool extend);
  bool CellAt(const QPoint& point, int& col, int& row) const;
  struct TImpl;
  std::unique_ptr<TImpl> impl_;
};
