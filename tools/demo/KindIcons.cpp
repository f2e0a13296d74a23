// SPDX-License-Identifier: GPL-3.0-or-later
// Icons of a weapon's target kind and a sensor's kind, shown in the item table.
#include "tools/demo/KindIcons.h"

#include "sprites/XPFDecoder.h"
#include "tools/demo/Canvas.h"
#include "tools/writers/XPFWriter.h"

namespace {

// Paints four small pictures on canvases and packs them in pairs into stored sprites, returned as
// named archive entries. Each painter fills the whole tile first and then layers shapes over it,
// so the order of the calls decides what stays visible. A frame's position carries its meaning:
// the first argument of TwoFrameSprite becomes frame 0 and the second frame 1. The painters share
// no state, so it does not matter which of the two runs first.
constexpr int KindIconSize = 24;
// Dividing by 2.0 keeps a half: a size of 25 would give 12.5, not 12.
constexpr double Mid = KindIconSize / 2.0;

constexpr TDemoRgb GroundTile = {58, 70, 36}, GroundLine = {96, 84, 52};
constexpr TDemoRgb SkyTile = {40, 78, 140}, SkyLow = {92, 138, 196};
constexpr TDemoRgb Hull = {188, 196, 176}, HullDark = {110, 118, 100};
constexpr TDemoRgb Crosshair = {250, 60, 50};
constexpr TDemoRgb RadarTile = {24, 48, 40}, RadarGreen = {80, 240, 120};
constexpr TDemoRgb EyeTile = {36, 30, 56}, EyeWhite = {236, 236, 228}, Iris = {40, 150, 220};

// Four separate strokes leave the middle open: the upper one ends at y 7 and the lower one starts
// at 17, so the target shows between them. Call it last, or the target would cover the strokes.
void DrawCrosshair(TDemoCanvas& C) {
  C.Line(Mid, 1, Mid, 7, 1.4, Crosshair);
  C.Line(Mid, KindIconSize - 7, Mid, KindIconSize - 1, 1.4, Crosshair);
  C.Line(1, Mid, 7, Mid, 1.4, Crosshair);
  C.Line(KindIconSize - 7, Mid, KindIconSize - 1, Mid, 1.4, Crosshair);
}

TXPFFrameImage GroundTarget() {
  TDemoCanvas c(KindIconSize, KindIconSize);
  c.FillRect(0, 0, KindIconSize, KindIconSize, GroundTile);
  c.FillRect(0, 17, KindIconSize, 7, GroundLine);
  c.FillRect(4, 15, 16, 4, HullDark);                        // tracks
  // Marks x 5, 8, 11, 14 and 17, which stay inside the tracks' span of 4 to 19.
  for (int x = 5; x < 20; x += 3) c.Set(x, 17, Hull);
  c.FillPolygon({{5, 15}, {7, 11}, {17, 11}, {19, 15}}, Hull);  // hull
  c.FillRect(9, 8, 6, 4, Hull);                              // turret
  c.Line(14, 9, 21, 8, 1.4, Hull);                           // barrel
  DrawCrosshair(c);
  return c.ToFrame();
}

TXPFFrameImage AirTarget() {
  TDemoCanvas c(KindIconSize, KindIconSize);
  c.VerticalGradient(0, 0, KindIconSize, KindIconSize, SkyTile, SkyLow);
  c.FillPolygon({{12, 3}, {13.5, 6}, {13.5, 19}, {12, 21}, {10.5, 19}, {10.5, 6}}, Hull);  // fuselage
  c.FillPolygon({{12, 9}, {22, 14}, {22, 15.5}, {12, 13}, {2, 15.5}, {2, 14}}, Hull);     // wings
  c.FillPolygon({{12, 17}, {16, 20}, {16, 21}, {8, 21}, {8, 20}}, HullDark);               // tail
  DrawCrosshair(c);
  return c.ToFrame();
}

TXPFFrameImage RadarSensor() {
  TDemoCanvas c(KindIconSize, KindIconSize);
  c.FillRect(0, 0, KindIconSize, KindIconSize, RadarTile);
  c.FillPolygon({{10, 22}, {14, 22}, {13, 14}, {11, 14}}, Hull);  // mast
  c.FillEllipse(10, 10, 8, 5, Hull);                              // dish
  // Shifted one pixel right and up from the dish, which leaves a rim about 3 pixels wide at the
  // left and 1 at the right.
  c.FillEllipse(11, 9, 6, 3.2, HullDark);
  c.Line(10, 10, 18, 4, 1.2, Hull);                               // feed arm
  c.FillEllipse(18, 4, 1.6, 1.6, RadarGreen);
  c.Line(19, 8, 22, 6, 1, RadarGreen);                            // waves
  c.Line(20, 11, 23, 10, 1, RadarGreen);
  return c.ToFrame();
}

TXPFFrameImage OpticalSensor() {
  TDemoCanvas c(KindIconSize, KindIconSize);
  c.FillRect(0, 0, KindIconSize, KindIconSize, EyeTile);
  c.FillPolygon({{1, 12}, {6, 6}, {12, 4.5}, {18, 6}, {23, 12}, {18, 18}, {12, 19.5}, {6, 18}}, EyeWhite);
  c.FillEllipse(Mid, Mid, 5.5, 5.5, Iris);
  c.FillEllipse(Mid, Mid, 2.5, 2.5, TDemoRgb{8, 8, 12});
  c.FillEllipse(Mid - 2, Mid - 2, 1.2, 1.2, EyeWhite);
  return c.ToFrame();
}

// The size is stated once for both frames, so both must be KindIconSize square.
TBytes TwoFrameSprite(TXPFFrameImage First, TXPFFrameImage Second) {
  TXPFSprite sprite;
  sprite.Flags = XPFFlagStored;
  sprite.Width = KindIconSize;
  sprite.Height = KindIconSize;
  sprite.Frames.push_back(std::move(First));
  sprite.Frames.push_back(std::move(Second));
  return EncodeXPF(sprite);
}

}  // namespace

TArchiveEntry TargetKindSprite() { return {"aticon.xpf", TwoFrameSprite(GroundTarget(), AirTarget())}; }

// Sensor kind 1 (optical) reads frame 1, kind 2 (radar) frame 0.
TArchiveEntry SensorKindSprite() { return {"vwicon.xpf", TwoFrameSprite(RadarSensor(), OpticalSensor())}; }
