// SPDX-License-Identifier: GPL-3.0-or-later
// A drop-down list whose click fires on a user's pick only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <QComboBox>

#include "platform/gui/Control.h"
#include "platform/gui/Graphics.h"

// A drop-down list of code-page-932 strings, pick only. OnClick fires when the
// user picks an entry (also the one already shown), never when code sets ItemIndex.
class TComboBox final : private QComboBox, public TControl {
  Q_OBJECT
 public:
  explicit TComboBox(TControl* Parent);
  void Clear();  // entries and shown text
  void Add(const std::string& Text);
  int Count() const { return count(); }
  std::string Item(int Index) const;
  int ItemIndex() const { return currentIndex(); }
  void SetItemIndex(int Index);
  void SetDropDownCount(int Rows);
  void SetItemHeight(int Pixels);
  // Exactly what the user's pick of an entry does.
  void Pick(int Index);
  // The keyboard focus, as Tab gives it.
  void SetFocus() { setFocus(Qt::ShortcutFocusReason); }
  // True while OnClick runs for a step through the closed list by a key
  // (Up, Down, Home, End...), not for a pick from the dropped-down list.
  bool SteppedByKey() const { return steppedByKey_; }
  TNotifyEvent OnClick;

 protected:
  void keyPressEvent(QKeyEvent* Event) override;

 private:
  std::vector<std::string> items_;
  bool steppedByKey_ = false;
};
