// SPDX-License-Identifier: GPL-3.0-or-later
// A speed button: grouped, glyph strips, a click on a pressed one still firing.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>


#include <QWidget>

#include "platform/gui/Control.h"
#include "platform/gui/Graphics.h"

// A speed button without caption. Buttons of one parent with the same group
// index (> 0) are mutually exclusive; the pressed one cannot be raised by
// clicking it again, and such a click still fires OnClick. The glyph is a strip
// of NumGlyphs cells (0 up, 1 disabled, 2 held down, 3 pressed); its bottom-left
// pixel is the transparent colour, through which the button face shows.
class TSpeedButton final : private QWidget, public TControl {
  Q_OBJECT
 public:
  explicit TSpeedButton(TControl* Parent);
  int GroupIndex() const { return groupIndex_; }
  void SetGroupIndex(int Index) { groupIndex_ = Index; }
  bool Down() const { return down_; }
  // From code: presses (raising the rest of the group) or raises; fires nothing.
  void SetDown(bool Down);
  const TBitmap* Glyph() const { return glyph_.get(); }
  void SetGlyph(const TBitmap& Strip);  // keeps a copy
  int NumGlyphs() const { return numGlyphs_; }
  void SetNumGlyphs(int Count);
  // The cell the button shows now: 0 up, 1 disabled, 2 held by the mouse, 3 pressed.
  int GlyphCell() const;
  // Exactly what a mouse click does: press, then OnClick.
  void Click();
  TNotifyEvent OnClick;

 protected:
  void paintEvent(QPaintEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;
  void mouseReleaseEvent(QMouseEvent* Event) override;
  void mouseMoveEvent(QMouseEvent* Event) override;
  void changeEvent(QEvent* Event) override;

 private:
  int groupIndex_ = 0;
  bool down_ = false;
  bool held_ = false;
  bool tracking_ = false;  // a left press began on the button and is not yet released
  std::unique_ptr<TBitmap> glyph_;
  int numGlyphs_ = 1;
};
