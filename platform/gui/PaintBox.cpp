// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gui/PaintBox.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

TPaintBox::TPaintBox(TControl* Parent) : QWidget(NativeOf(Parent)), TControl(static_cast<QWidget&>(*this)) {
  // Without tracking, Qt sends move events only while a button is held, and the cursor could not
  // change under a bare pointer.
  setMouseTracking(true);
}

void TPaintBox::ClickAt(int X, int Y) {
  if (OnClick) OnClick(this, X, Y);
}

void TPaintBox::paintEvent(QPaintEvent* /*Event*/) {
  QPainter painter(this);
  // The painter is a local, so the canvas must let go of it with End before this method returns.
  canvas_.Begin(&painter);
  if (OnPaint) OnPaint(this);
  canvas_.End();
}

void TPaintBox::mousePressEvent(QMouseEvent* Event) {
  if (Event->button() != Qt::LeftButton) return QWidget::mousePressEvent(Event);
  const QPoint at = Event->position().toPoint();
  ClickAt(at.x(), at.y());
}

void TPaintBox::mouseMoveEvent(QMouseEvent* Event) {
  const QPoint at = Event->position().toPoint();
  // OnHint is asked on each mouse move as well as for the tooltip, so a slow handler makes the
  // pointer lag.
  const bool over = OnHint && !OnHint(at.x(), at.y()).empty();
  setCursor(over ? Qt::PointingHandCursor : Qt::ArrowCursor);
  QWidget::mouseMoveEvent(Event);
}

bool TPaintBox::event(QEvent* Event) {
  if (Event->type() != QEvent::ToolTip) return QWidget::event(Event);
  auto* help = static_cast<QHelpEvent*>(Event);
  const std::string hint = OnHint ? OnHint(help->pos().x(), help->pos().y()) : std::string();
  if (hint.empty())
    QToolTip::hideText();
  else
    QToolTip::showText(help->globalPos(), AnsiToQString(hint), this);
  // Reporting the event as handled, even with no hint, keeps Qt from offering it to the parent.
  return true;
}
