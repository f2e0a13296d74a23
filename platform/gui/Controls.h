// SPDX-License-Identifier: GPL-3.0-or-later
// The window's components: speed buttons, a pick-only combo box, an image, a
// string grid and the form, each as small as the main window needs it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QWidget>

#include "platform/gui/Application.h"
#include "platform/gui/Graphics.h"

using TObject = QObject;
using TNotifyEvent = std::function<void(TObject* sender)>;

// An operation that the control cannot do in its present state (taking the
// focus while its window is hidden).
class EInvalidOperation : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Position and size in the parent's client coordinates, named as the window's
// code names them. Mixed into each component.
template <typename Base>
class TControl : public Base {
 public:
  using Base::Base;
  int Left() const { return this->x(); }
  int Top() const { return this->y(); }
  int Width() const { return this->width(); }
  int Height() const { return this->height(); }
  void SetLeft(int left) { this->move(left, this->y()); }
  void SetTop(int top) { this->move(this->x(), top); }
  void SetWidth(int width) { this->resize(width, this->height()); }
  void SetHeight(int height) { this->resize(this->width(), height); }
  void SetBounds(int left, int top, int width, int height) { this->setGeometry(left, top, width, height); }
  std::string Name() const { return this->objectName().toStdString(); }
  void SetName(const std::string& name) { this->setObjectName(QString::fromStdString(name)); }
  // The tooltip, code-page-932 like every text the window shows.
  void SetHint(const std::string& hint) { this->setToolTip(AnsiToQString(hint)); }
};

// A speed button without caption. Buttons of one parent with the same group
// index (> 0) are mutually exclusive; the pressed one cannot be raised by
// clicking it again, and such a click still fires OnClick. The glyph is a strip
// of NumGlyphs cells (0 up, 1 disabled, 2 held down, 3 pressed); its bottom-left
// pixel is the transparent colour, through which the button face shows.
class TSpeedButton : public TControl<QWidget> {
  Q_OBJECT
 public:
  explicit TSpeedButton(QWidget* parent);
  int GroupIndex() const { return groupIndex_; }
  void SetGroupIndex(int index) { groupIndex_ = index; }
  bool Down() const { return down_; }
  // From code: presses (raising the rest of the group) or raises; fires nothing.
  void SetDown(bool down);
  const TBitmap* Glyph() const { return glyph_.get(); }
  void SetGlyph(const TBitmap& strip);  // keeps a copy
  int NumGlyphs() const { return numGlyphs_; }
  void SetNumGlyphs(int count);
  // The cell the button shows now: 0 up, 1 disabled, 2 held by the mouse, 3 pressed.
  int GlyphCell() const;
  // Exactly what a mouse click does: press, then OnClick.
  void Click();
  TNotifyEvent OnClick;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  int groupIndex_ = 0;
  bool down_ = false;
  bool held_ = false;
  bool tracking_ = false;  // a left press began on the button and is not yet released
  std::unique_ptr<TBitmap> glyph_;
  int numGlyphs_ = 1;
};

// A drop-down list of code-page-932 strings, pick only. OnClick fires when the
// user picks an entry (also the one already shown), never when code sets ItemIndex.
class TComboBox : public TControl<QComboBox> {
  Q_OBJECT
 public:
  explicit TComboBox(QWidget* parent);
  void Clear();  // entries and shown text
  void Add(const std::string& text);
  int Count() const { return count(); }
  std::string Item(int index) const;
  int ItemIndex() const { return currentIndex(); }
  void SetItemIndex(int index);
  void SetDropDownCount(int rows);
  void SetItemHeight(int pixels);
  // Exactly what the user's pick of an entry does.
  void Pick(int index);
  // The keyboard focus, as Tab gives it.
  void SetFocus() { setFocus(Qt::ShortcutFocusReason); }
  // True while OnClick runs for a step through the closed list by a key
  // (Up, Down, Home, End...), not for a pick from the dropped-down list.
  bool SteppedByKey() const { return steppedByKey_; }
  TNotifyEvent OnClick;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  std::vector<std::string> items_;
  bool steppedByKey_ = false;
};

