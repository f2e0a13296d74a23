// SPDX-License-Identifier: GPL-3.0-or-later
// The one way from a component to the toolkit's widget it is made of, for
// the program's own widgets and the suites that drive the window. Only files
// allowed the toolkit may include this header (cmake/layers.txt holds it), so
// the window's code, which sees the components, still cannot reach the toolkit.
#pragma once

#include <QAbstractScrollArea>
#include <QWidget>

#include "platform/gui/Control.h"
#include "platform/gui/StringGrid.h"

struct TNative {
  static QWidget& Widget(TControl& Control) { return *Control.native_; }
  static const QWidget& Widget(const TControl& Control) { return *Control.native_; }
};

// The widget a component is made of.
inline QWidget& NativeWidget(TControl& Control) { return TNative::Widget(Control); }
inline const QWidget& NativeWidget(const TControl& Control) { return TNative::Widget(Control); }
inline QWidget* NativeWidget(TControl* Control) { return Control != nullptr ? &TNative::Widget(*Control) : nullptr; }

// The same widget as its own class (a grid's scroll area, a combo box), for a
// suite that needs what only that class has.
template <typename Widget>
Widget& NativeAs(TControl& Control) {
  return dynamic_cast<Widget&>(TNative::Widget(Control));  // throws std::bad_cast for another class
}

// Where a grid draws its cells and takes the mouse: its scroll area's viewport.
inline QWidget* NativeViewport(TStringGrid& Grid) { return NativeAs<QAbstractScrollArea>(Grid).viewport(); }
