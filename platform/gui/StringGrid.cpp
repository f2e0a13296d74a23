// SPDX-License-Identifier: GPL-3.0-or-later
// The string grid: cells with text and an owned bitmap, fixed rows at the
// top, a current cell and a range selection, scrolling by whole rows and
// columns, and default painting followed by the owner-draw event.
#include "platform/gui/StringGrid.h"

#include <algorithm>
#include <stdexcept>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <QStyleOptionFocusRect>
#include <QToolTip>


namespace {

constexpr int DefaultCount = 5;
constexpr int InitialRowHeight = 24;
constexpr int InitialColWidth = 64;
constexpr int TextMargin = 2;
constexpr TColor BodyLineColour = clGray;
constexpr TColor FixedLineColour = clBlack;
// goThumbTracking is left out, so a new grid scrolls when the scroll bar's thumb is released, not
// while it is dragged.
constexpr int InitialOptions = goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect;
constexpr int WheelNotch = QWheelEvent::DefaultDeltasPerStep;

// The bitmap is owned, which makes a cell movable but not copyable. It is null until SetObject
// gives the cell one.
struct TCell {
  std::string text;
  std::unique_ptr<TBitmap> object;
};

// The focus rectangle: every other pixel along the inside of the cell's edge
// inverted, so that it shows on whatever the owner drew there.
void DrawFocusRect(QPainter& Painter, const QRect& Cell) {
  if (Cell.isEmpty()) return;
  Painter.save();
  // XOR with white flips the colour bits, so the dots contrast with what lies beneath. A pixel
  // dotted twice would be back to its old colour, which is why the loops below visit each edge
  // pixel once.
  Painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  const QColor invert(Qt::white);
  const auto dot = [&](int X, int Y) {
    if (((X + Y) & 1) == 0) Painter.fillRect(X, Y, 1, 1, invert);
  };
  for (int x = Cell.left(); x <= Cell.right(); ++x) {
    dot(x, Cell.top());
    // In a cell one pixel high the top and bottom edges are the same row, and dotting it twice
    // would erase it.
    if (Cell.bottom() != Cell.top()) dot(x, Cell.bottom());
  }
  // The corners were dotted with the top and bottom edges, so the sides start one pixel below and
  // stop one pixel above them.
  for (int y = Cell.top() + 1; y < Cell.bottom(); ++y) {
    dot(Cell.left(), y);
    if (Cell.right() != Cell.left()) dot(Cell.right(), y);
  }
  Painter.restore();
}

}  // namespace

// The grid's whole state apart from its scroll bars. rowHeights and cells have rowCount entries,
// colWidths and each row of cells have colCount, and a change of either count must resize them
// together. The view position is held twice: the vertical bar's value is topRow minus fixedRows
// and the horizontal bar's is leftCol, and UpdateScrollBars and scrollContentsBy bring the two
// back into step.
struct TStringGrid::TImpl {
  int colCount = DefaultCount, rowCount = DefaultCount;
  int fixedRows = 1;
  int defaultRowHeight = InitialRowHeight, defaultColWidth = InitialColWidth;
  std::vector<int> rowHeights = std::vector<int>(DefaultCount, InitialRowHeight);
  std::vector<int> colWidths = std::vector<int>(DefaultCount, InitialColWidth);
  std::vector<std::vector<TCell>> cells;  // [row][col]
  int col = 0, row = 1;                   // the current cell
  int anchorCol = 0, anchorRow = 1;       // where a range selection started
  int leftCol = 0, topRow = 1;            // first body column and row in view
  int wheelDelta = 0;                     // wheel turned but not yet a whole notch
  TColor color = clWhite, fixedColor = clBtnFace;
  TFont font;
  int options = InitialOptions;
  TCanvas canvas;
  const std::string noText;

  TImpl() {
    cells.resize(DefaultCount);
    for (auto& cellRow : cells) cellRow.resize(DefaultCount);
  }

