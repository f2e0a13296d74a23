// SPDX-License-Identifier: GPL-3.0-or-later
// A one-line notice that floats over the top edge of another control, so that
// showing it moves nothing.
#pragma once

#include <string>

#include <QLabel>

#include "platform/gui/Controls.h"

class TNoticeBar : public TControl<QLabel> {
  Q_OBJECT
 public:
  // Floats over anchor, a sibling in the same parent, and follows its size.
  TNoticeBar(QWidget* parent, QWidget* anchor);
  // Shows the text (UTF-8, one line); an empty text hides the bar.
  void SetText(const std::string& utf8);
  std::string Text() const;
  bool IsShown() const { return !isHidden(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Place();
  QWidget* anchor_;
};
