// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing operations of the window, on a bitmap's pixels or on a widget
// while it paints.
#include "platform/gui/Canvas.h"

#include <algorithm>

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>

#include "platform/gui/Application.h"

// Sends each drawing call to one of two targets: a bitmap fixed at construction, or a painter lent
// between Begin and End. Solid fills, bitmap copies and single pixels reach a bitmap's memory
// directly, while text and shapes go through WithPainter, which picks the target; WithShapePainter
// adds pen, brush and smoothing on top. Text drawing and measuring share a font cache that QtFont
// refreshes, so it must run before the resolved font, the advances or the line height are read.
TCanvas::TCanvas(TBitmap* Bitmap) : bitmap_(Bitmap) {}
TCanvas::TCanvas() = default;
TCanvas::~TCanvas() = default;

void TCanvas::Begin(QPainter* Painter) { painter_ = Painter; }
void TCanvas::End() { painter_ = nullptr; }

// Pen, font or transform changes made by Paint do not outlast the call: a bitmap gets a fresh
// painter each time, and a lent one is saved and restored.
template <typename F>
void TCanvas::WithPainter(F&& Paint) {
  if (bitmap_ != nullptr) {
    if (bitmap_->Width() == 0 || bitmap_->Height() == 0) return;
    QPainter painter(&bitmap_->Image());
    Paint(painter);
  } else if (painter_ != nullptr) {
    painter_->save();
    Paint(*painter_);
    painter_->restore();
  }
  // A widget's canvas outside its paint handler has nowhere to draw.
}

const QFont& TCanvas::QtFont() const {
  // Font() hands out a reference that callers can change unnoticed, so staleness is found by
  // comparing the whole font here. A change of colour alone also counts and empties the advances.
  if (!hasResolved_ || !(resolvedFor_ == font_)) {
    resolved_ = font_.ToQFont();
    // Text is laid out character by character, without kerning, as the
    // system's own text calls do: the width of a text is then the sum of its
    // characters' advances, which lets a canvas keep them instead of shaping
    // every text it measures anew.
    resolved_.setKerning(false);
    resolvedFor_ = font_;
    hasResolved_ = true;
    advances_.clear();
    lineHeight_ = QFontMetrics(resolved_).height();
  }
  return resolved_;
}

// Right and bottom are exclusive, and an empty or inverted rectangle draws nothing. The brush
// style is not consulted, so bsClear still fills.
void TCanvas::FillRect(const TRect& Rect) {
  if (Rect.Right <= Rect.Left || Rect.Bottom <= Rect.Top) return;
  if (bitmap_ != nullptr) {
    // Written pixel by pixel so that a 16-bit bitmap gets exactly the 5-6-5
    // value of the colour, as the icons' black background must be.
    const int left = std::max(Rect.Left, 0), right = std::min(Rect.Right, bitmap_->Width());
    // Clipping keeps the row writes inside the pixels: on a bitmap 8 high, Top -5 and Bottom 10
    // become rows 0 to 7.
    const int top = std::max(Rect.Top, 0), bottom = std::min(Rect.Bottom, bitmap_->Height());
    const std::uint16_t pixel = ColourTo565(brush_);
    const QColor rgb = ToQColor(brush_);
    for (int y = top; y < bottom; ++y) {
      std::uint8_t* row = bitmap_->ScanLine(y);
      for (int x = left; x < right; ++x) {
        if (bitmap_->PixelFormat() == TPixelFormat::pf16bit) {
          reinterpret_cast<std::uint16_t*>(row)[x] = pixel;
        } else {
          row[3 * x] = static_cast<std::uint8_t>(rgb.red());
          row[3 * x + 1] = static_cast<std::uint8_t>(rgb.green());
          row[3 * x + 2] = static_cast<std::uint8_t>(rgb.blue());
        }
      }
    }
    return;
  }
  WithPainter([&](QPainter& Painter) {
    Painter.fillRect(QRect(Rect.Left, Rect.Top, Rect.Width(), Rect.Height()), ToQColor(brush_));
  });
}

void TCanvas::Draw(int X, int Y, const TBitmap& Bitmap) {
  if (Bitmap.Width() == 0 || Bitmap.Height() == 0) return;
  if (bitmap_ != nullptr) {
    BitBlt(*bitmap_, X, Y, Bitmap.Width(), Bitmap.Height(), Bitmap, 0, 0);
    return;
  }
  WithPainter([&](QPainter& Painter) {
    // Source mode replaces the target's pixels instead of blending with them.
    Painter.setCompositionMode(QPainter::CompositionMode_Source);
    Painter.drawImage(X, Y, Bitmap.Image());
  });
}

