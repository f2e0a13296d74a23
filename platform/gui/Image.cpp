// SPDX-License-Identifier: GPL-3.0-or-later
// An image control that shows its own 24-bit surface, unscaled.
#include "platform/gui/Image.h"

#include <algorithm>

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
  // In bands of rows: Qt's raster engine blends a 24-bit image span by span,
  // and for more than about a hundred rows at once it starts a pool of
  // threads for it, which costs more than the blending of a picture this size.
  constexpr int BandRows = 64;
  const QImage& image = picture_.Image();
  for (int top = 0; top < image.height(); top += BandRows)
    painter.drawImage(QPoint(0, top), image, QRect(0, top, image.width(), std::min(BandRows, image.height() - top)));
}
