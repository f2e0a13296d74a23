// SPDX-License-Identifier: GPL-3.0-or-later
// What every component has: its place and size in its parent, its name and
// tooltip, named as the window's code names them.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>

#include <QWidget>

#include "platform/gui/Application.h"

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
