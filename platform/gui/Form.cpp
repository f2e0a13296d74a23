// SPDX-License-Identifier: GPL-3.0-or-later
// The top-level window: sizes with and without the frame, events, close requests.
#include "platform/gui/Form.h"

#include <algorithm>

#include <QCloseEvent>
#include <QGuiApplication>
#include <QResizeEvent>
#include <QScreen>
#include <QWindow>

#include "platform/gui/Application.h"

TForm::TForm() : QWidget(nullptr), TControl(static_cast<QWidget&>(*this)) {}

TForm::TForm(TForm* Owner) : QWidget(NativeOf(Owner), Qt::Window), TControl(static_cast<QWidget&>(*this)) {}

TForm::~TForm() { RunDestroy(); }

void TForm::RunDestroy() {
  if (destroyed_) return;
  destroyed_ = true;
  if (OnDestroy) OnDestroy(this);
}

TControl* TForm::FindControl(const std::string& Name) const {
  return ControlOf(findChild<QWidget*>(QString::fromStdString(Name)));
}

void TForm::DoCreate() {
  if (OnCreate) OnCreate(this);
}

void TForm::SetCaption(const std::string& Caption) {
  caption_ = Caption;
  setWindowTitle(AnsiToQString(Caption));
}

std::string TForm::Caption() const { return caption_; }

void TForm::SetFormFont(const TFont& Font) {
  setFont(Font.ToQFont());
  QPalette colours = palette();
  colours.setColor(QPalette::WindowText, ToQColor(Font.Color));
  setPalette(colours);
}

void TForm::SetColor(TColor Colour) {
  QPalette colours = palette();
  colours.setColor(QPalette::Window, ToQColor(Colour));
  setPalette(colours);
  setAutoFillBackground(true);
}

// Asked of the window system each time: the widget's own copy of the frame
// is only brought up to date by a later move or resize, and a window manager
// may report the frame after the last of those.
QMargins TForm::FrameMargins() const {
  const QWindow* window = windowHandle();
  return window != nullptr ? window->frameMargins() : QMargins();  // no native window, no frame
}

TSize TForm::FrameSize() const {
  const QMargins frame = FrameMargins();
  return {std::max(0, frame.left() + frame.right()), std::max(0, frame.top() + frame.bottom())};
}

int TForm::Width() const { return width() + FrameSize().cx; }
int TForm::Height() const { return height() + FrameSize().cy; }

void TForm::SetOuterSize(int Width, int Height) {
  if (!onScreen_) pendingOuter_ = {Width, Height};
  const TSize frame = FrameSize();
  resize(std::max(0, Width - frame.cx), std::max(0, Height - frame.cy));
}

int TForm::ClientWidth() const { return width(); }
int TForm::ClientHeight() const { return height(); }
void TForm::SetClientSize(int Width, int Height) {
  // A client size asked for later wins over an outer size still waiting for the frame.
  if (!onScreen_) pendingOuter_ = {};
  resize(Width, Height);
}

void TForm::SetPosition(TPosition Position) { position_ = Position; }

