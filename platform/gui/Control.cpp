// SPDX-License-Identifier: GPL-3.0-or-later
// A component's place, size, name, tooltip and enabled state, kept by its widget.
#include "platform/gui/Control.h"

#include <QVariant>
#include <QWidget>

namespace {

// The widget names the component it is made of. The widget is a private
// base of the component's class, which no cast from the widget may cross.
constexpr const char* ControlProperty = "zarnControl";

}  // namespace

TControl::TControl(QWidget& Native) : native_(&Native) {
  Native.setProperty(ControlProperty, QVariant::fromValue(static_cast<void*>(this)));
}

TControl* TControl::ControlOf(const QWidget* Native) {
  return Native != nullptr ? static_cast<TControl*>(Native->property(ControlProperty).value<void*>()) : nullptr;
}

int TControl::Left() const { return native_->x(); }
int TControl::Top() const { return native_->y(); }
int TControl::Width() const { return native_->width(); }
int TControl::Height() const { return native_->height(); }
void TControl::SetLeft(int Left) { native_->move(Left, native_->y()); }
void TControl::SetTop(int Top) { native_->move(native_->x(), Top); }
void TControl::SetWidth(int Width) { native_->resize(Width, native_->height()); }
void TControl::SetHeight(int Height) { native_->resize(native_->width(), Height); }
void TControl::SetBounds(int Left, int Top, int Width, int Height) { native_->setGeometry(Left, Top, Width, Height); }
std::string TControl::Name() const { return native_->objectName().toStdString(); }
void TControl::SetName(const std::string& Name) { native_->setObjectName(QString::fromStdString(Name)); }
void TControl::SetHint(const std::string& Hint) { native_->setToolTip(AnsiToQString(Hint)); }
void TControl::SetEnabled(bool Enabled) { native_->setEnabled(Enabled); }
