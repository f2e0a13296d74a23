// SPDX-License-Identifier: GPL-3.0-or-later
// The special-command icon sheet: every frame a coloured tile with a simple
// glyph and its own frame number, so any two frames are easy to tell apart.
#include "tools/demo/CommandIcons.h"

#include <cmath>
#include <numbers>
#include <string>

#include "sprites/XPFDecoder.h"
#include "tools/demo/Canvas.h"
#include "tools/demo/PixelFont.h"
#include "tools/writers/XPFWriter.h"

namespace {

// Draws 240 numbered 32x32 icons and encodes them as one sprite archive entry. CommandIconSprite
// calls CommandIcon once per frame; that paints a gradient tile and bevel, lets DrawGlyph lay a
// shape over them, then stamps the frame number last so that no glyph can cover it. Everything
// depends on the frame number alone.
constexpr int IconSize = 32;
constexpr double Centre = 13.0;  // glyphs sit up-left, the number bottom-right
// Cases 0 to 10 of DrawGlyph plus its default; a larger count would repeat the bars of the
// default.
constexpr int GlyphKinds = 12;
constexpr int HueSteps = 20;
constexpr TDemoRgb Ink = {250, 250, 240};
constexpr TDemoRgb NumberInk = {255, 255, 160};
constexpr TDemoRgb NumberBack = {10, 10, 16};

std::vector<TPointF> Star(double Cx, double Cy, double Outer, double Inner, int Points) {
  std::vector<TPointF> p;
  for (int i = 0; i < 2 * Points; ++i) {
    // Starts straight up, as y grows downwards, and steps half a point at a time: 36 degrees for 5
    // points, so outer and inner corners alternate.
    const double a = -std::numbers::pi / 2 + i * std::numbers::pi / Points;
    const double r = i % 2 == 0 ? Outer : Inner;
    p.push_back({Cx + r * std::cos(a), Cy + r * std::sin(a)});
  }
  return p;
}

void DrawGlyph(TDemoCanvas& C, int Kind, TDemoRgb Tile) {
  const double m = Centre;
  switch (Kind) {
    case 0: C.FillEllipse(m, m, 8, 8, Ink); break;
    case 1: C.FillPolygon({{m, m - 9}, {m + 9, m + 7}, {m - 9, m + 7}}, Ink); break;
    case 2: C.FillPolygon({{m, m - 9}, {m + 9, m}, {m, m + 9}, {m - 9, m}}, Ink); break;
    case 3: C.FillPolygon(Star(m, m, 10, 4, 5), Ink); break;
    case 4:
      C.Line(m - 8, m - 8, m + 8, m + 8, 3.5, Ink);
      C.Line(m - 8, m + 8, m + 8, m - 8, 3.5, Ink);
      break;
    case 5: C.FillPolygon({{m + 2, m - 10}, {m - 6, m + 1}, {m, m + 1}, {m - 3, m + 10}, {m + 7, m - 2}, {m + 1, m - 2}}, Ink); break;
    case 6: C.FillPolygon({{m - 8, m - 8}, {m + 8, m - 8}, {m + 8, m + 1}, {m, m + 10}, {m - 8, m + 1}}, Ink); break;
    case 7: C.FillPolygon({{m - 9, m - 3}, {m + 1, m - 3}, {m + 1, m - 9}, {m + 10, m}, {m + 1, m + 9}, {m + 1, m + 3}, {m - 9, m + 3}}, Ink); break;
    case 8:
      C.FillEllipse(m, m, 9, 9, Ink);
      // The ring's hole is painted over the disc, so it must come second; it shows the flat tile
      // colour, not the gradient.
      C.FillEllipse(m, m, 5, 5, Tile);
      break;
    case 9: C.FillRect(static_cast<int>(m) - 7, static_cast<int>(m) - 7, 15, 15, Ink); break;
    case 10:
      C.FillEllipse(m, m + 2, 7, 7, Ink);
      for (int i = 0; i < 4; ++i) {
        const double a = i * std::numbers::pi / 2 + std::numbers::pi / 4;
        C.Line(m, m + 2, m + 10 * std::cos(a), m + 2 + 10 * std::sin(a), 2, Ink);
      }
      break;
    default:
      for (int i = 0; i < 3; ++i) C.FillRect(static_cast<int>(m) - 9, static_cast<int>(m) - 7 + 6 * i, 19, 3, Ink);
      break;
  }
}

TXPFFrameImage CommandIcon(int Frame) {
  TDemoCanvas c(IconSize, IconSize);
  // Frame 45 gets hue 5/20 = 0.25 and a last argument of 0.35 + 0.05 * 2 = 0.45. Tiles repeat
  // after 20 * 6 = 120 frames.
  const TDemoRgb tile = FromHue(static_cast<double>(Frame % HueSteps) / HueSteps, 0.75, 0.35 + 0.05 * (Frame / HueSteps % 6));
  c.VerticalGradient(0, 0, IconSize, IconSize, Shade(tile, 1.25), Shade(tile, 0.7));
  c.Bevel(0, 0, IconSize, IconSize, 1, Shade(tile, 1.6), Shade(tile, 0.4), false);
  // Adding the row keeps frames with equal tiles apart: 0 and 120 share a colour but get glyphs 0
  // and 6.
  DrawGlyph(c, (Frame / HueSteps + Frame) % GlyphKinds, tile);
  const std::string number = std::to_string(Frame);
  const int tx = IconSize - 2 - TextWidth(number, 1);
  const int ty = IconSize - 2 - TextHeight(1);
  // The box reaches one pixel beyond the text and stops short of the last column and row, leaving
  // the bevel there visible.
  c.FillRect(tx - 1, ty - 1, TextWidth(number, 1) + 2, TextHeight(1) + 2, NumberBack);
  DrawText(c, tx, ty, number, NumberInk, 1);
  return c.ToFrame();
}

}  // namespace

TArchiveEntry CommandIconSprite() {
  TXPFSprite sprite;
  sprite.Flags = XPFFlagStored;
  sprite.Width = IconSize;
  sprite.Height = IconSize;
  for (int frame = 0; frame < CommandIconFrames; ++frame) sprite.Frames.push_back(CommandIcon(frame));
  return {"NSC-Cicn.xpf", EncodeXPF(sprite)};
}
