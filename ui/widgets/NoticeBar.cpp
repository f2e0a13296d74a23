// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/NoticeBar.h"

#include <algorithm>

namespace {

constexpr int Padding = 3;  // around the text
constexpr int Border = 1;
constexpr QChar BreakOpportunity = QChar(0x200B);  // a zero-width space

// A path or an entry name is one long word; the strip may break it after a
// delimiter rather than run it off its edge.
QString WithBreaksInLongWords(const QString& Text) {
  QString shown;
  shown.reserve(Text.size() + Text.size() / 8);
  for (const QChar c : Text) {
    shown += c;
    if (c == u'/' || c == u'\\') shown += BreakOpportunity;
  }
  return shown;
}

}  // namespace

TNoticeBar::TNoticeBar(TControl* Parent) : QLabel(NativeOf(Parent)), TControl(static_cast<QWidget&>(*this)) {
  // Dark text on a light warning yellow with a frame: it reads whatever the
  // colours around it, and not only by its colour.
  setStyleSheet(QStringLiteral("QLabel { background: #fff3b0; color: #000000; border: %1px solid #000000; padding: %2px; }")
                    .arg(Border)
                    .arg(Padding));
  setTextFormat(Qt::PlainText);
  setWordWrap(true);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // The text can be selected and copied: a path in it is something to act on.
  setTextInteractionFlags(Qt::TextSelectableByMouse);
  hide();
}

void TNoticeBar::SetText(const std::string& Utf8) {
  whole_ = QString::fromStdString(Utf8);
  setText(WithBreaksInLongWords(whole_));
  setVisible(!Utf8.empty());
}

std::string TNoticeBar::Text() const { return whole_.toStdString(); }

int TNoticeBar::BarHeight(int Width) const {
  const int oneLine = fontMetrics().height() + 2 * (Padding + Border);
  return std::max(oneLine, heightForWidth(Width));
}
