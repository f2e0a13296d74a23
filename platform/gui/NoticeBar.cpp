// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gui/NoticeBar.h"

#include <algorithm>

#include <QResizeEvent>

namespace {

constexpr int Padding = 3;  // around the text
constexpr int Border = 1;

}  // namespace

TNoticeBar::TNoticeBar(QWidget* parent) : TControl<QLabel>(parent) {
  // Dark text on a light warning yellow with a frame: it reads whatever the
  // colours around it, and not only by its colour.
  setStyleSheet(QStringLiteral("QLabel { background: #fff3b0; color: #000000; border: %1px solid #000000; padding: %2px; }")
                    .arg(Border)
                    .arg(Padding));
  setTextFormat(Qt::PlainText);
  hide();
}

void TNoticeBar::SetText(const std::string& utf8) {
  whole_ = QString::fromStdString(utf8);
  setToolTip(whole_);
  Elide();
  setVisible(!utf8.empty());
}

std::string TNoticeBar::Text() const { return whole_.toStdString(); }

int TNoticeBar::BarHeight() const { return fontMetrics().height() + 2 * (Padding + Border); }

void TNoticeBar::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  Elide();
}

// A text too long for the strip is cut with an ellipsis; the tooltip has it whole.
void TNoticeBar::Elide() {
  const int room = std::max(0, width() - 2 * (Padding + Border));
  setText(fontMetrics().elidedText(whole_, Qt::ElideRight, room));
}
