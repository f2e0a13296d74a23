// The top-level window: sizes with and without the frame, events, close requests.
#include <algorithm>

#include <QGuiApplication>
#include <QResizeEvent>
#include <QScreen>

#include "platform/gui/Application.h"
#include "platform/gui/Controls.h"

TForm::TForm() : TControl<QWidget>(nullptr) {}

TForm::~TForm() { RunDestroy(); }

void TForm::RunDestroy() {
  if (destroyed_) return;
  destroyed_ = true;
  if (OnDestroy) OnDestroy(this);
}

void TForm::DoCreate() {
  if (OnCreate) OnCreate(this);
}

void TForm::SetCaption(const std::string& caption) {
  caption_ = caption;
  setWindowTitle(AnsiToQString(caption));
}

std::string TForm::Caption() const { return caption_; }

void TForm::SetFormFont(const TFont& font) {
  setFont(font.ToQFont());
  QPalette colours = palette();
  colours.setColor(QPalette::WindowText, ToQColor(font.Color));
  setPalette(colours);
}

void TForm::SetColor(TColor colour) {
  QPalette colours = palette();
  colours.setColor(QPalette::Window, ToQColor(colour));
  setPalette(colours);
  setAutoFillBackground(true);
}

TSize TForm::FrameSize() const {
  const QSize outer = frameGeometry().size(), client = geometry().size();
  return {std::max(0, outer.width() - client.width()), std::max(0, outer.height() - client.height())};
}

int TForm::Width() const { return width() + FrameSize().cx; }
int TForm::Height() const { return height() + FrameSize().cy; }

void TForm::SetOuterSize(int width, int height) {
  if (!shownOnce_) pendingOuter_ = {width, height};
  const TSize frame = FrameSize();
  resize(std::max(0, width - frame.cx), std::max(0, height - frame.cy));
}

int TForm::ClientWidth() const { return width(); }
int TForm::ClientHeight() const { return height(); }
void TForm::SetClientSize(int width, int height) { resize(width, height); }

void TForm::SetPosition(TPosition position) { position_ = position; }

// The minimum is asked for as an outer size, computed from the frame of the
// moment; what it protects is the client area (the components' extent), so
// that is what is kept when the window system frames the window later.
void TForm::SetMinSize(int minWidth, int minHeight) {
  const TSize frame = FrameSize();
  minWidth_ = std::max(0, minWidth - frame.cx);
  minHeight_ = std::max(0, minHeight - frame.cy);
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

void TForm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (OnResize) OnResize(this);
}

void TForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!shownOnce_) {
    shownOnce_ = true;
    // The window system frames the window only now; the outer size asked for
    // before includes a frame that was not known then.
    if (pendingOuter_.cx > 0 && pendingOuter_.cy > 0) SetOuterSize(pendingOuter_.cx, pendingOuter_.cy);
    ApplyMinSize();
    if (position_ == TPosition::poDesktopCenter) {
      if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect desktop = screen->availableGeometry();
        const TSize frame = FrameSize();
        move(desktop.left() + (desktop.width() - (width() + frame.cx)) / 2,
             desktop.top() + (desktop.height() - (height() + frame.cy)) / 2);
      }
    }
  }
  ApplyMinSize();
  if (closePending_) {
    closePending_ = false;
    PostClose();
  }
}
