// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/demo/Canvas.h"

#include <algorithm>
#include <cmath>

#include "sprites/Rgb565.h"

// Provides colour arithmetic and a small software canvas that ends up as a sprite frame or as
// plain RGB bytes. Every shape comes down to Set, which clips to the canvas, stores the colour and
// marks the pixel as painted, so later drawing replaces earlier drawing without blending. ToFrame
// passes colours through ToRgb565 and hands the marks over, whereas ToRgb24 ignores the marks.
std::uint16_t ToRgb565(TDemoRgb Colour) {
  std::uint16_t value = PackRgb565(Colour.R, Colour.G, Colour.B);
  // A picture that happens to hit the see-through purple would get holes on a
  // button; nudge green by one step instead, which no eye can tell apart.
  if (value == TransparentPurple565) value = static_cast<std::uint16_t>(value | (1u << Green565Shift));
  return value;
}

namespace {
std::uint8_t Clamp8(double V) {
  // Rounds before clamping, with halves going away from zero: 127.5 becomes 128. The long bounds
  // match the result of lround, as std::clamp needs a single type.
  return static_cast<std::uint8_t>(std::clamp(std::lround(V), 0L, 255L));
}
}  // namespace

TDemoRgb Shade(TDemoRgb C, double F) {
  if (F <= 1.0) return {Clamp8(C.R * F), Clamp8(C.G * F), Clamp8(C.B * F)};
  // Above 1 the excess is the share of white: a factor of 1.5 moves a channel of 100 halfway to
  // 255, giving 178, and 2 or more gives pure white.
  const double t = std::min(F - 1.0, 1.0);
  return Mix(C, TDemoRgb{255, 255, 255}, t);
}

TDemoRgb Mix(TDemoRgb A, TDemoRgb B, double T) {
  // T is not limited here; values outside 0 to 1 extrapolate until Clamp8 stops them.
  return {Clamp8(A.R + (B.R - A.R) * T), Clamp8(A.G + (B.G - A.G) * T), Clamp8(A.B + (B.B - A.B) * T)};
}

TDemoRgb FromHue(double Hue, double S, double V) {
  // Only the fraction of the hue counts, so 1.25 and -0.75 both act as 0.25. That gives h = 1.5,
  // sector 1 and f = 0.5, which at full saturation and value is {128, 255, 0}.
  const double h = (Hue - std::floor(Hue)) * 6.0;
  // The remainder matters when a tiny negative hue rounds up to a fraction of 1.0: h is then 6 and
  // wraps to sector 0.
  const int sector = static_cast<int>(h) % 6;
  const double f = h - std::floor(h);
  const double p = V * (1 - S), q = V * (1 - S * f), t = V * (1 - S * (1 - f));
  double r = V, g = t, b = p;
  switch (sector) {
    case 0: r = V; g = t; b = p; break;
    case 1: r = q; g = V; b = p; break;
    case 2: r = p; g = V; b = t; break;
    case 3: r = p; g = q; b = V; break;
    case 4: r = t; g = p; b = V; break;
    default: r = V; g = p; b = q; break;
  }
  return {Clamp8(r * 255), Clamp8(g * 255), Clamp8(b * 255)};
}

TDemoCanvas::TDemoCanvas(int Width, int Height)
    : width_(Width), height_(Height), pixels_(static_cast<std::size_t>(Width * Height)),
      painted_(static_cast<std::size_t>(Width * Height), false) {}

void TDemoCanvas::Set(int X, int Y, TDemoRgb Colour) {
  // The shapes rely on this check and may pass coordinates outside the canvas.
  if (X < 0 || Y < 0 || X >= width_ || Y >= height_) return;
  const auto i = static_cast<std::size_t>(Y * width_ + X);
  pixels_[i] = Colour;
  painted_[i] = true;
}

TDemoRgb TDemoCanvas::Get(int X, int Y) const {
  // Black is also what an unpainted pixel returns; Painted tells the two apart inside the canvas.
  if (X < 0 || Y < 0 || X >= width_ || Y >= height_) return {};
  return pixels_[static_cast<std::size_t>(Y * width_ + X)];
}

bool TDemoCanvas::Painted(int X, int Y) const {
  if (X < 0 || Y < 0 || X >= width_ || Y >= height_) return false;
  return painted_[static_cast<std::size_t>(Y * width_ + X)];
}

void TDemoCanvas::FillRect(int X, int Y, int W, int H, TDemoRgb Colour) {
  for (int yy = Y; yy < Y + H; ++yy)
    for (int xx = X; xx < X + W; ++xx) Set(xx, yy, Colour);
}

void TDemoCanvas::FillEllipse(double Cx, double Cy, double Rx, double Ry, TDemoRgb Colour) {
  if (Rx <= 0 || Ry <= 0) return;
  const int y0 = static_cast<int>(std::floor(Cy - Ry)), y1 = static_cast<int>(std::ceil(Cy + Ry));
  const int x0 = static_cast<int>(std::floor(Cx - Rx)), x1 = static_cast<int>(std::ceil(Cx + Rx));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      // Tests the pixel's centre, hence the added 0.5; the bounding box may reach a pixel too far
      // and this test drops the excess.
      const double dx = (x + 0.5 - Cx) / Rx, dy = (y + 0.5 - Cy) / Ry;
      if (dx * dx + dy * dy <= 1.0) Set(x, y, Colour);
    }
}

