// SPDX-License-Identifier: GPL-3.0-or-later
// Item icons: a picture per item kind (legs, tracks, jets, reactors, chips,
// guns, shields, sensors, devices), coloured per icon and numbered.
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

#include "sprites/XPFDecoder.h"
#include "tools/demo/Canvas.h"
#include "tools/demo/DemoContent.h"
#include "tools/demo/PixelFont.h"
#include "tools/demo/Random.h"
#include "tools/writers/XPFWriter.h"

namespace {

// Draws one 64 by 64 icon and encodes it as a single-frame sprite. ItemIconSprite derives a body
// colour from the icon number, DrawItem picks a shape by the item's layout, and the number is
// printed over the result before encoding. The shape functions paint from back to front with
// opaque colours, so the order of their calls decides what stays visible. They share no state but
// the canvas they are given.
constexpr int IconSize = 64;
// The low 24 bits are zero, so adding an icon number gives each icon its own seed.
constexpr std::uint64_t IconSeed = 0x49434F4E53000000ULL;
constexpr int SkipBlockEvery = 5;  // colour icons that carry a skip block
constexpr std::uint8_t SilhouetteSkipBlock = 3;
// Shapes are mostly painted twice, first in this colour and then about a pixel smaller in their
// own; what remains visible of the first is the border.
constexpr TDemoRgb Outline = {14, 14, 20};
constexpr TDemoRgb Metal = {170, 176, 186}, MetalDark = {92, 96, 108};
constexpr TDemoRgb Flame = {255, 170, 40}, BlueFlame = {110, 190, 255};
constexpr TDemoRgb Label = {255, 255, 200}, LabelBack = {0, 0, 40};

// The hundreds digit of the code: 4001 / 100 is 40, and 40 % 10 gives 0.
int UnitSetOf(std::uint16_t code) { return code / 100 % 10; }

void Legs(TDemoCanvas& c, TDemoRgb body) {
  c.FillRect(18, 10, 28, 14, Outline);
  c.FillRect(19, 11, 26, 12, body);                     // hip block
  // The term 8 * side mirrors the leg about x = 32: the left knee lies at 22 - 4 = 18, the right
  // one at 42 - 4 + 8 = 46.
  for (int side = 0; side < 2; ++side) {
    const double x = side == 0 ? 22 : 42;
    c.Line(x, 20, x - 4 + 8 * side, 36, 8, Outline);    // thigh
    c.Line(x, 20, x - 4 + 8 * side, 36, 6, body);
    c.Line(x - 4 + 8 * side, 36, x, 50, 7, Outline);    // shin
    c.Line(x - 4 + 8 * side, 36, x, 50, 5, Shade(body, 0.8));
    // Painted after thigh and shin to cover the joint where their ends meet.
    c.FillEllipse(x - 4 + 8 * side, 36, 4, 4, Metal);   // knee
    c.FillRect(static_cast<int>(x) - 7, 49, 14, 6, Outline);
    c.FillRect(static_cast<int>(x) - 6, 50, 12, 4, MetalDark);  // foot
  }
}

void Tracks(TDemoCanvas& c, TDemoRgb body) {
  c.FillPolygon({{8, 28}, {56, 28}, {60, 40}, {52, 50}, {12, 50}, {4, 40}}, Outline);
  c.FillPolygon({{10, 30}, {54, 30}, {57, 40}, {51, 48}, {13, 48}, {7, 40}}, MetalDark);
  // Wheel centres run from 14 to 50 in steps of 9, twice the radius of 4.5, so neighbours just
  // touch.
  for (int i = 0; i < 5; ++i) {
    c.FillEllipse(14 + i * 9, 40, 4.5, 4.5, Metal);
    c.FillEllipse(14 + i * 9, 40, 1.8, 1.8, Outline);
  }
  c.FillRect(12, 18, 40, 10, Outline);
  c.FillRect(13, 19, 38, 8, body);                      // sprocket housing
}

void Jet(TDemoCanvas& c, TDemoRgb body) {
  c.FillEllipse(32, 32, 24, 11, Outline);
  c.FillEllipse(32, 32, 22, 9, body);
  c.FillEllipse(12, 32, 5, 8, MetalDark);               // intake
  c.FillRect(20, 26, 24, 2, Shade(body, 1.4));
  // Starts at x = 54, inside the hull that ends at 56, so no gap shows; the tip at 63 is still on
  // the canvas.
  c.FillPolygon({{54, 26}, {63, 32}, {54, 38}}, Flame);
}

void Thruster(TDemoCanvas& c, TDemoRgb body) {
  c.FillRect(24, 6, 16, 18, Outline);
  c.FillRect(25, 7, 14, 16, body);
  c.FillPolygon({{26, 24}, {38, 24}, {48, 46}, {16, 46}}, Outline);
  c.FillPolygon({{27, 25}, {37, 25}, {46, 45}, {18, 45}}, Metal);
  // Begins at y = 47, just under the bell's lower edge at 46.
  c.FillPolygon({{20, 47}, {44, 47}, {32, 62}}, BlueFlame);
}

// Kinds up to 2, zero included, give the solar panel; 3 gives a cell with a flame-coloured bolt
// and higher kinds the same cell with a yellow one.
void Reactor(TDemoCanvas& c, TDemoRgb body, int kind) {
  if (kind <= 2) {  // solar: a tilted panel grid
    c.FillPolygon({{6, 20}, {50, 12}, {58, 44}, {14, 52}}, Outline);
    c.FillPolygon({{8, 21}, {49, 14}, {56, 43}, {15, 50}}, Shade(body, 0.7));
    // The ribs follow the panel's slant: its upper edge falls from y = 21 to 14 over 41 pixels,
    // which is about 1.75 for each quarter of 10.2.
    for (int i = 1; i < 4; ++i) c.Line(8 + i * 10.2, 21 - i * 1.75, 15 + i * 10.2, 50 - i * 1.75, 1, Metal);
    c.Line(11, 35, 53, 28, 1, Metal);
    return;
  }
  c.FillRect(16, 12, 32, 44, Outline);
  c.FillRect(17, 13, 30, 42, body);
  c.FillRect(26, 7, 12, 6, Metal);                      // terminal
  c.FillRect(20, 16, 4, 36, Shade(body, 1.4));
  const TDemoRgb bolt = kind == 3 ? Flame : TDemoRgb{255, 240, 90};
  c.FillPolygon({{35, 17}, {24, 36}, {31, 36}, {28, 51}, {41, 30}, {33, 30}}, bolt);
}

void Chip(TDemoCanvas& c, TDemoRgb body) {
  // The strips run right across from 6 to 58. The package painted next covers 12 to 52, which
  // leaves six pixels of pin on each side.
  for (int i = 0; i < 6; ++i) {
    c.FillRect(15 + i * 6, 6, 3, 52, Metal);
    c.FillRect(6, 15 + i * 6, 52, 3, Metal);
  }
  c.FillRect(12, 12, 40, 40, Outline);
  c.FillRect(13, 13, 38, 38, Shade(body, 0.45));
  c.FillRect(20, 20, 24, 24, body);
  c.FillEllipse(16, 16, 1.5, 1.5, Label);
}

// Sets 1 and 3 get the cannon, 2, 5 and 6 the missile, and the remaining digits the rifle, so code
// 4001 with digit 0 is drawn as a rifle.
void Gun(TDemoCanvas& c, TDemoRgb body, std::uint16_t code) {
  switch (UnitSetOf(code)) {
    case 1:
    case 3:  // vehicle cannon: turret and a thick barrel
      c.FillEllipse(22, 38, 16, 12, Outline);
      c.FillEllipse(22, 38, 14, 10, body);
      c.Line(30, 34, 62, 24, 8, Outline);
      c.Line(30, 34, 61, 24, 6, Metal);
      c.FillRect(56, 20, 6, 9, MetalDark);
      break;
    case 2:
    case 5:
    case 6:  // aircraft: a missile
      c.FillPolygon({{6, 36}, {48, 28}, {60, 30}, {48, 36}}, Outline);
      c.FillPolygon({{8, 35}, {48, 29}, {57, 30.5}, {48, 34}}, body);
      c.FillPolygon({{10, 34}, {4, 24}, {14, 33}}, Metal);
      c.FillPolygon({{10, 35}, {5, 44}, {15, 35}}, Metal);
      c.FillPolygon({{4, 34}, {0, 31}, {0, 39}}, Flame);
      break;
    default:  // infantry: a rifle
      c.FillRect(6, 26, 36, 12, Outline);
      c.FillRect(7, 27, 34, 10, body);
      c.FillRect(40, 29, 22, 5, Outline);
      c.FillRect(41, 30, 20, 3, Metal);
      c.FillPolygon({{14, 37}, {22, 37}, {18, 52}, {10, 52}}, MetalDark);  // grip
      c.FillRect(14, 20, 16, 6, MetalDark);                                  // scope
      break;
  }
}

void Shield(TDemoCanvas& c, TDemoRgb body) {
  c.FillPolygon({{10, 8}, {54, 8}, {54, 32}, {32, 58}, {10, 32}}, Outline);
  c.FillPolygon({{12, 10}, {52, 10}, {52, 31}, {32, 55}, {12, 31}}, body);
  // Darkens the half right of x = 32 again, so it must come after the full face and before the
  // ridges.
  c.FillPolygon({{32, 10}, {52, 10}, {52, 31}, {32, 55}}, Shade(body, 0.7));
  c.Line(32, 16, 32, 46, 3, Shade(body, 1.5));
  c.Line(20, 26, 44, 26, 3, Shade(body, 1.5));
}

// Only kind 2 is a dish; other values, zero included, fall to the scope.
void Sensor(TDemoCanvas& c, TDemoRgb body, int kind) {
  if (kind == 2) {  // radar dish
    // The stand goes first so that the dish hides its top.
    c.FillPolygon({{26, 60}, {38, 60}, {35, 34}, {29, 34}}, MetalDark);
    c.FillEllipse(30, 26, 24, 14, Outline);
    c.FillEllipse(30, 26, 22, 12, body);
    c.FillEllipse(32, 24, 16, 8, Shade(body, 0.6));
    c.Line(30, 26, 52, 8, 3, Metal);
    c.FillEllipse(52, 8, 4, 4, Label);
    return;
  }
  c.FillRect(8, 22, 36, 22, Outline);                   // scope body
  c.FillRect(9, 23, 34, 20, body);
  c.FillEllipse(48, 33, 12, 12, Outline);
  c.FillEllipse(48, 33, 10, 10, Metal);
  c.FillEllipse(48, 33, 6, 6, TDemoRgb{40, 160, 230});
  c.FillEllipse(46, 31, 2, 2, Label);
}

void Device(TDemoCanvas& c, TDemoRgb body, int commandNo) {
  // Zero has to be caught before the remainder tests, since 0 % 3 would end at the gear. For the
  // rest the remainder picks the shape: 28 gives the pod, 29 the box and 30 the gear.
  if (commandNo == 0) {  // passive equipment: a crate
    c.FillRect(10, 14, 44, 40, Outline);
    c.FillRect(11, 15, 42, 38, Shade(body, 0.8));
    c.Line(11, 15, 53, 53, 3, Shade(body, 1.3));
    c.Line(53, 15, 11, 53, 3, Shade(body, 1.3));
    return;
  }
  if (commandNo % 3 == 1) {  // a pod with signal lights
    c.FillEllipse(32, 34, 16, 24, Outline);
    c.FillEllipse(32, 34, 14, 22, Shade(body, 0.85));
    c.FillRect(18, 30, 28, 4, Metal);
    for (int i = 0; i < 3; ++i) c.FillEllipse(25 + 7 * i, 22, 2.5, 2.5, Shade(body, 1.7));
    c.Line(32, 12, 32, 2, 2, Metal);
    return;
  }
  if (commandNo % 3 == 2) {  // a module box with an aerial
    c.FillRect(10, 24, 44, 30, Outline);
    c.FillRect(11, 25, 42, 28, body);
    c.FillRect(15, 30, 18, 10, Shade(body, 0.5));
    c.Line(44, 24, 54, 4, 3, Metal);
    c.FillEllipse(54, 4, 3, 3, Flame);
    return;
  }
  constexpr int teeth = 8;  // a gear with a glowing core
  for (int i = 0; i < teeth; ++i) {
    // Steps of 45 degrees; the double pi keeps the division from being an integer one.
    const double a = i * 2 * std::numbers::pi / teeth;
    c.Line(32, 32, 32 + 26 * std::cos(a), 32 + 26 * std::sin(a), 9, Outline);
    c.Line(32, 32, 32 + 25 * std::cos(a), 32 + 25 * std::sin(a), 7, Metal);
  }
  // The teeth are spokes from the centre and overlap there; this disc of radius 19 hides that and
  // leaves about seven pixels of each tooth.
  c.FillEllipse(32, 32, 19, 19, Outline);
  c.FillEllipse(32, 32, 18, 18, MetalDark);
  c.FillEllipse(32, 32, 11, 11, body);
  c.FillEllipse(29, 29, 4, 4, Shade(body, 1.6));
}

void Prototype(TDemoCanvas& c, TDemoRgb body) {
  c.FillRect(12, 12, 40, 40, Outline);
  c.FillRect(13, 13, 38, 38, body);
  DrawText(c, 22, 18, "?", Outline, 4);
}

// The layout also decides which kind field is read: PowerKind, SensorKind or CommandNo. There is
// no default, so a layout without a case would leave only the number on the icon.
void DrawItem(TDemoCanvas& c, const TItemInfo& item, TDemoRgb body) {
  switch (ItemLayoutOf(item.ItemCode)) {
    case TItemLayout::Engine:
      // Engines of set 3 and above share the thruster.
      switch (UnitSetOf(item.ItemCode)) {
        case 0: Legs(c, body); break;
        case 1: Tracks(c, body); break;
        case 2: Jet(c, body); break;
        default: Thruster(c, body); break;
      }
      break;
    case TItemLayout::Power: Reactor(c, body, item.PowerKind); break;
    case TItemLayout::Computer: Chip(c, body); break;
    case TItemLayout::Weapon: Gun(c, body, item.ItemCode); break;
    case TItemLayout::Armor: Shield(c, body); break;
    case TItemLayout::Sensor: Sensor(c, body, item.SensorKind); break;
    case TItemLayout::Misc: Device(c, body, item.CommandNo); break;
    case TItemLayout::None: Prototype(c, body); break;
  }
}

}  // namespace

