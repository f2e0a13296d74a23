// SPDX-License-Identifier: GPL-3.0-or-later
// A label and a panel: the plain text and the framed area that the program's
// own widgets are made of.
#pragma once

#include <QFrame>
#include <QLabel>

#include "platform/gui/Control.h"

class TLabel : public TControl<QLabel> {
 public:
  using TControl<QLabel>::TControl;
};

class TPanel : public TControl<QFrame> {
 public:
  using TControl<QFrame>::TControl;
};
