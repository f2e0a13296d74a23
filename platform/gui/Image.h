// SPDX-License-Identifier: GPL-3.0-or-later
// An image with its own 24-bit surface.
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

// An image with its own 24-bit drawing surface of its own size.
class TImage final : private QWidget, public TControl {
  Q_OBJECT
 public:
  explicit TImage(TControl* Parent);
  // Sizes the widget and its surface (new surface pixels are white).
  void SetImageSize(int Width, int Height);
  TBitmap& Picture() { return picture_; }
  const TBitmap& Picture() const { return picture_; }
  // Drawing here goes into the surface; the widget repaints.
  TCanvas& Canvas();

 protected:
  void paintEvent(QPaintEvent* Event) override;

 private:
  TBitmap picture_;
};