  bool IsFixed(int R) const { return R < fixedRows; }
  // The gap after a row or column: one pixel when lines of its kind are on.
  int RowGap(int R) const {
    return (options & (R < fixedRows ? goFixedHorzLine : goHorzLine)) != 0 ? 1 : 0;
  }
  // One gap serves the whole column, fixed rows included, so that the cells of a column line up.
  // It depends on goVertLine alone; goFixedVertLine decides just the colour the gap gets in fixed
  // rows.
  int ColGap() const { return (options & goVertLine) != 0 ? 1 : 0; }
  // The distance to the start of the next row: 24 pixels of height and a line make 25. CellRect
  // leaves the gap out, while hit testing and scrolling count it.
  int RowExtent(int R) const { return rowHeights[static_cast<std::size_t>(R)] + RowGap(R); }
  int ColExtent(int C) const { return colWidths[static_cast<std::size_t>(C)] + ColGap(); }

  int FixedHeight() const {
    int total = 0;
    for (int r = 0; r < fixedRows; ++r) total += RowExtent(r);
    return total;
  }
  // Where a row starts in the viewport, or -1 when it is scrolled off the top.
  int RowTop(int R) const {
    if (R < fixedRows) {
      int y = 0;
      for (int i = 0; i < R; ++i) y += RowExtent(i);
      return y;
    }
    // Body rows are stacked under the fixed ones from topRow on. With one fixed row, topRow 3 and
    // extents of 25, row 3 starts at 25, row 5 at 75, and row 2 gives -1.
    if (R < topRow) return -1;
    int y = FixedHeight();
    for (int i = topRow; i < R; ++i) y += RowExtent(i);
    return y;
  }
  int ColLeft(int C) const {
    // There are no fixed columns, so leftCol starts at 0 and whatever lies before it is out of
    // view.
    if (C < leftCol) return -1;
    int x = 0;
    for (int i = leftCol; i < C; ++i) x += ColExtent(i);
    return x;
  }
  // The smallest first row (column) that still shows the last one in full.
  int MaxTopRow(int ViewHeight) const {
    if (rowCount <= fixedRows) return fixedRows;
    const int room = ViewHeight - FixedHeight();
    // Works back from the last row, which counts even when it does not fit, so that the result is
    // a real row. With 20 rows, one of them fixed, extents of 25 and a view of 130, the room is
    // 105: rows 19 down to 16 use 100, row 15 would make 125, and the result is 16.
    int first = rowCount - 1, used = RowExtent(first);
    while (first - 1 >= fixedRows && used + RowExtent(first - 1) <= room) used += RowExtent(--first);
    return first;
  }
  int MaxLeftCol(int ViewWidth) const {
    int first = colCount - 1, used = ColExtent(first);
    while (first - 1 >= 0 && used + ColExtent(first - 1) <= ViewWidth) used += ColExtent(--first);
    return first;
  }
  bool InSelection(int C, int R) const {
    // The anchor may lie on either side of the current cell, so both ends are ordered first; the
    // two corners themselves belong to the selection.
    return C >= std::min(col, anchorCol) && C <= std::max(col, anchorCol) &&
           R >= std::min(row, anchorRow) && R <= std::max(row, anchorRow);
  }
  void CheckCell(int C, int R) const {
    if (C < 0 || C >= colCount || R < 0 || R >= rowCount) throw std::out_of_range("grid index out of range");
  }
  TCell& Cell(int C, int R) {
    CheckCell(C, R);
    return cells[static_cast<std::size_t>(R)][static_cast<std::size_t>(C)];
  }
  const TCell& Cell(int C, int R) const {
    CheckCell(C, R);
    return cells[static_cast<std::size_t>(R)][static_cast<std::size_t>(C)];
  }
  // Keeps the current cell, the anchor and the view inside the body.
  void ClampPositions() {
    // std::clamp needs a lower bound no greater than the upper one. The max ensures this for rows,
    // and for columns the count of at least 1 that SetColCount enforces.
    const int lastCol = colCount - 1, lastRow = std::max(rowCount - 1, fixedRows);
    col = std::clamp(col, 0, lastCol);
    row = std::clamp(row, fixedRows, lastRow);
    anchorCol = std::clamp(anchorCol, 0, lastCol);
    anchorRow = std::clamp(anchorRow, fixedRows, lastRow);
    leftCol = std::clamp(leftCol, 0, lastCol);
    topRow = std::clamp(topRow, fixedRows, lastRow);
  }
};

