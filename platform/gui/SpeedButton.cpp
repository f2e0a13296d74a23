// SPDX-License-Identifier: GPL-3.0-or-later
// Speed buttons: caption-less, custom-painted, grouped, with glyph strips.
#include "platform/gui/SpeedButton.h"

#include <algorithm>

#include <QMouseEvent>
#include <QPainter>
#include <qdrawutil.h>


namespace {

constexpr int CellUp = 0, CellDisabled = 1, CellHeld = 2, CellPressed = 3;
constexpr int MaxGlyphs = 4;

// The cell as an image whose transparent-colour pixels are fully transparent.
QImage MaskedCell(const TBitmap& Strip, int Cell, int CellWidth) {
  const QImage& pixels = Strip.Image();
  const QRgb transparent = pixels.pixel(0, pixels.height() - 1);
  QImage result =
      pixels.copy(Cell * CellWidth, 0, CellWidth, pixels.height()).convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < result.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(result.scanLine(y));
    for (int x = 0; x < result.width(); ++x) {
      if ((row[x] | 0xFF000000u) == (transparent | 0xFF000000u)) row[x] = 0;
    }
  }
  return result;
}

}  // namespace

TSpeedButton::TSpeedButton(TControl* Parent) : QWidget(NativeOf(Parent)), TControl(static_cast<QWidget&>(*this)) {
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TSpeedButton::SetDown(bool Down) {
  if (Down && groupIndex_ > 0 && parentWidget() != nullptr) {
    // The siblings by the components their widgets are made of: the widget
    // is a private base, which no cast from the toolkit's side may cross.
    const auto siblings = parentWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* sibling : siblings) {
      auto* other = dynamic_cast<TSpeedButton*>(ControlOf(sibling));
      if (other != nullptr && other != this && other->groupIndex_ == groupIndex_ && other->down_) {
        other->down_ = false;
        other->update();
      }
    }
  }
  if (down_ != Down) {
    down_ = Down;
    update();
  }
}

void TSpeedButton::SetGlyph(const TBitmap& Strip) {
  glyph_ = std::make_unique<TBitmap>(Strip);
  update();
}

void TSpeedButton::SetNumGlyphs(int Count) {
  numGlyphs_ = std::clamp(Count, 1, MaxGlyphs);
  update();
}

int TSpeedButton::GlyphCell() const {
  int cell = CellUp;
  if (!isEnabled()) {
    cell = CellDisabled;
  } else if (held_) {
    cell = CellHeld;
  } else if (down_) {
    cell = CellPressed;
  }
  // A strip with fewer cells shows its first cell for the states it lacks.
  return cell < numGlyphs_ ? cell : CellUp;
}

void TSpeedButton::Click() {
  if (!isEnabled()) return;
  // Only a grouped button stays down; pressing an already pressed one changes
  // nothing, but the click still counts.
  if (groupIndex_ > 0) SetDown(true);
  if (OnClick) OnClick(this);
}

void TSpeedButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const bool sunken = down_ || held_;
  const QBrush face(ToQColor(clBtnFace));
  qDrawWinButton(&painter, rect(), palette(), sunken, &face);
  if (!glyph_ || glyph_->Width() == 0 || glyph_->Height() == 0) return;
  const int cellWidth = glyph_->Width() / numGlyphs_;
  if (cellWidth == 0) return;
  // Sunken buttons shift their picture down and right by a pixel, so that
  // pressing reads as movement.
  const int shift = sunken ? 1 : 0;
  const int x = (width() - cellWidth) / 2 + shift;
  const int y = (height() - glyph_->Height()) / 2 + shift;
  painter.drawImage(x, y, MaskedCell(*glyph_, GlyphCell(), cellWidth));
}

void TSpeedButton::mousePressEvent(QMouseEvent* Event) {
  if (Event->button() != Qt::LeftButton || !isEnabled()) return;
  tracking_ = true;
  held_ = true;
  update();
}

void TSpeedButton::mouseMoveEvent(QMouseEvent* Event) {
  if (!tracking_) return;
  const bool inside = rect().contains(Event->position().toPoint());
  if (inside != held_) {
    held_ = inside;
    update();
  }
}

void TSpeedButton::mouseReleaseEvent(QMouseEvent* Event) {
  if (Event->button() != Qt::LeftButton || !tracking_) return;
  tracking_ = false;
  held_ = false;
  update();
  if (rect().contains(Event->position().toPoint())) Click();
}

void TSpeedButton::changeEvent(QEvent* Event) {
  if (Event->type() == QEvent::EnabledChange) {
    tracking_ = false;
    held_ = false;
    update();
  }
  QWidget::changeEvent(Event);
}
