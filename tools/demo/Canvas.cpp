// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/demo/Canvas.h"

#include <algorithm>
#include <cmath>

#include "sprites/Rgb565.h"

std::uint16_t ToRgb565(TDemoRgb colour) {
  std::uint16_t value = PackRgb565(colour.R, colour.G, colour.B);
  // A picture that happens to hit the see-through purple would get holes on a
  // button; nudge green by one step instead, which no eye can tell apart.
  if (value == TransparentPurple565) value = static_cast<std::uint16_t>(value | (1u << Green565Shift));
  return value;
}

namespace {
std::uint8_t Clamp8(double v) {
  return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}
}  // namespace

TDemoRgb Shade(TDemoRgb c, double f) {
  if (f <= 1.0) return {Clamp8(c.R * f), Clamp8(c.G * f), Clamp8(c.B * f)};
  const double t = std::min(f - 1.0, 1.0);
  return Mix(c, TDemoRgb{255, 255, 255}, t);
}

TDemoRgb Mix(TDemoRgb a, TDemoRgb b, double t) {
  return {Clamp8(a.R + (b.R - a.R) * t), Clamp8(a.G + (b.G - a.G) * t), Clamp8(a.B + (b.B - a.B) * t)};
}

TDemoRgb FromHue(double hue, double s, double v) {
  const double h = (hue - std::floor(hue)) * 6.0;
  const int sector = static_cast<int>(h) % 6;
  const double f = h - std::floor(h);
  const double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  double r = v, g = t, b = p;
  switch (sector) {
    case 0: r = v; g = t; b = p; break;
    case 1: r = q; g = v; b = p; break;
    case 2: r = p; g = v; b = t; break;
    case 3: r = p; g = q; b = v; break;
    case 4: r = t; g = p; b = v; break;
    default: r = v; g = p; b = q; break;
  }
  return {Clamp8(r * 255), Clamp8(g * 255), Clamp8(b * 255)};
}

TDemoCanvas::TDemoCanvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height)),
      painted_(static_cast<std::size_t>(width * height), false) {}

void TDemoCanvas::Set(int x, int y, TDemoRgb colour) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const auto i = static_cast<std::size_t>(y * width_ + x);
  pixels_[i] = colour;
  painted_[i] = true;
}

TDemoRgb TDemoCanvas::Get(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  return pixels_[static_cast<std::size_t>(y * width_ + x)];
}

bool TDemoCanvas::Painted(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
  return painted_[static_cast<std::size_t>(y * width_ + x)];
}

void TDemoCanvas::FillRect(int x, int y, int w, int h, TDemoRgb colour) {
  for (int yy = y; yy < y + h; ++yy)
    for (int xx = x; xx < x + w; ++xx) Set(xx, yy, colour);
}

void TDemoCanvas::FillEllipse(double cx, double cy, double rx, double ry, TDemoRgb colour) {
  if (rx <= 0 || ry <= 0) return;
  const int y0 = static_cast<int>(std::floor(cy - ry)), y1 = static_cast<int>(std::ceil(cy + ry));
  const int x0 = static_cast<int>(std::floor(cx - rx)), x1 = static_cast<int>(std::ceil(cx + rx));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
      if (dx * dx + dy * dy <= 1.0) Set(x, y, colour);
    }
}

void TDemoCanvas::FillPolygon(const std::vector<TPointF>& points, TDemoRgb colour) {
  if (points.size() < 3) return;
  double minY = points[0].Y, maxY = points[0].Y;
  for (const TPointF& p : points) {
    minY = std::min(minY, p.Y);
    maxY = std::max(maxY, p.Y);
  }
  std::vector<double> crossings;
  for (int y = static_cast<int>(std::floor(minY)); y <= static_cast<int>(std::ceil(maxY)); ++y) {
    const double sy = y + 0.5;
    crossings.clear();
    for (std::size_t i = 0; i < points.size(); ++i) {
      const TPointF& a = points[i];
      const TPointF& b = points[(i + 1) % points.size()];
      if ((a.Y <= sy && b.Y > sy) || (b.Y <= sy && a.Y > sy))
        crossings.push_back(a.X + (sy - a.Y) * (b.X - a.X) / (b.Y - a.Y));
    }
    std::sort(crossings.begin(), crossings.end());
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
      const int xa = static_cast<int>(std::ceil(crossings[i] - 0.5));
      const int xb = static_cast<int>(std::floor(crossings[i + 1] - 0.5));
      for (int x = xa; x <= xb; ++x) Set(x, y, colour);
    }
  }
}

void TDemoCanvas::Line(double x0, double y0, double x1, double y1, double thickness, TDemoRgb colour) {
  const double dx = x1 - x0, dy = y1 - y0;
  const double length = std::sqrt(dx * dx + dy * dy);
  if (length < 1e-9) {
    FillEllipse(x0, y0, thickness / 2, thickness / 2, colour);
    return;
  }
  const double nx = -dy / length * thickness / 2, ny = dx / length * thickness / 2;
  FillPolygon({{x0 + nx, y0 + ny}, {x1 + nx, y1 + ny}, {x1 - nx, y1 - ny}, {x0 - nx, y0 - ny}}, colour);
}

void TDemoCanvas::VerticalGradient(int x, int y, int w, int h, TDemoRgb top, TDemoRgb bottom) {
  for (int yy = 0; yy < h; ++yy) {
    const double t = h > 1 ? static_cast<double>(yy) / (h - 1) : 0.0;
    FillRect(x, y + yy, w, 1, Mix(top, bottom, t));
  }
}

void TDemoCanvas::Bevel(int x, int y, int w, int h, int thickness, TDemoRgb light, TDemoRgb dark, bool sunken) {
  const TDemoRgb topLeft = sunken ? dark : light;
  const TDemoRgb bottomRight = sunken ? light : dark;
  for (int i = 0; i < thickness; ++i) {
    FillRect(x + i, y + i, w - 2 * i, 1, topLeft);
    FillRect(x + i, y + i, 1, h - 2 * i, topLeft);
    FillRect(x + i, y + h - 1 - i, w - 2 * i, 1, bottomRight);
    FillRect(x + w - 1 - i, y + i, 1, h - 2 * i, bottomRight);
  }
}

TXPFFrameImage TDemoCanvas::ToFrame() const {
  TXPFFrameImage frame;
  frame.Pixels.reserve(pixels_.size());
  for (const TDemoRgb& p : pixels_) frame.Pixels.push_back(ToRgb565(p));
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