void TCanvas::SetPixel(int X, int Y, TColor Colour) {
  if (bitmap_ != nullptr) {
    if (X < 0 || Y < 0 || X >= bitmap_->Width() || Y >= bitmap_->Height()) return;
    std::uint8_t* row = bitmap_->ScanLine(Y);
    if (bitmap_->PixelFormat() == TPixelFormat::pf16bit) {
      reinterpret_cast<std::uint16_t*>(row)[X] = ColourTo565(Colour);
    } else {
      const QColor rgb = ToQColor(Colour);
      row[3 * X] = static_cast<std::uint8_t>(rgb.red());
      row[3 * X + 1] = static_cast<std::uint8_t>(rgb.green());
      row[3 * X + 2] = static_cast<std::uint8_t>(rgb.blue());
    }
    return;
  }
  WithPainter([&](QPainter& Painter) { Painter.fillRect(QRect(X, Y, 1, 1), ToQColor(Colour)); });
}

void TCanvas::TextOut(int X, int Y, const std::string& Text) {
  const QString unicode = AnsiToQString(Text);
  const QFont& font = QtFont();
  const QFontMetrics metrics(font);
  const QRect box(X, Y, Advance(unicode), lineHeight_);
  WithPainter([&](QPainter& Painter) {
    if (brushStyle_ == TBrushStyle::bsSolid) Painter.fillRect(box, ToQColor(brush_));
    Painter.setFont(font);
    Painter.setPen(ToQColor(font_.Color));
    // drawText takes the baseline, so the ascent is added to the top edge Y.
    Painter.drawText(QPoint(X, Y + metrics.ascent()), unicode);
  });
}

int TCanvas::Advance(const QString& Text) const {
  // Called for its effect: it drops the advances of a former font before the lookup.
  QtFont();
  // Advances are fractional; like the toolkit, round only the sum.
  qreal width = 0;
  for (const QChar c : Text) {
    auto known = advances_.find(c.unicode());
    if (known == advances_.end())
      known = advances_.emplace(c.unicode(), QFontMetricsF(resolved_).horizontalAdvance(c)).first;
    width += known->second;
  }
  // Three characters of 6.4 add up to 19.2 and give 19; rounding each first would give 18.
  return qRound(width);
}

TSize TCanvas::TextExtent(const std::string& Text) const {
  const int width = Advance(AnsiToQString(Text));
  // Read after Advance, which has refreshed the line height; empty text gives width 0 but full
  // height.
  return {width, lineHeight_};
}

void TCanvas::TextOutUpwards(int X, int Y, const std::string& Text) {
  const QString unicode = AnsiToQString(Text);
  const QFont& font = QtFont();
  const QFontMetrics metrics(font);
  const QRect box(0, 0, Advance(unicode), lineHeight_);
  WithPainter([&](QPainter& Painter) {
    // The origin moves first, then turns, so local x runs up the screen and local y to the right:
    // a 40 x 12 text at (100, 200) covers x 100 to 112 and y 160 to 200.
    Painter.translate(X, Y);
    Painter.rotate(-90);
    if (brushStyle_ == TBrushStyle::bsSolid) Painter.fillRect(box, ToQColor(brush_));
    Painter.setFont(font);
    Painter.setPen(ToQColor(font_.Color));
    Painter.drawText(QPoint(0, metrics.ascent()), unicode);
  });
}

namespace {

QPen QtPen(const TPen& Pen) {
  if (Pen.Style == TPenStyle::psClear) return QPen(Qt::NoPen);
  QPen pen(ToQColor(Pen.Color));
  // Qt draws width 0 as a one-pixel line, so only psClear gives no outline.
  pen.setWidth(Pen.Width);
  if (Pen.Style == TPenStyle::psDash) pen.setStyle(Qt::DashLine);
  return pen;
}

QPolygon QtPolygon(const std::vector<TPoint>& Points) {
  QPolygon polygon;
  for (const TPoint& point : Points) polygon << QPoint(point.X, point.Y);
  return polygon;
}

}  // namespace

template <typename F>
void TCanvas::WithShapePainter(F&& Paint) {
  WithPainter([&](QPainter& Painter) {
    Painter.setRenderHint(QPainter::Antialiasing);
    Painter.setPen(QtPen(pen_));
    if (brushStyle_ == TBrushStyle::bsSolid) Painter.setBrush(ToQColor(brush_));
    else Painter.setBrush(Qt::NoBrush);
    Paint(Painter);
  });
}

void TCanvas::Line(int X1, int Y1, int X2, int Y2) {
  WithShapePainter([&](QPainter& Painter) { Painter.drawLine(X1, Y1, X2, Y2); });
}

void TCanvas::Polyline(const std::vector<TPoint>& Points) {
  WithShapePainter([&](QPainter& Painter) { Painter.drawPolyline(QtPolygon(Points)); });
}

void TCanvas::Ellipse(const TRect& Rect) {
  WithShapePainter([&](QPainter& Painter) { Painter.drawEllipse(QRect(Rect.Left, Rect.Top, Rect.Width(), Rect.Height())); });
}

// Unlike Polyline, the last point is joined to the first and the inside takes the brush.
void TCanvas::Polygon(const std::vector<TPoint>& Points) {
  WithShapePainter([&](QPainter& Painter) { Painter.drawPolygon(QtPolygon(Points)); });
}
