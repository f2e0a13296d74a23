// SPDX-License-Identifier: GPL-3.0-or-later
// An RGB drawing surface with the few primitives the demo pictures need. It
// remembers which pixels were painted, so a sprite frame can code only those.
// Its names are the demo's own: the generator is linked into the viewer,
// whose GUI layer has a canvas of its own, and two classes of one name in
// one program are undefined behaviour that shows as a crash.
#pragma once

#include <cstdint>
#include <vector>

#include "sprites/Rgb565.h"
#include "tools/writers/XPFWriter.h"

struct TDemoRgb {
  std::uint8_t R = 0, G = 0, B = 0;
};

struct TPointF {
  double X = 0, Y = 0;
};

// 5-6-5 purple: the window treats it as see-through on buttons.
constexpr std::uint16_t TransparentPurple565 = PackRgb565(0x80, 0x00, 0x80);

std::uint16_t ToRgb565(TDemoRgb colour);                        // never yields TransparentPurple565
TDemoRgb Shade(TDemoRgb colour, double factor);                 // factor < 1 darkens, > 1 lightens
TDemoRgb Mix(TDemoRgb a, TDemoRgb b, double t);                 // t = 0 gives a, 1 gives b
TDemoRgb FromHue(double hue, double saturation, double value);  // hue in [0, 1)

class TDemoCanvas {
 public:
  TDemoCanvas(int width, int height);
  int Width() const { return width_; }
  int Height() const { return height_; }

  void Set(int x, int y, TDemoRgb colour);  // clipped
  TDemoRgb Get(int x, int y) const;
  bool Painted(int x, int y) const;

  void FillRect(int x, int y, int w, int h, TDemoRgb colour);
  void FillEllipse(double cx, double cy, double rx, double ry, TDemoRgb colour);
  void FillPolygon(const std::vector<TPointF>& points, TDemoRgb colour);
  void Line(double x0, double y0, double x1, double y1, double thickness, TDemoRgb colour);
  void VerticalGradient(int x, int y, int w, int h, TDemoRgb top, TDemoRgb bottom);
  // A raised (or, with sunken, pressed-in) frame of the given thickness.
  void Bevel(int x, int y, int w, int h, int thickness, TDemoRgb light, TDemoRgb dark, bool sunken);

  // The painted pixels as an XPF frame; unpainted ones stay uncoded.
  TXPFFrameImage ToFrame() const;
  // Row-major 8-bit RGB triples, for the JPEG compressor.
  std::vector<std::uint8_t> ToRgb24() const;

 private:
  int width_, height_;
  std::vector<TDemoRgb> pixels_;
  std::vector<bool> painted_;
};
