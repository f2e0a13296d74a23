// SPDX-License-Identifier: GPL-3.0-or-later
// A control that the window paints itself: its canvas draws while OnPaint
// runs, and clicks and tooltips are asked by where the mouse is.
#pragma once

#include <functional>
#include <string>

#include <QWidget>

#include "platform/gui/Canvas.h"
#include "platform/gui/Control.h"

class TPaintBox final : private QWidget, public TControl {
  Q_OBJECT
 public:
  explicit TPaintBox(TControl* Parent);
  TCanvas& Canvas() { return canvas_; }
  // Paints it again once the message loop runs.
  void Invalidate() { update(); }
  // A left click at (x, y), as the mouse gives one.
  void ClickAt(int X, int Y);

  TNotifyEvent OnPaint;
  std::function<void(TObject* Sender, int X, int Y)> OnClick;
  // The tooltip at (x, y), code-page-932; empty: none. Where there is one,
  // the mouse pointer is a hand: a tooltip marks what a click goes to.
  std::function<std::string(int X, int Y)> OnHint;

 protected:
  void paintEvent(QPaintEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;
  void mouseMoveEvent(QMouseEvent* Event) override;
  bool event(QEvent* Event) override;

 private:
  TCanvas canvas_;
};
