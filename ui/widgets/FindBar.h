// SPDX-License-Identifier: GPL-3.0-or-later
// A small find bar that floats over the bottom edge of another control, so
// that opening it moves nothing, with a line of its own for where the last
// search landed ("3 of 7"); and window-wide keyboard shortcuts.
#pragma once

#include <functional>
#include <string>

#include "platform/gui/Controls.h"
#include "platform/gui/Label.h"

class QLabel;
class QLineEdit;

class TFindBar final : private QFrame, public TControl {
  Q_OBJECT
 public:
  // Floats over anchor, a sibling in the same parent, and follows its size.
  TFindBar(TControl* Parent, TControl* Anchor);
  // Shows the bar, gives its text the focus and selects it.
  void Open();
  // Shows the bar as it is, leaving the focus where it is.
  void Reveal();
  // Hides the bar; the anchor gets the focus back.
  void Close();
  bool IsOpen() const { return isVisible(); }
  std::string Text() const;  // UTF-8, as typed
  void SetText(const std::string& Utf8);
  // The status beside the text (UTF-8); empty hides it.
  std::string Status() const;
  void SetStatus(const std::string& Utf8);
  void FocusText();
  // Exactly what Enter in the text does.
  void Submit();
  TNotifyEvent OnFind;  // Enter in the text

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  void Place();
  QWidget* anchor_;
  QLineEdit* edit_;
  QLabel* status_;
};

// A key combination ("Ctrl+F", "F3", "Alt+1") that runs the action wherever
// the focus is inside the window, or only while the control itself has the
// focus. The control owns it.
enum class TShortcutScope { Window, Widget };
void AddShortcut(TControl& Control, const std::string& Keys, std::function<void()> Action,
                 TShortcutScope Scope = TShortcutScope::Window);