void TDemoCanvas::FillPolygon(const std::vector<TPointF>& Points, TDemoRgb Colour) {
  if (Points.size() < 3) return;
  double minY = Points[0].Y, maxY = Points[0].Y;
  for (const TPointF& p : Points) {
    minY = std::min(minY, p.Y);
    maxY = std::max(maxY, p.Y);
  }
  std::vector<double> crossings;
  for (int y = static_cast<int>(std::floor(minY)); y <= static_cast<int>(std::ceil(maxY)); ++y) {
    const double sy = y + 0.5;
    crossings.clear();
    for (std::size_t i = 0; i < Points.size(); ++i) {
      const TPointF& a = Points[i];
      const TPointF& b = Points[(i + 1) % Points.size()];
      // Each edge includes its upper end and excludes its lower one, so a vertex where the outline
      // passes through a scan line counts once. Horizontal edges never match, which also keeps the
      // division below from being by zero.
      if ((a.Y <= sy && b.Y > sy) || (b.Y <= sy && a.Y > sy))
        crossings.push_back(a.X + (sy - a.Y) * (b.X - a.X) / (b.Y - a.Y));
    }
    std::sort(crossings.begin(), crossings.end());
    // Sorted crossings are taken in pairs, entering and leaving, so areas enclosed twice by a
    // self-crossing outline stay unfilled.
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
      // Picks pixels whose centres lie between the crossings: 1.2 and 4.5 give columns 1 to 4.
      const int xa = static_cast<int>(std::ceil(crossings[i] - 0.5));
      const int xb = static_cast<int>(std::floor(crossings[i + 1] - 0.5));
      for (int x = xa; x <= xb; ++x) Set(x, y, Colour);
    }
  }
}

void TDemoCanvas::Line(double X0, double Y0, double X1, double Y1, double Thickness, TDemoRgb Colour) {
  const double dx = X1 - X0, dy = Y1 - Y0;
  const double length = std::sqrt(dx * dx + dy * dy);
  // A line without length has no direction to divide by, so it becomes a dot with Thickness as its
  // diameter.
  if (length < 1e-9) {
    FillEllipse(X0, Y0, Thickness / 2, Thickness / 2, Colour);
    return;
  }
  // The normal is scaled to half the thickness, and the line becomes a rectangle with flat ends.
  // From (0, 5) to (10, 5) at thickness 2 it covers rows 4 and 5.
  const double nx = -dy / length * Thickness / 2, ny = dx / length * Thickness / 2;
  FillPolygon({{X0 + nx, Y0 + ny}, {X1 + nx, Y1 + ny}, {X1 - nx, Y1 - ny}, {X0 - nx, Y0 - ny}}, Colour);
}

void TDemoCanvas::VerticalGradient(int X, int Y, int W, int H, TDemoRgb Top, TDemoRgb Bottom) {
  for (int yy = 0; yy < H; ++yy) {
    // Dividing by H - 1 makes the last row exactly Bottom; a single row takes Top and avoids 0 /
    // 0.
    const double t = H > 1 ? static_cast<double>(yy) / (H - 1) : 0.0;
    FillRect(X, Y + yy, W, 1, Mix(Top, Bottom, t));
  }
}

void TDemoCanvas::Bevel(int X, int Y, int W, int H, int Thickness, TDemoRgb Light, TDemoRgb Dark, bool Sunken) {
  const TDemoRgb topLeft = Sunken ? Dark : Light;
  const TDemoRgb bottomRight = Sunken ? Light : Dark;
  // Each pass draws a ring one pixel further in. The bottom and right sides come last, so they own
  // the top-right and bottom-left corners.
  for (int i = 0; i < Thickness; ++i) {
    FillRect(X + i, Y + i, W - 2 * i, 1, topLeft);
    FillRect(X + i, Y + i, 1, H - 2 * i, topLeft);
    FillRect(X + i, Y + H - 1 - i, W - 2 * i, 1, bottomRight);
    FillRect(X + W - 1 - i, Y + i, 1, H - 2 * i, bottomRight);
  }
}

TXPFFrameImage TDemoCanvas::ToFrame() const {
  TXPFFrameImage frame;
  frame.Pixels.reserve(pixels_.size());
  for (const TDemoRgb& p : pixels_) frame.Pixels.push_back(ToRgb565(p));
  // Both vectors are row-major and of equal size; unpainted pixels still have an entry in Pixels,
  // and the false mark here is what leaves them uncoded.
  frame.Coded = painted_;
  return frame;
}

std::vector<std::uint8_t> TDemoCanvas::ToRgb24() const {
  std::vector<std::uint8_t> out;
  out.reserve(pixels_.size() * 3);
  for (const TDemoRgb& p : pixels_) {
    out.push_back(p.R);
    out.push_back(p.G);
    out.push_back(p.B);
  }
  return out;
}