TStringGrid::TStringGrid(TControl* Parent)
    : QAbstractScrollArea(NativeOf(Parent)), TControl(static_cast<QWidget&>(*this)), impl_(std::make_unique<TImpl>()) {
  setFocusPolicy(Qt::StrongFocus);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // Qt no longer clears the viewport before a paint, so paintEvent has to cover the whole dirty
  // area itself, line gaps and empty space included.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  // Sets the options again although TImpl already has them, because this also passes the tracking
  // mode to the scroll bars and works out their first ranges.
  SetOptions(InitialOptions);
}

// Defined here because destroying the owned TImpl needs its complete type.
TStringGrid::~TStringGrid() = default;

int TStringGrid::ColCount() const { return impl_->colCount; }
int TStringGrid::RowCount() const { return impl_->rowCount; }
int TStringGrid::FixedRows() const { return impl_->fixedRows; }

void TStringGrid::SetColCount(int Count) {
  TImpl& g = *impl_;
  // At least one column must remain: ClampPositions and MaxLeftCol both work from colCount - 1 as
  // an index.
  Count = std::max(Count, 1);
  g.colCount = Count;
  g.colWidths.resize(static_cast<std::size_t>(Count), g.defaultColWidth);
  // Shrinking destroys the cells cut off together with their bitmaps; growing adds empty cells.
  for (auto& cellRow : g.cells) cellRow.resize(static_cast<std::size_t>(Count));
  g.ClampPositions();
  UpdateScrollBars();
}

void TStringGrid::SetRowCount(int Count) {
  TImpl& g = *impl_;
  Count = std::max(Count, 1);
  // Keeps at least one body row for the current cell to stand in. Going down to 2 rows with 3
  // fixed leaves 1 fixed.
  if (g.fixedRows >= Count) g.fixedRows = Count - 1;
  g.rowCount = Count;
  g.rowHeights.resize(static_cast<std::size_t>(Count), g.defaultRowHeight);
  g.cells.resize(static_cast<std::size_t>(Count));
  // Rows just added have no columns yet; rows that were there already have this size and stay as
  // they are.
  for (auto& cellRow : g.cells) cellRow.resize(static_cast<std::size_t>(g.colCount));
  g.ClampPositions();
  UpdateScrollBars();
}

void TStringGrid::SetFixedRows(int Count) {
  // Unlike SetRowCount, which lowers the fixed rows to fit, this refuses a count that would leave
  // no body row. Raising the fixed rows is therefore done after raising the row count.
  if (Count < 0 || Count >= impl_->rowCount) throw std::invalid_argument("fixed row count must be less than row count");
  impl_->fixedRows = Count;
  impl_->ClampPositions();
  UpdateScrollBars();
}

int TStringGrid::DefaultRowHeight() const { return impl_->defaultRowHeight; }
void TStringGrid::SetDefaultRowHeight(int Height) {
  impl_->defaultRowHeight = std::max(Height, 0);
  // Overwrites heights given to single rows, so SetRowHeight has to come after this call to last.
  // SetDefaultColWidth treats the columns the same way.
  std::fill(impl_->rowHeights.begin(), impl_->rowHeights.end(), impl_->defaultRowHeight);
  UpdateScrollBars();
}

int TStringGrid::DefaultColWidth() const { return impl_->defaultColWidth; }
void TStringGrid::SetDefaultColWidth(int Width) {
  impl_->defaultColWidth = std::max(Width, 0);
  std::fill(impl_->colWidths.begin(), impl_->colWidths.end(), impl_->defaultColWidth);
  UpdateScrollBars();
}

int TStringGrid::RowHeights(int Row) const {
  // Column 0 always exists, so this checks the row alone; ColWidths uses row 0 likewise.
  impl_->CheckCell(0, Row);
  return impl_->rowHeights[static_cast<std::size_t>(Row)];
}
void TStringGrid::SetRowHeight(int Row, int Height) {
  impl_->CheckCell(0, Row);
  // A negative height becomes 0. A row of height 0 still takes the one-pixel gap while its lines
  // are on.
  impl_->rowHeights[static_cast<std::size_t>(Row)] = std::max(Height, 0);
  UpdateScrollBars();
}

