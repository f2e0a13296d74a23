// SPDX-License-Identifier: GPL-3.0-or-later
// The build pane: the build's seven slots, each with its category, icon and
// item, and beside them the summary's lines. Its window fills it; a click on
// a slot, Del on the chosen slot and Ctrl+C go back to the window.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gui/Bitmap.h"
#include "platform/gui/Label.h"

struct TBuildPaneSlot {
  std::string Category;  // UTF-8, as the category button names it
  std::string Item;      // UTF-8; empty: no pick
  std::unique_ptr<TBitmap> Icon;  // none: no pick, or no icon
};

class TBuildPane final : private QFrame, public TControl {
  Q_OBJECT
 public:
  explicit TBuildPane(TControl* Parent);
  // The title (UTF-8, the unit's), the seven slots in category order and the summary's lines.
  void SetBuild(std::string Title, std::vector<TBuildPaneSlot> Slots, std::vector<std::string> Summary);
  // The height the pane needs.
  int PaneHeight() const;
  bool IsShown() const { return !isHidden(); }
  void SetShown(bool Shown) { setVisible(Shown); }
  bool HasFocus() const { return hasFocus(); }
  // The chosen slot, from 0 (category - 1).
  int ChosenSlot() const { return chosen_; }

  std::function<void(int Category)> OnSlotClick;  // a click on a slot: show that category
  std::function<void(int Category)> OnSlotEmpty;  // Del on the chosen slot

 protected:
  void paintEvent(QPaintEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;

 private:
  int SlotAt(int Y) const;
  int SummaryLines(const std::string& Line) const;  // the lines it takes at the pane's width
  std::string title_;
  std::vector<TBuildPaneSlot> slots_;
  std::vector<std::string> summary_;
  int chosen_ = 0;
};
