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

std::uint16_t ToRgb565(TDemoRgb Colour);                        // never yields TransparentPurple565
TDemoRgb Shade(TDemoRgb Colour, double Factor);                 // factor < 1 darkens, > 1 lightens
TDemoRgb Mix(TDemoRgb A, TDemoRgb B, double T);                 // t = 0 gives a, 1 gives b
TDemoRgb FromHue(double Hue, double Saturation, double Value);  // hue in [0, 1)

class TDemoCanvas {
 public:
  TDemoCanvas(int Width, int Height);
  int Width() const { return width_; }
  int Height() const { return height_; }

  void Set(int X, int Y, TDemoRgb Colour);  // clipped
  TDemoRgb Get(int X, int Y) const;
  bool Painted(int X, int Y) const;

  void FillRect(int X, int Y, int W, int H, TDemoRgb Colour);
  void FillEllipse(double Cx, double Cy, double Rx, double Ry, TDemoRgb Colour);
  void FillPolygon(const std::vector<TPointF>& Points, TDemoRgb Colour);
  void Line(double X0, double Y0, double X1, double Y1, double Thickness, TDemoRgb Colour);
  void VerticalGradient(int X, int Y, int W, int H, TDemoRgb Top, TDemoRgb Bottom);
  // A raised (or, with sunken, pressed-in) frame of the given thickness.
  void Bevel(int X, int Y, int W, int H, int Thickness, TDemoRgb Light, TDemoRgb Dark, bool Sunken);

  // The painted pixels as an XPF frame; unpainted ones stay uncoded.
  TXPFFrameImage ToFrame() const;
  // Row-major 8-bit RGB triples, for the JPEG compressor.
  std::vector<std::uint8_t> ToRgb24() const;

 private:
  int width_, height_;
  std::vector<TDemoRgb> pixels_;
  std::vector<bool> painted_;
};