int TStringGrid::ColWidths(int Col) const {
  impl_->CheckCell(Col, 0);
  return impl_->colWidths[static_cast<std::size_t>(Col)];
}
void TStringGrid::SetColWidth(int Col, int Width) {
  impl_->CheckCell(Col, 0);
  impl_->colWidths[static_cast<std::size_t>(Col)] = std::max(Width, 0);
  UpdateScrollBars();
}

// The reference is to the cell's own string: a later SetCell shows through it, and a change of the
// column or row count can leave it dangling.
const std::string& TStringGrid::Cells(int Col, int Row) const { return impl_->Cell(Col, Row).text; }
void TStringGrid::SetCell(int Col, int Row, const std::string& Text) {
  impl_->Cell(Col, Row).text = Text;
  viewport()->update();
}

// The grid keeps ownership. The pointer is null for a cell without a bitmap and dies when
// SetObject replaces the bitmap or the cell is removed.
TBitmap* TStringGrid::Objects(int Col, int Row) const { return impl_->Cell(Col, Row).object.get(); }
void TStringGrid::SetObject(int Col, int Row, std::unique_ptr<TBitmap> Bitmap) {
  impl_->Cell(Col, Row).object = std::move(Bitmap);
  viewport()->update();
}

int TStringGrid::Col() const { return impl_->col; }
int TStringGrid::Row() const { return impl_->row; }
// Moves made from code drop a range selection and do not fire OnUserMove, so a handler of that
// event may set the position without calling itself again. An index out of range is clamped rather
// than refused.
void TStringGrid::SetCol(int Col) { MoveCurrent(Col, impl_->row, false); }
void TStringGrid::SetRow(int Row) { MoveCurrent(impl_->col, Row, false); }

TRect TStringGrid::Selection() const {
  const TImpl& g = *impl_;
  // Right and Bottom are the last selected column and row, inclusive here, unlike a pixel
  // rectangle's. Current cell (2, 3) with anchor (0, 1) gives 0, 1, 2, 3: three columns, though
  // Width() says 2.
  return {std::min(g.col, g.anchorCol), std::min(g.row, g.anchorRow), std::max(g.col, g.anchorCol),
          std::max(g.row, g.anchorRow)};
}

TColor TStringGrid::Color() const { return impl_->color; }
void TStringGrid::SetColor(TColor Colour) {
  impl_->color = Colour;
  viewport()->update();
}
TColor TStringGrid::FixedColor() const { return impl_->fixedColor; }
void TStringGrid::SetFixedColor(TColor Colour) {
  impl_->fixedColor = Colour;
  viewport()->update();
}

void TStringGrid::SetGridFont(const TFont& Font) {
  impl_->font = Font;
  // The font is held twice because a draw handler can change the canvas's own; paintEvent and
  // Canvas() restore it from the grid's copy.
  impl_->canvas.SetFont(Font);
  viewport()->update();
}
const TFont& TStringGrid::GridFont() const { return impl_->font; }

int TStringGrid::Options() const { return impl_->options; }
void TStringGrid::SetOptions(int Options) {
  impl_->options = Options;
  const bool tracking = (Options & goThumbTracking) != 0;
  verticalScrollBar()->setTracking(tracking);
  horizontalScrollBar()->setTracking(tracking);
  // With range selection switched off, an existing range shrinks to the current cell, as nothing
  // else would clear it before the next move.
  if ((Options & goRangeSelect) == 0) {
    impl_->anchorCol = impl_->col;
    impl_->anchorRow = impl_->row;
  }
  UpdateScrollBars();
}

TCanvas& TStringGrid::Canvas() {
  // Outside a paint the canvas only measures; keep it in the grid's font.
  if (!impl_->canvas.Drawing()) impl_->canvas.SetFont(impl_->font);
  return impl_->canvas;
}