// An image with its own 24-bit drawing surface of its own size.
class TImage : public TControl<QWidget> {
  Q_OBJECT
 public:
  explicit TImage(QWidget* parent);
  // Sizes the widget and its surface (new surface pixels are white).
  void SetImageSize(int width, int height);
  TBitmap& Picture() { return picture_; }
  const TBitmap& Picture() const { return picture_; }
  // Drawing here goes into the surface; the widget repaints.
  TCanvas& Canvas();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TBitmap picture_;
};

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

// poOwnerFormCenter: centred over the window that owns it (on the owner's
// screen), each time it is shown anew.
enum class TPosition { poDesigned, poDesktopCenter, poOwnerFormCenter };

// A top-level window. OnCreate runs from DoCreate, which the program entry calls
// once the form's components exist; OnDestroy runs from the destructor while
// they still exist. Min sizes are outer sizes (frame included).
class TForm : public TControl<QWidget> {
  Q_OBJECT
 public:
  TForm();
  // A window of its own that the owner keeps: it goes with the owner, and
  // closing the owner ends the program even while this one is open.
  explicit TForm(QWidget* owner);
  ~TForm() override;
  void SetCaption(const std::string& caption);  // code-page-932 bytes
  std::string Caption() const;
  void SetFormFont(const TFont& font);
  void SetColor(TColor colour);
  // Outer size, frame included.
  int Width() const;
  int Height() const;
  void SetOuterSize(int width, int height);
  int ClientWidth() const;
  int ClientHeight() const;
  void SetClientSize(int width, int height);
  void SetPosition(TPosition position);  // poDesktopCenter centres on the first show
  // Where the window stands on the desktop, frame included; for a maximised
  // or minimised window, where it stands once restored.
  TRect Placement() const;
  // Opens the window there (frame included) rather than at its outer size
  // centred; takes effect at the first show, at once on a window already on screen.
  void SetPlacement(const TRect& placement);
  void SetMinSize(int minWidth, int minHeight);
  int MinWidth() const;
  int MinHeight() const;
  // The frame the window system adds (outer minus client); 0 x 0 without one.
  TSize FrameSize() const;
  // Posts a close request; the window closes once the message loop runs.
  void PostClose();
  void Show() { this->show(); }
  bool Visible() const { return this->isVisible(); }
  // Tab moves the keyboard focus from `before` to `after`.
  static void SetTabOrder(QWidget* before, QWidget* after) { QWidget::setTabOrder(before, after); }
  void DoCreate();

  TNotifyEvent OnCreate;
  TNotifyEvent OnDestroy;
  TNotifyEvent OnResize;
  // Fires once, from the message loop, when the window is first on screen:
  // shown, exposed, framed by the window manager and sized and placed with
  // that frame.
  TNotifyEvent OnShown;
  // Fires when the window is about to close, while it still has its place on screen.
  TNotifyEvent OnClose;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void RunDestroy();  // for subclasses whose destructor must run OnDestroy first

 private:
  void ApplyMinSize();
  QMargins FrameMargins() const;
  void ApplyOuterSizeAndPosition();
  void CentreOverOwner();
  void FirstOnScreen();
  std::string caption_;
  TPosition position_ = TPosition::poDesigned;
  int minWidth_ = 0, minHeight_ = 0;  // of the client area
  bool destroyed_ = false;
  bool shownOnce_ = false;
  bool onScreen_ = false;
  TSize pendingOuter_;  // an outer size asked for before the frame was known
  std::optional<QPoint> pendingTopLeft_;  // a placement's outer corner, likewise
  TSize appliedFrame_;  // the frame the outer size and position were last worked out with
  bool closePending_ = false;  // a close request arrived before the window was shown
};
