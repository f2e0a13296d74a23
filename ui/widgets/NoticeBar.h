// SPDX-License-Identifier: GPL-3.0-or-later
// A notice in a strip of its own, placed by its window (above the control it
// is about, so that it hides nothing of it). A text longer than the strip is
// wide wraps onto further lines, so that the whole of it is read.
#pragma once

#include <string>

#include "platform/gui/Label.h"

class TNoticeBar final : private QLabel, public TControl {
  Q_OBJECT
 public:
  explicit TNoticeBar(TControl* Parent);
  // Shows the text (UTF-8; a line break starts a line of its own); an empty text hides the bar.
  void SetText(const std::string& Utf8);
  std::string Text() const;
  bool IsShown() const { return !isHidden(); }
  // The height the bar needs for the whole text at this width.
  int BarHeight(int Width) const;

 private:
  QString whole_;
};
