// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/BuildPane.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <utility>

namespace {

// Draws a build as a title row, a column of slot rows on the left and a wrapped summary on the
// right, and turns clicks and keys into callbacks to the window. SetBuild takes over the data and
// asks for a repaint; it does not resize the pane, so the owner reads PaneHeight for that.
// Painting, hit testing and the height share one grid: the padding, then rows of PaneLineHeight
// with the title in row 0. chosen_ links mouse, keyboard and the dotted frame.
constexpr int PanePadding = 4;
constexpr int PaneLineHeight = 20;
constexpr int PaneIconSize = 18;
constexpr int CategoryWidth = 72;
// At a width of 400 the slots take 220 pixels; painting, clicks and the summary's wrapping must
// all use this same share.
constexpr int SlotsWidthShare = 55;  // in percent of the pane, the rest for the summary

QString PaneText(const std::string& Utf8) { return QString::fromUtf8(Utf8.data(), static_cast<qsizetype>(Utf8.size())); }

}  // namespace


TBuildPane::TBuildPane(TControl* Parent) : QFrame(NativeOf(Parent)), TControl(static_cast<QWidget&>(*this)) {
  setFocusPolicy(Qt::ClickFocus);
  // paintEvent fills the whole rectangle itself, so Qt need not clear it first.
  setAutoFillBackground(false);
  hide();
}

void TBuildPane::SetBuild(std::string Title, std::vector<TBuildPaneSlot> Slots, std::vector<std::string> Summary) {
  title_ = std::move(Title);
  slots_ = std::move(Slots);
  summary_ = std::move(Summary);
  // The choice survives a new build where it can: 6 becomes 2 when three slots arrive, and an
  // empty list gives 0, since the inner max keeps the upper bound from going below the lower.
  chosen_ = std::clamp(chosen_, 0, std::max(0, static_cast<int>(slots_.size()) - 1));
  update();
}

int TBuildPane::SummaryLines(const std::string& Line) const {
  // The same width paintEvent gives the summary text: two paddings left of it and one on the
  // right. A pane 400 wide leaves 400 - 220 - 12 = 168.
  const int columnWidth = width() - width() * SlotsWidthShare / 100 - 3 * PanePadding;
  const QRect needed = fontMetrics().boundingRect(QRect(0, 0, std::max(1, columnWidth), 10000),
                                                  Qt::TextWordWrap, PaneText(Line));
  // Rounds up to whole text lines: 40 pixels of text in a font 16 high give (40 + 15) / 16 = 3. An
  // empty line still takes one row.
  return std::max(1, (needed.height() + fontMetrics().height() - 1) / fontMetrics().height());
}

// Depends on the current width through SummaryLines, so set the width before asking. Seven slots
// beside five summary rows give 1 + 7 rows, 8 + 8 * 20 = 168 pixels.
int TBuildPane::PaneHeight() const {
  int summaryLines = 0;
  for (const std::string& line : summary_) summaryLines += SummaryLines(line);
  const int lines = 1 + std::max(static_cast<int>(slots_.size()), summaryLines);
  return 2 * PanePadding + lines * PaneLineHeight;
}

int TBuildPane::SlotAt(int Y) const {
  // The title's row comes out as -1 and the first slot as 0: Y = 30 gives 26 / 20 - 1 = 0.
  const int slot = (Y - PanePadding) / PaneLineHeight - 1;
  return Y >= PanePadding && slot >= 0 && slot < static_cast<int>(slots_.size()) ? slot : -1;
}

