// SPDX-License-Identifier: GPL-3.0-or-later
// A one-line notice in a strip of its own, placed by its window (above the
// control it is about, so that it hides nothing of it).
#pragma once

#include <string>

#include <QLabel>

#include "platform/gui/Controls.h"

class TNoticeBar : public TControl<QLabel> {
  Q_OBJECT
 public:
  explicit TNoticeBar(QWidget* parent);
  // Shows the text (UTF-8, one line); an empty text hides the bar.
  void SetText(const std::string& utf8);
  std::string Text() const;  // the whole text, however much of it fits
  bool IsShown() const { return !isHidden(); }
  // The height the bar needs for its one line.
  int BarHeight() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Elide();
  QString whole_;
};
