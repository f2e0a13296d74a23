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
using TNotifyEvent = std::function<void(TObject* Sender)>;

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
  void SetLeft(int Left) { this->move(Left, this->y()); }
  void SetTop(int Top) { this->move(this->x(), Top); }
  void SetWidth(int Width) { this->resize(Width, this->height()); }
  void SetHeight(int Height) { this->resize(this->width(), Height); }
  void SetBounds(int Left, int Top, int Width, int Height) { this->setGeometry(Left, Top, Width, Height); }
  std::string Name() const { return this->objectName().toStdString(); }
  void SetName(const std::string& Name) { this->setObjectName(QString::fromStdString(Name)); }
  // The tooltip, code-page-932 like every text the window shows.
  void SetHint(const std::string& Hint) { this->setToolTip(AnsiToQString(Hint)); }
  // A disabled control shows greyed and takes no input.
  void SetEnabled(bool Enabled) { this->setEnabled(Enabled); }
};
