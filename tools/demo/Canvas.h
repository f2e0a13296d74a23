// SPDX-License-Identifier: GPL-3.0-or-later
// An RGB drawing surface with the few primitives the demo pictures need. It
// remembers which pixels were painted, so a sprite frame can code only those.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/win/Rgb565.h"
#include "tools/writers/XPFWriter.h"

struct TRgb {
  std::uint8_t R = 0, G = 0, B = 0;
};

struct TPointF {
  double X = 0, Y = 0;
};

// 5-6-5 purple: the window treats it as see-through on buttons.
constexpr std::uint16_t TransparentPurple565 = PackRgb565(0x80, 0x00, 0x80);

std::uint16_t ToRgb565(TRgb colour);  // never yields TransparentPurple565
TRgb Shade(TRgb colour, double factor);       // factor < 1 darkens, > 1 lightens
TRgb Mix(TRgb a, TRgb b, double t);           // t = 0 gives a, 1 gives b
TRgb FromHue(double hue, double saturation, double value);  // hue in [0, 1)

class TCanvas {
 public:
  TCanvas(int width, int height);
  int Width() const { return width_; }
  int Height() const { return height_; }

  void Set(int x, int y, TRgb colour);  // clipped
  TRgb Get(int x, int y) const;
  bool Painted(int x, int y) const;

  void FillRect(int x, int y, int w, int h, TRgb colour);
  void FillEllipse(double cx, double cy, double rx, double ry, TRgb colour);
  void FillPolygon(const std::vector<TPointF>& points, TRgb colour);
  void Line(double x0, double y0, double x1, double y1, double thickness, TRgb colour);
  void VerticalGradient(int x, int y, int w, int h, TRgb top, TRgb bottom);
  // A raised (or, with sunken, pressed-in) frame of the given thickness.
  void Bevel(int x, int y, int w, int h, int thickness, TRgb light, TRgb dark, bool sunken);

  // The painted pixels as an XPF frame; unpainted ones stay uncoded.
  TXPFFrameImage ToFrame() const;
  // Row-major 8-bit RGB triples, for the JPEG compressor.
  std::vector<std::uint8_t> ToRgb24() const;

 private:
  int width_, height_;
  std::vector<TRgb> pixels_;
  std::vector<bool> painted_;
};