void TBuildPane::paintEvent(QPaintEvent* /*Event*/) {
  QPainter painter(this);
  // Dark text on white with a frame: the pane reads as a panel of its own
  // beside the black grid, and the chosen slot by a frame, not colour alone.
  painter.fillRect(rect(), QColor(0xff, 0xff, 0xff));
  painter.setPen(QColor(0, 0, 0));
  // A one-pixel pen draws the right and bottom edges just outside the given size, hence one less
  // each way.
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  QFont bold = painter.font();
  bold.setBold(true);
  const QFont plain = painter.font();
  const int slotsWidth = width() * SlotsWidthShare / 100;
  painter.setFont(bold);
  painter.drawText(QRect(PanePadding, PanePadding, width() - 2 * PanePadding, PaneLineHeight), Qt::AlignVCenter | Qt::AlignLeft,
                   PaneText(title_));
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    const TBuildPaneSlot& slot = slots_[i];
    const int top = PanePadding + static_cast<int>(i + 1) * PaneLineHeight;
    painter.setFont(bold);
    painter.drawText(QRect(PanePadding, top, CategoryWidth, PaneLineHeight), Qt::AlignVCenter | Qt::AlignLeft, PaneText(slot.Category));
    painter.setFont(plain);
    const int iconLeft = PanePadding + CategoryWidth;
    if (slot.Icon) painter.drawImage(QRect(iconLeft, top + 1, PaneIconSize, PaneIconSize), slot.Icon->Image());
    const int nameLeft = iconLeft + PaneIconSize + PanePadding;
    painter.setPen(slot.Item.empty() ? QColor(0x60, 0x60, 0x60) : QColor(0, 0, 0));
    // Elided with the metrics of the plain font set above, so that a long name ends in an ellipsis
    // before the divider. In a pane 400 wide the name starts at 98 and has 122 pixels.
    painter.drawText(QRect(nameLeft, top, slotsWidth - nameLeft, PaneLineHeight), Qt::AlignVCenter | Qt::AlignLeft,
                     painter.fontMetrics().elidedText(slot.Item.empty() ? QStringLiteral("(none)") : PaneText(slot.Item),
                                                      Qt::ElideRight, slotsWidth - nameLeft));
    painter.setPen(QColor(0, 0, 0));
    if (hasFocus() && static_cast<int>(i) == chosen_) {
      QPen dotted(QColor(0, 0, 0));
      dotted.setStyle(Qt::DotLine);
      painter.setPen(dotted);
      painter.drawRect(QRect(PanePadding - 2, top, slotsWidth - PanePadding, PaneLineHeight - 1));
      // Back to a solid pen, or the next row's text and the divider would be drawn with the dotted
      // one.
      painter.setPen(QColor(0, 0, 0));
    }
  }
  painter.drawLine(slotsWidth + PanePadding, PanePadding + PaneLineHeight, slotsWidth + PanePadding, height() - PanePadding);
  // A summary line longer than its column wraps onto the next: its numbers are read whole.
  int top = PanePadding + PaneLineHeight;
  const int left = slotsWidth + 2 * PanePadding;
  for (const std::string& line : summary_) {
    // Counted as PaneHeight counts it, so the rows drawn here add up to the height asked for.
    const int lines = SummaryLines(line);
    painter.drawText(QRect(left, top, width() - left - PanePadding, lines * PaneLineHeight),
                     Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, PaneText(line));
    top += lines * PaneLineHeight;
  }
}

void TBuildPane::mousePressEvent(QMouseEvent* Event) {
  QFrame::mousePressEvent(Event);
  const int slot = SlotAt(static_cast<int>(Event->position().y()));
  // The title, the space below the slots and the summary column leave the choice and the focus
  // alone.
  if (slot < 0 || Event->position().x() > width() * SlotsWidthShare / 100) return;
  chosen_ = slot;
  update();
  // Any button moves the choice, but the left one alone reports it. Categories count from 1, slots
  // from 0.
  if (Event->button() == Qt::LeftButton && OnSlotClick) OnSlotClick(slot + 1);
  // Showing the category hands the keyboard to the grid; Del and Ctrl+C are the pane's.
  setFocus(Qt::MouseFocusReason);
}

void TBuildPane::keyPressEvent(QKeyEvent* Event) {
  const int last = static_cast<int>(slots_.size()) - 1;
  switch (Event->key()) {
    case Qt::Key_Up:
      chosen_ = std::max(0, chosen_ - 1);
      update();
      return;
    case Qt::Key_Down:
      chosen_ = std::min(last, chosen_ + 1);
      update();
      return;
    case Qt::Key_Delete:
      if (OnSlotEmpty && chosen_ <= last) OnSlotEmpty(chosen_ + 1);
      return;
    default:
      // QWidget's default ignores the key, which lets it travel on to the parent.
      QFrame::keyPressEvent(Event);
  }
}