// The item determines the shape, the icon number the colour and the printed label. Items that
// share a number but differ in layout therefore give different pictures, and the caller must
// settle which item stands for the number.
TBytes ItemIconSprite(int iconNumber, const TItemInfo& item, TIconStyle style) {
  // A new generator for each call keeps the colour independent of which icons were made before.
  TDemoRandom rng(IconSeed + static_cast<std::uint64_t>(iconNumber));
  const TDemoRgb body = FromHue(rng.Unit(), 0.55 + 0.4 * rng.Unit(), 0.65 + 0.3 * rng.Unit());
  TDemoCanvas canvas(IconSize, IconSize);
  DrawItem(canvas, item, body);
  const std::string number = std::to_string(iconNumber);
  // The text ends one pixel short of the right and bottom edges, so the backing plate, a pixel
  // wider all round, ends exactly at 64.
  const int tx = IconSize - 1 - TextWidth(number, 1), ty = IconSize - 1 - TextHeight(1);
  canvas.FillRect(tx - 1, ty - 1, TextWidth(number, 1) + 2, TextHeight(1) + 2, LabelBack);
  DrawText(canvas, tx, ty, number, Label, 1);

  TXPFSprite sprite;
  sprite.Width = IconSize;
  sprite.Height = IconSize;
  TXPFFrameImage frame = canvas.ToFrame();
  // Tested first, so a silhouette with a number divisible by five still gets its fixed skip
  // length.
  if (style == TIconStyle::Silhouette) {
    sprite.Flags = XPFFlagFill | XPFFlagSkipBlock;
    frame.SkipBlockLength = SilhouetteSkipBlock;
  } else if (iconNumber % SkipBlockEvery == 0) {
    sprite.Flags = XPFFlagStored | XPFFlagSkipBlock;
    // Stays between 1 and 3: icon 5 gets 3, icon 10 gets 2 and icon 15 gets 1.
    frame.SkipBlockLength = static_cast<std::uint8_t>(1 + iconNumber % 3);
  } else {
    sprite.Flags = XPFFlagStored;
  }
  // The skip length must be set by now, as the frame is moved from here.
  sprite.Frames.push_back(std::move(frame));
  return EncodeXPF(sprite);
}
