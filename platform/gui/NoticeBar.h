// SPDX-License-Identifier: GPL-3.0-or-later
// A notice in a strip of its own, placed by its window (above the control it
// is about, so that it hides nothing of it). A text longer than the strip is
// wide wraps onto further lines, so that the whole of it is read.
#pragma once

#include <string>

#include <QLabel>

#include "platform/gui/Controls.h"

class TNoticeBar : public TControl<QLabel> {
  Q_OBJECT
 public:
  explicit TNoticeBar(QWidget* parent);
  // Shows the text (UTF-8; a line break starts a line of its own); an empty text hides the bar.
  void SetText(const std::string& utf8);
  std::string Text() const;
  bool IsShown() const { return !isHidden(); }
  // The height the bar needs for the whole text at this width.
  int BarHeight(int width) const;

 private:
  QString whole_;
};
