// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gui/NoticeBar.h"

#include <algorithm>

#include <QEvent>

namespace {

constexpr int Inset = 2;    // clear of the anchor's frame
constexpr int Padding = 3;  // around the text

}  // namespace

TNoticeBar::TNoticeBar(QWidget* parent, QWidget* anchor) : TControl<QLabel>(parent), anchor_(anchor) {
  // Dark text on a light warning yellow with a frame: it reads whatever the
  // colours of the table under it, and not only by its colour.
  setStyleSheet(QStringLiteral("QLabel { background: #fff3b0; color: #000000; border: 1px solid #000000; padding: %1px; }")
                    .arg(Padding));
  setTextFormat(Qt::PlainText);
  anchor_->installEventFilter(this);
  hide();
}

void TNoticeBar::SetText(const std::string& utf8) {
  setText(QString::fromStdString(utf8));
  setToolTip(text());
  if (utf8.empty()) {
    hide();
    return;
  }
  Place();
  show();
  raise();
}

std::string TNoticeBar::Text() const { return text().toStdString(); }

bool TNoticeBar::eventFilter(QObject* watched, QEvent* event) {
  if (watched == anchor_ && (event->type() == QEvent::Resize || event->type() == QEvent::Move) && !isHidden())
    Place();
  return false;
}

// Across the top of the anchor, over its title row; a text too long for it is
// cut with an ellipsis (the tooltip has it whole).
void TNoticeBar::Place() {
  const QRect area = anchor_->geometry();
  const int width = std::max(0, area.width() - 2 * Inset);
  const QString whole = toolTip();
  const int room = std::max(0, width - 2 * Padding - 2);
  setText(fontMetrics().elidedText(whole, Qt::ElideRight, room));
  setGeometry(area.left() + Inset, area.top() + Inset, width, sizeHint().height());
}
