// SPDX-License-Identifier: GPL-3.0-or-later
// A label and a panel: the plain text and the framed area that the program's
// own widgets are made of.
#pragma once

#include <QFrame>
#include <QLabel>

#include "platform/gui/Control.h"

// The program's own widgets build on these two, so their widget is protected
// rather than private: a widget's class may use it, code that holds one may not.
class TLabel : protected QLabel, public TControl {
 public:
  explicit TLabel(TControl* Parent) : QLabel(NativeOf(Parent)), TControl(static_cast<QWidget&>(*this)) {}
};

class TPanel : protected QFrame, public TControl {
 public:
  explicit TPanel(TControl* Parent) : QFrame(NativeOf(Parent)), TControl(static_cast<QWidget&>(*this)) {}
};
