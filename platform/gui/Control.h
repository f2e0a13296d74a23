// SPDX-License-Identifier: GPL-3.0-or-later
// What every component has: its place and size in its parent, its name and
// tooltip, named as the window's code names them.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>

#include "platform/gui/Application.h"

class QWidget;

// What a component is to an event handler: the sender it is told of. It is
// the stand-in's own root, not the toolkit's, so that a handler can compare
// it with a component and call nothing of the toolkit on it.
class TObject {
 public:
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;

 protected:
  TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

// An operation that the control cannot do in its present state (taking the
// focus while its window is hidden).
class EInvalidOperation : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A component's public face. Each component, the stand-in's and the
// program's own widgets alike, inherits the toolkit's widget it is made of
// privately, so code that sees a component (or derives from one) can call
// only what is named here and in its class. Code that needs the widget itself
// (the program's own widgets, the suites that drive the window) reaches it by
// platform/gui/Native.h, the one way in, which only files allowed the
// toolkit may include. A component is written as
//   class TPaintBox final : private QWidget, public TControl { ... };
//   TPaintBox::TPaintBox(TControl* Parent)
//       : QWidget(NativeOf(Parent)), TControl(static_cast<QWidget&>(*this)) {}
// with the toolkit's class first, as its meta-object system needs.
class TControl : public TObject {
 public:
  // Position and size in the parent's client coordinates.
  int Left() const;
  int Top() const;
  int Width() const;
  int Height() const;
  void SetLeft(int Left);
  void SetTop(int Top);
  void SetWidth(int Width);
  void SetHeight(int Height);
  void SetBounds(int Left, int Top, int Width, int Height);
  std::string Name() const;
  void SetName(const std::string& Name);
  // The tooltip, code-page-932 like every text the window shows.
  void SetHint(const std::string& Hint);
  // A disabled control shows greyed and takes no input.
  void SetEnabled(bool Enabled);

 protected:
  // Native: the widget this component is made of (a base of its own class).
  explicit TControl(QWidget& Native);
  // The widget a parent component is made of; none for none.
  static QWidget* NativeOf(TControl* Parent) { return Parent != nullptr ? Parent->native_ : nullptr; }
  // The component a widget is the widget of; none for a widget of the toolkit's own.
  static TControl* ControlOf(const QWidget* Native);

 private:
  friend struct TNative;
  QWidget* native_;
};