TRect TForm::Placement() const {
  const bool restored = !(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
  const QRect client = restored ? geometry() : normalGeometry();
  const QMargins frame = FrameMargins();
  return {client.left() - frame.left(), client.top() - frame.top(), client.left() + client.width() + frame.right(),
          client.top() + client.height() + frame.bottom()};
}

void TForm::SetPlacement(const TRect& Placement) {
  if (onScreen_) {
    const QMargins frame = FrameMargins();
    const TSize frameSize = FrameSize();
    setGeometry(QRect(QPoint(Placement.Left + frame.left(), Placement.Top + frame.top()),
                      QSize(std::max(0, Placement.Width() - frameSize.cx), std::max(0, Placement.Height() - frameSize.cy))));
    return;
  }
  pendingOuter_ = {Placement.Width(), Placement.Height()};
  pendingTopLeft_ = QPoint(Placement.Left, Placement.Top);
  // Until the frame is known the client size is the best guess; the first show puts it right.
  const TSize frame = FrameSize();
  resize(std::max(0, Placement.Width() - frame.cx), std::max(0, Placement.Height() - frame.cy));
}

// The minimum is asked for as an outer size, computed from the frame of the
// moment; what it protects is the client area (the components' extent), so
// that is what is kept when the window system frames the window later.
void TForm::SetMinSize(int MinWidth, int MinHeight) {
  const TSize frame = FrameSize();
  minWidth_ = std::max(0, MinWidth - frame.cx);
  minHeight_ = std::max(0, MinHeight - frame.cy);
  ApplyMinSize();
}

void TForm::ApplyMinSize() { setMinimumSize(minWidth_, minHeight_); }

int TForm::MinWidth() const { return minWidth_ + FrameSize().cx; }
int TForm::MinHeight() const { return minHeight_ + FrameSize().cy; }

void TForm::PostClose() {
  QMetaObject::invokeMethod(
      this,
      [this] {
        if (isVisible()) {
          close();
        } else {
          closePending_ = true;
        }
      },
      Qt::QueuedConnection);
}

void TForm::resizeEvent(QResizeEvent* Event) {
  QWidget::resizeEvent(Event);
  if (OnResize) OnResize(this);
}

void TForm::ApplyOuterSizeAndPosition() {
  const QMargins margins = FrameMargins();
  const TSize frame = FrameSize();
  appliedFrame_ = frame;
  if (pendingOuter_.cx > 0 && pendingOuter_.cy > 0)
    resize(std::max(0, pendingOuter_.cx - frame.cx), std::max(0, pendingOuter_.cy - frame.cy));
  ApplyMinSize();
  if (pendingTopLeft_) {
    // Placed by its client area, as below.
    setGeometry(QRect(*pendingTopLeft_ + QPoint(margins.left(), margins.top()), size()));
  } else if (position_ == TPosition::poDesktopCenter) {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      const QRect desktop = screen->availableGeometry();
      const QPoint outer(desktop.left() + (desktop.width() - (width() + frame.cx)) / 2,
                         desktop.top() + (desktop.height() - (height() + frame.cy)) / 2);
      // Placed by its client area, whose offset in the frame is known here,
      // rather than by the frame's corner, which goes through the widget's
      // possibly older idea of the frame.
      setGeometry(QRect(outer + QPoint(margins.left(), margins.top()), size()));
    }
  } else if (position_ == TPosition::poOwnerFormCenter) {
    CentreOverOwner();
  }
}

// Over the middle of the owner's frame, kept within the owner's screen so
// that a window larger than its owner still shows its title bar.
void TForm::CentreOverOwner() {
  const QWidget* owner = parentWidget() != nullptr ? parentWidget()->window() : nullptr;
  if (owner == nullptr) return;
  const QMargins margins = FrameMargins();
  const TSize frame = FrameSize();
  const QRect over = owner->frameGeometry();
  QPoint outer(over.left() + (over.width() - (width() + frame.cx)) / 2,
               over.top() + (over.height() - (height() + frame.cy)) / 2);
  if (const QScreen* screen = owner->screen()) {
    const QRect area = screen->availableGeometry();
    outer.setX(std::max(area.left(), std::min(outer.x(), area.right() + 1 - (width() + frame.cx))));
    outer.setY(std::max(area.top(), std::min(outer.y(), area.bottom() + 1 - (height() + frame.cy))));
  }
  setGeometry(QRect(outer + QPoint(margins.left(), margins.top()), size()));
}

void TForm::showEvent(QShowEvent* Event) {
  QWidget::showEvent(Event);
  if (!shownOnce_) {
    shownOnce_ = true;
    // Platforms that know the frame before mapping (the headless one) get
    // the final geometry here; a window manager reports its frame only while
    // it maps the window, so that case is finished at the first exposure.
    ApplyOuterSizeAndPosition();
    if (QWindow* window = windowHandle()) window->installEventFilter(this);
  } else if (position_ == TPosition::poOwnerFormCenter && !Event->spontaneous()) {
    // Opened again: over the owner where it stands now.
    CentreOverOwner();
  }
  ApplyMinSize();
  if (closePending_) {
    closePending_ = false;
    PostClose();
  }
}

void TForm::closeEvent(QCloseEvent* Event) {
  if (OnClose) OnClose(this);
  QWidget::closeEvent(Event);
}

bool TForm::eventFilter(QObject* Watched, QEvent* Event) {
  QWindow* window = windowHandle();
  if (!onScreen_ && Watched == window && Event->type() == QEvent::Expose && window->isExposed()) {
    window->removeEventFilter(this);
    // Geometry changes and the callers' work belong in the message loop, not
    // inside the delivery of the exposure.
    QMetaObject::invokeMethod(this, [this] { FirstOnScreen(); }, Qt::QueuedConnection);
  }
  return QWidget::eventFilter(Watched, Event);
}

void TForm::FirstOnScreen() {
  if (onScreen_) return;
  onScreen_ = true;
  if (FrameSize() != appliedFrame_) ApplyOuterSizeAndPosition();
  pendingOuter_ = {};
  pendingTopLeft_.reset();
  if (OnShown) OnShown(this);
}
