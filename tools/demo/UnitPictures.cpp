// SPDX-License-Identifier: GPL-3.0-or-later
// Unit pictures: a scene per unit with a silhouette drawn after its kind
// (walker, vehicle, aircraft, support vehicle), in colours of its own, with
// its roster number and picture name painted in.
#include "tools/demo/UnitPictures.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "tools/demo/Canvas.h"
#include "tools/demo/PixelFont.h"
#include "tools/demo/Random.h"
#include "tools/writers/JpegWriter.h"

namespace {

// Paints one unit's picture and returns it as JPEG bytes. The roster index seeds the random
// generator and sets the colour, while the first letter of the picture name decides whether an
// aircraft is drawn; otherwise the index picks the silhouette. Painting runs from back to front:
// scenery, silhouette, captions, then the optional fade. One generator is handed from Scenery to
// the silhouette, so adding, removing or reordering a draw changes what follows it. Where a shape
// has a dark rim, a larger Outline version is laid down first.
constexpr std::uint64_t PictureSeed = 0x50494354555245ULL;
constexpr int W = UnitPictureWidth, H = UnitPictureHeight;
// Horizons are rows counted from the top. The airborne one leaves 344 - 300 = 44 rows of land, so
// that the sky fills the picture.
constexpr int GroundHorizon = 236;
constexpr int AirHorizon = 300;
// The picture name starts at row 44 and is 7 * 2 = 14 pixels high, ending near 58. A cloud centred
// on row 80 reaches up to 70 and so clears it.
constexpr int CaptionBottom = 80;
// Stepping the hue by this fraction keeps neighbouring indices apart: 1, 2 and 3 give about 0.62,
// 0.24 and 0.85.
constexpr double GoldenRatio = 0.6180339887;
constexpr double FadeAmount = 0.55;
constexpr int UnitPictureQuality = 85;
constexpr int FirstMobile = 15, FirstAviation = 25, FirstSpecial = 35;
// The first three must stay within 15 to 24 and Giant below 15, because only the drawing branch of
// that class tests for them.
constexpr int LightBike = 15, HoverRaider = 16, Artillery = 22, Giant = 6;

constexpr TDemoRgb Outline = {16, 16, 22};
constexpr TDemoRgb Canopy = {120, 210, 255};
constexpr TDemoRgb EngineGlow = {255, 160, 40};
constexpr TDemoRgb Caption = {255, 255, 230}, CaptionShadow = {0, 0, 0};

// Indexed by the result of ClassOf, so the order must match its 0 to 3.
const char* const ClassNames[] = {"INF", "MOB", "AVI", "SPE"};

// Tests the highest limit first: 30 fails 35, passes 25 and gives 2. Anything below 15 gives 0.
int ClassOf(int Index) {
  return Index >= FirstSpecial ? 3 : Index >= FirstAviation ? 2 : Index >= FirstMobile ? 1 : 0;
}

void Scenery(TDemoCanvas& C, TDemoRandom& Rng, bool Airborne, double Hue) {
  const int horizon = Airborne ? AirHorizon : GroundHorizon;
  C.VerticalGradient(0, 0, W, horizon, FromHue(0.6 + 0.05 * Rng.Unit(), 0.7, 0.35), FromHue(0.57, 0.35, 0.95));
  C.VerticalGradient(0, horizon, W, H - horizon, FromHue(0.1 + 0.15 * Rng.Unit(), 0.5, 0.55),
                     FromHue(0.08, 0.6, 0.22));
  for (int i = 0; i < 4; ++i) {  // far hills, tinted a little toward the unit's colour
    // Declarators are evaluated from left to right, so x takes the first draw and r the second. As
    // two arguments of one call their order would be up to the compiler, and the picture could
    // differ between builds.
    const double x = Rng.Range(0, W), r = Rng.Range(50, 110);
    C.FillEllipse(x, horizon, r, r * 0.35, Mix(FromHue(0.3, 0.3, 0.45), FromHue(Hue, 0.3, 0.5), 0.2));
  }
  // Drawn after the hills, which are centred on the horizon, so the line runs across them.
  C.FillRect(0, horizon, W, 1, FromHue(0.1, 0.3, 0.7));
  const int clouds = Airborne ? 6 : 3;
  for (int i = 0; i < clouds; ++i) {
    // Clouds stay below the captions at the top, which are white as well.
    const double x = Rng.Range(0, W), y = Rng.Range(CaptionBottom, horizon - 60);
    // Puffs sit at x offsets -20, -6, 8 and 22, every other one 5 pixels lower. The step of 14 is
    // less than the radius of 18, so they merge into one cloud.
    for (int k = 0; k < 4; ++k)
      C.FillEllipse(x + k * 14 - 20, y + (k % 2) * 5, 18, 10, TDemoRgb{236, 240, 248});
  }
}

// Heights are measured upward from the feet at row 296: at scale 1 the hip is at 226 and the
// shoulder at 156. A larger Scale therefore grows upward while the feet stay on the ground.
void Walker(TDemoCanvas& C, TDemoRandom& Rng, TDemoRgb Body, double Scale) {
  const double cx = W / 2.0, feet = GroundHorizon + 60;
  const double legLength = 70 * Scale, torsoH = 70 * Scale, torsoW = (50 + Rng.Range(0, 24)) * Scale;
  const double hip = feet - legLength, shoulder = hip - torsoH;
  const TDemoRgb dark = Shade(Body, 0.65);
  // side is -1 and then 1, which mirrors the leg. The knee lies 10 units outside the hip joint and
  // the foot only 4, giving a bent stance.
  for (int side = -1; side <= 1; side += 2) {
    const double hx = cx + side * torsoW * 0.3;
    C.Line(hx, hip, hx + side * 10 * Scale, feet - legLength / 2, 20 * Scale, Outline);
    C.Line(hx, hip, hx + side * 10 * Scale, feet - legLength / 2, 16 * Scale, dark);
    C.Line(hx + side * 10 * Scale, feet - legLength / 2, hx + side * 4 * Scale, feet, 18 * Scale, Outline);
    C.Line(hx + side * 10 * Scale, feet - legLength / 2, hx + side * 4 * Scale, feet, 14 * Scale, Body);
    C.FillRect(static_cast<int>(hx + side * 4 * Scale - 14 * Scale), static_cast<int>(feet - 4),
               static_cast<int>(28 * Scale), static_cast<int>(10 * Scale), Outline);
  }
  // Painted after the legs to cover their upper ends. The rim is a fixed 3 pixels, whatever the
  // scale.
  C.FillPolygon({{cx - torsoW / 2 - 3, shoulder - 3}, {cx + torsoW / 2 + 3, shoulder - 3},
                 {cx + torsoW * 0.35 + 3, hip + 3}, {cx - torsoW * 0.35 - 3, hip + 3}}, Outline);
  C.FillPolygon({{cx - torsoW / 2, shoulder}, {cx + torsoW / 2, shoulder}, {cx + torsoW * 0.35, hip},
                 {cx - torsoW * 0.35, hip}}, Body);
  C.FillRect(static_cast<int>(cx - torsoW * 0.25), static_cast<int>(shoulder + 10 * Scale),
             static_cast<int>(torsoW * 0.5), static_cast<int>(8 * Scale), Shade(Body, 1.4));
  const double headR = (12 + Rng.Range(0, 6)) * Scale;
  C.FillEllipse(cx, shoulder - headR, headR + 3, headR + 2, Outline);
  C.FillEllipse(cx, shoulder - headR, headR, headR * 0.85, dark);
  C.FillRect(static_cast<int>(cx - headR * 0.6), static_cast<int>(shoulder - headR - 3), static_cast<int>(headR * 1.2),
             5, Canopy);  // visor
  // One arm hangs, the other carries the weapon forward.
  const double armX = cx - torsoW / 2, gunX = cx + torsoW / 2;
  C.Line(armX, shoulder + 6, armX - 12 * Scale, hip, 14 * Scale, Outline);
  C.Line(armX, shoulder + 6, armX - 12 * Scale, hip, 10 * Scale, Body);
  C.Line(gunX, shoulder + 8, gunX + 20 * Scale, shoulder + 30 * Scale, 14 * Scale, Outline);
  C.Line(gunX, shoulder + 8, gunX + 20 * Scale, shoulder + 30 * Scale, 10 * Scale, Body);
  // The barrel is 40 to 80 units long before scaling, and its muzzle ends 8 units higher than the
  // grip.
  const double barrel = (40 + Rng.Range(0, 40)) * Scale;
  C.Line(gunX + 10 * Scale, shoulder + 30 * Scale, gunX + 10 * Scale + barrel, shoulder + 22 * Scale, 10 * Scale,
         Outline);
  C.Line(gunX + 10 * Scale, shoulder + 30 * Scale, gunX + 10 * Scale + barrel, shoulder + 22 * Scale, 6 * Scale,
         TDemoRgb{150, 150, 160});
}

void Tracks(TDemoCanvas& C, double X0, double X1, double Top, double Bottom) {
  C.FillPolygon({{X0 + 10, Top}, {X1 - 10, Top}, {X1, (Top + Bottom) / 2}, {X1 - 14, Bottom}, {X0 + 14, Bottom},
                 {X0, (Top + Bottom) / 2}}, Outline);
  // Wheels keep 4 pixels from the top and bottom edges: a height of 36 gives a radius of 14 and a
  // step of 33.6, so a gap of 5.6 between wheels. The height must exceed 8, since at 8 the radius
  // is 0 and the loop would not advance.
  const double r = (Bottom - Top) / 2 - 4;
  for (double x = X0 + 18; x < X1 - 12; x += 2.4 * r) C.FillEllipse(x, (Top + Bottom) / 2, r, r, TDemoRgb{90, 90, 96});
}

// The bike is complete in itself and returns early. The hover raider only swaps the tracks for a
// glow and a hull of its own, then shares the turret and gun with the tracked vehicles.
void Vehicle(TDemoCanvas& C, TDemoRandom& Rng, TDemoRgb Body, int Index) {
  const double ground = GroundHorizon + 70;
  const double left = 30 + Rng.Range(0, 16), right = W - 30 - Rng.Range(0, 16);
  const TDemoRgb dark = Shade(Body, 0.65);
  if (Index == LightBike) {
    C.FillEllipse(left + 40, ground - 25, 26, 26, Outline);
    C.FillEllipse(right - 40, ground - 25, 26, 26, Outline);
    C.FillEllipse(left + 40, ground - 25, 14, 14, TDemoRgb{120, 120, 128});
    C.FillEllipse(right - 40, ground - 25, 14, 14, TDemoRgb{120, 120, 128});
    C.FillPolygon({{left + 30, ground - 50}, {right - 60, ground - 70}, {right - 30, ground - 45}, {left + 60, ground - 30}},
                  Body);
    C.FillEllipse(W / 2.0, ground - 80, 14, 14, dark);  // rider
    return;
  }
  if (Index == HoverRaider) {
    C.FillEllipse(W / 2.0, ground - 6, (right - left) / 2, 8, TDemoRgb{120, 220, 255});  // lift glow
    C.FillPolygon({{left, ground - 14}, {right, ground - 14}, {right - 20, ground - 50}, {left + 20, ground - 50}},
                  Outline);
    C.FillPolygon({{left + 3, ground - 16}, {right - 3, ground - 16}, {right - 22, ground - 47}, {left + 22, ground - 47}},
                  Body);
  } else {
    Tracks(C, left, right, ground - 36, ground);
    C.FillPolygon({{left + 6, ground - 34}, {right - 6, ground - 34}, {right - 24, ground - 64}, {left + 18, ground - 64}},
                  Outline);
    C.FillPolygon({{left + 9, ground - 36}, {right - 9, ground - 36}, {right - 26, ground - 61}, {left + 20, ground - 61}},
                  Body);
  }
  const double tx = W / 2.0 - 10, ty = ground - 76;
  C.FillEllipse(tx, ty, 40, 18, Outline);
  C.FillEllipse(tx, ty, 37, 15, dark);
  const bool artillery = Index == Artillery;
  // Artillery has a fixed, steep barrel and takes no draws here; nothing later uses the generator,
  // so skipping them shifts nothing. Its muzzle lies at x 128 + 20 + 123.5 = 271.5, just within
  // the width of 276.
  const double length = artillery ? 130 : 80 + Rng.Range(0, 40);
  const double rise = artillery ? 95 : Rng.Range(0, 12);
  C.Line(tx + 20, ty - 2, tx + 20 + length * 0.95, ty - 2 - rise, 14, Outline);
  C.Line(tx + 20, ty - 2, tx + 20 + length * 0.95, ty - 2 - rise, 9, TDemoRgb{150, 150, 160});
}

// Heights are offsets from cy, so one draw moves the whole aircraft. The nose points right, at x
// 256.
void Aircraft(TDemoCanvas& C, TDemoRandom& Rng, TDemoRgb Body) {
  const double cy = 170 + Rng.Range(-20, 20), nose = W - 20, tail = 24;
  const double thick = 18 + Rng.Range(0, 10);
  const TDemoRgb dark = Shade(Body, 0.6);
  C.FillPolygon({{tail + 10, cy - 8}, {tail + 30, cy - 8}, {tail + 6, cy - 60}, {tail - 6, cy - 60}}, Outline);
  C.FillPolygon({{tail + 12, cy - 9}, {tail + 27, cy - 9}, {tail + 5, cy - 56}, {tail - 2, cy - 56}}, dark);  // fin
  C.FillPolygon({{tail, cy - thick / 2}, {nose - 40, cy - thick / 2 - 4}, {nose, cy + 2}, {nose - 40, cy + thick / 2},
                 {tail, cy + thick / 2}}, Outline);
  C.FillPolygon({{tail + 3, cy - thick / 2 + 3}, {nose - 40, cy - thick / 2 - 1}, {nose - 5, cy + 2},
                 {nose - 40, cy + thick / 2 - 3}, {tail + 3, cy + thick / 2 - 3}}, Body);
  C.FillEllipse(nose - 60, cy - thick / 2, 22, 8, Canopy);
  // With cy at most 190 and span at most 110, the wing tip reaches row 300 at the lowest, which is
  // the airborne horizon.
  const double wingRoot = W / 2.0 + Rng.Range(-20, 20), span = 70 + Rng.Range(0, 40);
  C.FillPolygon({{wingRoot + 30, cy + 2}, {wingRoot - 20, cy + 2}, {wingRoot - 60, cy + span}, {wingRoot - 30, cy + span}},
                Outline);
  C.FillPolygon({{wingRoot + 25, cy + 4}, {wingRoot - 18, cy + 4}, {wingRoot - 55, cy + span - 3},
                 {wingRoot - 32, cy + span - 3}}, dark);
  // Painted last, so that the glow lies over the fuselage's end: it spans x 6 to 30, and the
  // fuselage starts at 24.
  C.FillEllipse(tail - 6, cy, 12, thick / 2 - 2, EngineGlow);
}

void SupportVehicle(TDemoCanvas& C, TDemoRandom& Rng, TDemoRgb Body, int Index) {
  const double ground = GroundHorizon + 70, left = 36, right = W - 36;
  Tracks(C, left, right, ground - 30, ground);
  // The box ends at ground - 28, two rows below the top of the tracks, so no background shows
  // between them.
  C.FillRect(static_cast<int>(left + 10), static_cast<int>(ground - 110), static_cast<int>(right - left - 20), 82,
             Outline);
  C.FillRect(static_cast<int>(left + 13), static_cast<int>(ground - 107), static_cast<int>(right - left - 26), 76, Body);
  C.FillRect(static_cast<int>(right - 70), static_cast<int>(ground - 100), 40, 22, Canopy);
  // Neighbouring indices get different equipment: 35 the crane, 36 the dish, 37 the dome.
  switch (Index % 3) {
    case 0:  // dish
      C.Line(W / 2.0 - 30, ground - 110, W / 2.0 - 30, ground - 150, 6, Outline);
      C.FillEllipse(W / 2.0 - 30, ground - 160, 40, 16, Outline);
      C.FillEllipse(W / 2.0 - 30, ground - 160, 36, 12, TDemoRgb{210, 214, 222});
      break;
    case 1:  // dome
      C.FillEllipse(W / 2.0 - 20, ground - 110, 44, 34, Outline);
      C.FillEllipse(W / 2.0 - 20, ground - 110, 40, 30, Shade(Body, 1.4));
      break;
    default:  // crane arm
      C.Line(W / 2.0 - 50, ground - 110, W / 2.0 + 30, ground - 180 - Rng.Range(0, 20), 10, Outline);
      C.Line(W / 2.0 - 50, ground - 110, W / 2.0 + 30, ground - 180, 6, TDemoRgb{240, 200, 40});
      break;
  }
  C.FillRect(static_cast<int>(left + 24), static_cast<int>(ground - 90), 30, 30, TDemoRgb{245, 245, 245});  // marking
  // The two bars form a cross centred in the 30-pixel square: (30 - 8) / 2 = 11 pixels beside a
  // bar and (30 - 22) / 2 = 4 at its ends.
  C.FillRect(static_cast<int>(left + 35), static_cast<int>(ground - 86), 8, 22, Shade(Body, 0.5));
  C.FillRect(static_cast<int>(left + 28), static_cast<int>(ground - 79), 22, 8, Shade(Body, 0.5));
}

void Captions(TDemoCanvas& C, int Index, const std::string& PictureName) {
  // Room for "#", six digits and the closing zero; snprintf cuts anything longer.
  char number[8];
  std::snprintf(number, sizeof number, "#%02d", Index);
  DrawShadowText(C, 8, 8, number, Caption, CaptionShadow, 4);
  DrawShadowText(C, 8, 44, PictureName, Caption, CaptionShadow, 2);
  const std::string cls = ClassNames[ClassOf(Index)];
  // Right-aligned, so the width must be measured at the scale used for drawing: three letters take
  // (3 * 6 - 1) * 3 = 51 pixels and start at x 217.
  DrawShadowText(C, W - 8 - TextWidth(cls, 3), 8, cls, Caption, CaptionShadow, 3);
}

void Fade(TDemoCanvas& C) {
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const TDemoRgb p = C.Get(x, y);
      // The weights add up to 10, so white stays at 255 and the result fits a byte.
      const int grey = (p.R * 3 + p.G * 6 + p.B) / 10;
      C.Set(x, y, Mix(p, TDemoRgb{static_cast<std::uint8_t>(grey), static_cast<std::uint8_t>(grey),
                              static_cast<std::uint8_t>(grey)}, FadeAmount));
    }
}

}  // namespace

