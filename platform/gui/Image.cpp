// SPDX-License-Identifier: GPL-3.0-or-later
// An image control that shows its own 24-bit surface, unscaled.
#include "platform/gui/Image.h"

#include <QPainter>


TImage::TImage(TControl* Parent) : QWidget(NativeOf(Parent)), TControl(static_cast<QWidget&>(*this)) {
  picture_.SetPixelFormat(TPixelFormat::pf24bit);
}

void TImage::SetImageSize(int Width, int Height) {
  resize(Width, Height);
  picture_.SetSize(Width, Height);
  update();
}

TCanvas& TImage::Canvas() {
  // A surface nobody sized takes the control's size the first time it is drawn on.
  if (picture_.Width() == 0 && picture_.Height() == 0) picture_.SetSize(width(), height());
  // The repaint is queued, so it shows whatever the caller draws now.
  update();
  return picture_.Canvas();
}

void TImage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Converted first, exactly, to the screen's own 32-bit layout: a copy of it
  // is then a plain copy of rows, where the 24-bit surface would be blended
  // span by span (for a picture this size, by a pool of threads started for it).
  painter.drawImage(0, 0, picture_.Image().convertToFormat(QImage::Format_RGB32));
}