TRect TStringGrid::CellRect(int Col, int Row) const {
  const TImpl& g = *impl_;
  if (Col < 0 || Col >= g.colCount || Row < 0 || Row >= g.rowCount) return {};
  const int left = g.ColLeft(Col), top = g.RowTop(Row);
  const QSize view = ViewSize();
  // A cell scrolled out, or starting beyond the right or bottom edge, gives an empty rectangle.
  // One that is partly in view is returned at full size, not cut to the viewport.
  if (left < 0 || top < 0 || left >= view.width() || top >= view.height()) return {};
  return {left, top, left + g.colWidths[static_cast<std::size_t>(Col)],
          top + g.rowHeights[static_cast<std::size_t>(Row)]};
}

void TStringGrid::SetFocus() {
  if (!isVisible() || !isEnabled()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
  setFocus(Qt::OtherFocusReason);
}

// A grid resized while hidden has not laid out its viewport yet; the start-up
// code fills and positions it before the window shows.
QSize TStringGrid::ViewSize() const {
  // contentsRect makes no allowance for scroll bars, so the size is provisional until resizeEvent
  // works the ranges out again.
  return testAttribute(Qt::WA_PendingResizeEvent) ? contentsRect().size() : viewport()->size();
}

void TStringGrid::UpdateScrollBars() {
  TImpl& g = *impl_;
  // Positions are brought into range first, because the counts or fixed rows may just have changed
  // under them.
  g.ClampPositions();
  const QSize view = ViewSize();
  const int maxTop = g.MaxTopRow(view.height()), maxLeft = g.MaxLeftCol(view.width());
  QScrollBar* vertical = verticalScrollBar();
  QScrollBar* horizontal = horizontalScrollBar();
  vertical->setRange(0, maxTop - g.fixedRows);
  // A page is the number of rows in the last full view, 4 for 20 rows with maxTop 16. The Page Up
  // and Page Down keys move by this step too.
  vertical->setPageStep(std::max(1, g.rowCount - maxTop));
  vertical->setValue(g.topRow - g.fixedRows);
  horizontal->setRange(0, maxLeft);
  horizontal->setPageStep(std::max(1, g.colCount - maxLeft));
  horizontal->setValue(g.leftCol);
  // The bars limit what they are given, so the view is read back from them. With one fixed row and
  // maxTop 16 the range is 0 to 15; a topRow of 19 asks for 18, gets 15 and becomes 16.
  g.topRow = g.fixedRows + vertical->value();
  g.leftCol = horizontal->value();
  viewport()->update();
}

void TStringGrid::ScrollIntoView(int Col, int Row) {
  TImpl& g = *impl_;
  const QSize view = ViewSize();
  // Fixed rows are drawn whatever the scroll position, so just a body row can call for vertical
  // scrolling.
  if (Row >= g.fixedRows) {
    // A row above the view becomes the top row; otherwise the search starts from the present top,
    // so a row already in full view moves nothing.
    int top = std::min(g.topRow, Row);
    // Move down until the row's bottom is inside the view, never past the end.
    const int maxTop = g.MaxTopRow(view.height());
    while (top < Row && top < maxTop) {
      // Measures from the candidate top row to the bottom of the wanted one. With extents of 25,
      // one fixed row, a view of 130 and topRow 1, row 6 needs top 3: 25 + 4 * 25 = 125 fits,
      // whereas top 2 would need 150.
      int bottom = g.FixedHeight();
      for (int r = top; r <= Row; ++r) bottom += g.RowExtent(r);
      if (bottom <= view.height()) break;
      ++top;
    }
    // topRow is not set here: a changed bar value reaches scrollContentsBy, which updates it.
    verticalScrollBar()->setValue(top - g.fixedRows);
  }
  int left = std::min(g.leftCol, Col);
  const int maxLeft = g.MaxLeftCol(view.width());
  while (left < Col && left < maxLeft) {
    int right = 0;
    for (int c = left; c <= Col; ++c) right += g.ColExtent(c);
    if (right <= view.width()) break;
    ++left;
  }
  horizontalScrollBar()->setValue(left);
}

void TStringGrid::MoveCurrent(int Col, int Row, bool Extend) {
  TImpl& g = *impl_;
  g.col = std::clamp(Col, 0, g.colCount - 1);
  g.row = std::clamp(Row, g.fixedRows, std::max(g.rowCount - 1, g.fixedRows));
  // Bringing the anchor along collapses the selection to one cell; leaving it behind is what
  // extends the range.
  if (!Extend || (g.options & goRangeSelect) == 0) {
    g.anchorCol = g.col;
    g.anchorRow = g.row;
  }
  ScrollIntoView(g.col, g.row);
  // Needed even when nothing scrolled, since the highlight and focus frame have moved.
  viewport()->update();
}

void TStringGrid::Invalidate() { viewport()->update(); }

void TStringGrid::MoveByUser(int Col, int Row, bool Extend) {
  MoveCurrent(Col, Row, Extend);
  // Fires after the move, so the handler reads the new position. It also fires when clamping left
  // the cell where it was, as with Up on the first body row.
  if (OnUserMove) OnUserMove(this);
}

bool TStringGrid::CellAt(const QPoint& Point, int& Col, int& Row) const {
  const TImpl& g = *impl_;
  Col = -1;
  Row = -1;
  for (int c = 0; c < g.colCount; ++c) {
    const int left = g.ColLeft(c);
    // The extent includes the gap, so a click on a grid line counts for the cell to its left or
    // above it. At width 64 with lines on, x = 64 is still the first column.
    if (left >= 0 && Point.x() >= left && Point.x() < left + g.ColExtent(c)) Col = c;
  }
  for (int r = 0; r < g.rowCount; ++r) {
    const int top = g.RowTop(r);
    if (top >= 0 && Point.y() >= top && Point.y() < top + g.RowExtent(r)) Row = r;
  }
  // A point beyond the last column or row fails, though the other index may have been filled in;
  // callers use the pair on success alone.
  return Col >= 0 && Row >= 0;
}

void TStringGrid::mousePressEvent(QMouseEvent* Event) {
  if (Event->button() == Qt::RightButton) {
    int col = 0, row = 0;
    // A right click is reported for fixed cells and otherwise ignored; it moves neither the focus
    // nor the current cell.
    if (CellAt(Event->position().toPoint(), col, row) && impl_->IsFixed(row) && OnFixedCellRightClick)
      OnFixedCellRightClick(this, col, row);
    return;
  }
  if (Event->button() != Qt::LeftButton) return;
  // Focus is taken before the hit test, so a click on the empty area gives the grid the keyboard
  // too.
  setFocus(Qt::MouseFocusReason);
  int col = 0, row = 0;
  if (!CellAt(Event->position().toPoint(), col, row)) return;
  // Fixed cells cannot become current, so a click there is reported through its own event and the
  // selection stays.
  if (impl_->IsFixed(row)) {
    ClickFixedCell(col, row);
    return;
  }
  MoveByUser(col, row, (Event->modifiers() & Qt::ShiftModifier) != 0);
}

int TStringGrid::TopRow() const { return impl_->topRow; }
int TStringGrid::LeftCol() const { return impl_->leftCol; }

void TStringGrid::SetTopRow(int Row) {
  // The bar counts from the first body row: with one fixed row, asking for row 10 sets 9. A row
  // past the end stops at the bar's maximum.
  verticalScrollBar()->setValue(std::max(0, Row - impl_->fixedRows));
  UpdateScrollBars();
}

void TStringGrid::SetLeftCol(int Col) {
  horizontalScrollBar()->setValue(std::max(0, Col));
  UpdateScrollBars();
}

void TStringGrid::ClickFixedCell(int Col, int Row) {
  impl_->CheckCell(Col, Row);
  if (OnFixedCellClick) OnFixedCellClick(this, Col, Row);
}

bool TStringGrid::viewportEvent(QEvent* Event) {
  if (Event->type() != QEvent::ToolTip) return QAbstractScrollArea::viewportEvent(Event);
  auto* help = static_cast<QHelpEvent*>(Event);
  int col = 0, row = 0;
  // CellAt runs before the handler is called, so the handler gets a real cell; off the cells the
  // hint is empty and an open tooltip is hidden.
  const std::string hint = OnCellHint && CellAt(help->pos(), col, row) ? OnCellHint(col, row) : std::string();
  if (hint.empty())
    QToolTip::hideText();
  else
    QToolTip::showText(help->globalPos(), AnsiToQString(hint), viewport(), viewport()->rect());
  return true;
}

void TStringGrid::mouseMoveEvent(QMouseEvent* Event) {
  if ((Event->buttons() & Qt::LeftButton) == 0 || (impl_->options & goRangeSelect) == 0) return;
  int col = 0, row = 0;
  if (!CellAt(Event->position().toPoint(), col, row) || impl_->IsFixed(row)) return;
  // Moves within one cell are dropped, so a drag fires OnUserMove when the cell changes and not
  // for each pixel.
  if (col != impl_->col || row != impl_->row) MoveByUser(col, row, true);
}

void TStringGrid::keyPressEvent(QKeyEvent* Event) {
  TImpl& g = *impl_;
  const bool extend = (Event->modifiers() & Qt::ShiftModifier) != 0;
  const int page = std::max(1, verticalScrollBar()->pageStep());
  switch (Event->key()) {
    // The targets may lie outside the grid, such as the row above the first body row; MoveCurrent
    // clamps them.
    case Qt::Key_Up: MoveByUser(g.col, g.row - 1, extend); break;
    case Qt::Key_Down: MoveByUser(g.col, g.row + 1, extend); break;
    case Qt::Key_Left: MoveByUser(g.col - 1, g.row, extend); break;
    case Qt::Key_Right: MoveByUser(g.col + 1, g.row, extend); break;
    case Qt::Key_PageUp: MoveByUser(g.col, g.row - page, extend); break;
    case Qt::Key_PageDown: MoveByUser(g.col, g.row + page, extend); break;
    case Qt::Key_Home: MoveByUser(0, g.row, extend); break;
    case Qt::Key_End: MoveByUser(g.colCount - 1, g.row, extend); break;
    // Keys the grid does not use go to the base class and return before accept, so the event can
    // travel on.
    default: QAbstractScrollArea::keyPressEvent(Event); return;
  }
  Event->accept();
}

// A notch of the wheel moves the current cell one row, as the arrow keys do,
// rather than scrolling the view past it.
void TStringGrid::wheelEvent(QWheelEvent* Event) {
  TImpl& g = *impl_;
  const int delta = Event->angleDelta().y();
  if (delta == 0) {
    QAbstractScrollArea::wheelEvent(Event);
    return;
  }
  // Fine-grained wheels send parts of a notch, which add up here. With a notch of 120, three turns
  // of 50 give 0, 0 and then 1 notch with 30 left over. Division truncates towards zero, so
  // turning the other way works alike: -130 is one notch with -10 left.
  g.wheelDelta += delta;
  const int notches = g.wheelDelta / WheelNotch;
  g.wheelDelta -= notches * WheelNotch;
  // A positive delta means the wheel was turned away from the user, which moves up, hence the
  // subtraction.
  if (notches != 0) MoveByUser(g.col, g.row - notches, false);
  Event->accept();
}

// The focus rectangle is drawn on the cells, inside the viewport, which an
// update of the grid itself leaves alone.
void TStringGrid::focusInEvent(QFocusEvent* Event) {
  QAbstractScrollArea::focusInEvent(Event);
  viewport()->update();
}

void TStringGrid::focusOutEvent(QFocusEvent* Event) {
  QAbstractScrollArea::focusOutEvent(Event);
  viewport()->update();
}

void TStringGrid::resizeEvent(QResizeEvent* Event) {
  QAbstractScrollArea::resizeEvent(Event);
  UpdateScrollBars();
}

void TStringGrid::scrollContentsBy(int, int) {
  // Runs when a bar's value changes, whether by the user or by setValue. The bars count rows and
  // columns, so the pixel deltas are of no use, and the whole viewport is repainted because the
  // fixed rows must stay in place.
  impl_->topRow = impl_->fixedRows + verticalScrollBar()->value();
  impl_->leftCol = horizontalScrollBar()->value();
  viewport()->update();
}

void TStringGrid::paintEvent(QPaintEvent* Event) {
  TImpl& g = *impl_;
  QPainter painter(viewport());
  const QRect dirty = Event->rect();
  const int viewWidth = viewport()->width(), viewHeight = viewport()->height();
  const bool focused = hasFocus();
  TCanvas& canvas = g.canvas;
  canvas.Begin(&painter);

  std::vector<int> rows, cols;
  for (int r = 0; r < std::min(g.fixedRows, g.rowCount); ++r) rows.push_back(r);
  // Collects body rows until one starts below the view, so a last row that is partly visible is
  // included. With extents of 25, one fixed row, topRow 3 and a view of 130, rows 3 to 7 are
  // taken, row 7 showing 5 pixels.
  for (int r = g.topRow, y = g.FixedHeight(); r < g.rowCount && y < viewHeight; y += g.RowExtent(r++)) {
    rows.push_back(r);
  }
  for (int c = g.leftCol, x = 0; c < g.colCount && x < viewWidth; x += g.ColExtent(c++)) {
    cols.push_back(c);
  }

  int right = 0, bottom = 0;
  for (int r : rows) {
    const int top = g.RowTop(r), height = g.rowHeights[static_cast<std::size_t>(r)];
    for (int c : cols) {
      const int left = g.ColLeft(c), width = g.colWidths[static_cast<std::size_t>(c)];
      const int rowGap = g.RowGap(r), colGap = g.ColGap();
      // The drawn area's edges are updated before the dirty test, because the fills after the loop
      // need them for skipped cells as well.
      right = std::max(right, left + width + colGap);
      bottom = std::max(bottom, top + height + rowGap);
      if (!dirty.intersects(QRect(left, top, width + colGap, height + rowGap))) continue;

      TGridDrawState state;
      state.Fixed = g.IsFixed(r);
      state.Focused = focused && c == g.col && r == g.row;
      // The focused cell shows its focus frame instead of the highlight.
      state.Selected = !state.Fixed && g.InSelection(c, r) && !state.Focused;
      const TColor background = state.Fixed ? g.fixedColor : state.Selected ? clHighlight : g.color;

      // Grid lines fill the one-pixel gaps right of and below the cell.
      const bool vertical = (g.options & (state.Fixed ? goFixedVertLine : goVertLine)) != 0;
      const bool horizontal = (g.options & (state.Fixed ? goFixedHorzLine : goHorzLine)) != 0;
      const QColor line = ToQColor(state.Fixed ? FixedLineColour : BodyLineColour);
      const QColor fill = ToQColor(background);
      // A gap without a line still has to be filled, in the cell's background, as nothing cleared
      // it beforehand.
      if (colGap > 0) painter.fillRect(QRect(left + width, top, colGap, height), vertical ? line : fill);
      if (rowGap > 0) {
        // The strip runs under the column gap too, so the corner pixel takes the horizontal line's
        // colour.
        painter.fillRect(QRect(left, top + height, width + colGap, rowGap), horizontal ? line : fill);
      }

      const TRect rect{left, top, left + width, top + height};
      // Font and brush are set anew for each cell, since the draw handler of the cell before may
      // have changed them.
      canvas.SetFont(g.font);
      canvas.SetBrushColor(background);
      canvas.FillRect(rect);
      // The handler replaces the default text, not the background, which is already filled. It is
      // not clipped to the cell, as the default text is.
      if (OnDrawCell) {
        OnDrawCell(this, c, r, rect, state);
      } else {
        painter.save();
        painter.setClipRect(QRect(left, top, width, height));
        canvas.TextOut(left + TextMargin, top + TextMargin, g.cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)].text);
        painter.restore();
      }
      // Drawn last, so that it inverts what the handler or the text left there.
      if (state.Focused) DrawFocusRect(painter, QRect(left, top, width, height));
    }
  }
  // What lies beyond the last column and row shows the grid's colour.
  const QColor empty = ToQColor(g.color);
  // The right strip takes the full height and the lower one stops where it begins, so they do not
  // overlap. Five columns of 65 and five rows of 25 in a 400 by 200 view leave 75 pixels on the
  // right and, under the cells, a strip 325 wide and 75 high.
  if (right < viewWidth) painter.fillRect(QRect(right, 0, viewWidth - right, viewHeight), empty);
  if (bottom < viewHeight) painter.fillRect(QRect(0, bottom, std::min(right, viewWidth), viewHeight - bottom), empty);
  // The canvas must be detached before the local painter is destroyed; afterwards it just
  // measures.
  canvas.End();
}