// Seeding from the index makes a picture independent of which others were drawn before it.
// RosterIndex should be 0 or more, since fmod keeps the sign and would give a negative hue.
TBytes UnitPictureJpeg(int RosterIndex, const std::string& PictureName, bool Faded) {
  TDemoRandom rng(PictureSeed + static_cast<std::uint64_t>(RosterIndex));
  const double hue = std::fmod(RosterIndex * GoldenRatio, 1.0);
  const TDemoRgb body = FromHue(hue, 0.65, 0.85);
  const bool airborne = !PictureName.empty() && (PictureName[0] == 'A' || PictureName[0] == 'a');
  TDemoCanvas c(W, H);
  Scenery(c, rng, airborne, hue);
  // The name's letter outranks the class: index 3 with a name in "a" flies, while index 30 without
  // one is drawn as a support vehicle. Walkers grow from scale 0.9 at index 0 to 1.18 at 14, apart
  // from Giant.
  if (airborne)
    Aircraft(c, rng, body);
  else if (ClassOf(RosterIndex) == 0)
    Walker(c, rng, body, RosterIndex == Giant ? 1.35 : 0.9 + 0.02 * RosterIndex);
  else if (ClassOf(RosterIndex) == 1)
    Vehicle(c, rng, body, RosterIndex);
  else
    SupportVehicle(c, rng, body, RosterIndex);
  Captions(c, RosterIndex, PictureName);
  // The fade takes no random draws, so both prints show the same scene. It comes after the
  // captions, which fade too, and before the "OLD PRINT" label, which keeps its full colour.
  if (Faded) {
    Fade(c);
    DrawShadowText(c, 8, H - 30, "OLD PRINT", Caption, CaptionShadow, 2);
  }
  return EncodeJpeg(W, H, c.ToRgb24(), UnitPictureQuality);
}
