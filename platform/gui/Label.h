// SPDX-License-Identifier: GPL-3.0-or-later
// A label and a panel: the plain text and the framed area. The program's own
// widgets are made the way these are, each of a Qt widget it keeps private.
#pragma once

#include <QFrame>
#include <QLabel>

#include "platform/gui/Control.h"

class TLabel : private QLabel, public TControl {
 public:
  explicit TLabel(TControl* Parent) : QLabel(NativeOf(Parent)), TControl(static_cast<QWidget&>(*this)) {}
};

class TPanel : private QFrame, public TControl {
 public:
  explicit TPanel(TControl* Parent) : QFrame(NativeOf(Parent)), TControl(static_cast<QWidget&>(*this)) {}
};
