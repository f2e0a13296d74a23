// SPDX-License-Identifier: GPL-3.0-or-later
// Item icons: a picture per item kind (legs, tracks, jets, reactors, chips,
// guns, shields, sensors, devices), coloured per icon and numbered.
#include "tools/demo/ItemIcons.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

#include "catalogue/ItemLayout.h"
#include "sprites/XPFDecoder.h"
#include "tools/demo/Canvas.h"
#include "tools/demo/PixelFont.h"
#include "tools/demo/Random.h"
#include "tools/writers/XPFWriter.h"

namespace {

// Paints a 64-pixel picture for a catalogue item and encodes it as a sprite with one frame. The
// item's code picks the picture through DrawItem, while the icon number alone seeds the body
// colour, so an icon does not depend on which icons were made before it. The drawing helpers share
// one canvas and use fixed coordinates on its 64 by 64 grid; they paint from back to front, so the
// order of their calls matters. The number label goes on last, and the requested style then
// decides only how the finished canvas is coded.
constexpr int IconSize = 64;
constexpr std::uint64_t IconSeed = 0x49434F4E53000000ULL;
constexpr int SkipBlockEvery = 5;  // colour icons that carry a skip block
constexpr std::uint8_t SilhouetteSkipBlock = 3;
// Many shapes are laid down in this dark colour first and then again about a pixel smaller in
// their own colour, which leaves a thin rim around them.
constexpr TDemoRgb Outline = {14, 14, 20};
constexpr TDemoRgb Metal = {170, 176, 186}, MetalDark = {92, 96, 108};
constexpr TDemoRgb Flame = {255, 170, 40}, BlueFlame = {110, 190, 255};
constexpr TDemoRgb Label = {255, 255, 200}, LabelBack = {0, 0, 40};

// Takes the hundreds digit: 1234 / 100 is 12, and 12 % 10 gives 2. Items.cpp splits codes the same
// way to choose names, so a change here alone would make names and pictures disagree.
int UnitSetOf(std::uint16_t Code) { return Code / 100 % 10; }

void Legs(TDemoCanvas& C, TDemoRgb Body) {
  C.FillRect(18, 10, 28, 14, Outline);
  C.FillRect(19, 11, 26, 12, Body);                     // hip block
  for (int side = 0; side < 2; ++side) {
    // The hips sit at x 22 and 42. The term x - 4 + 8 * side puts the knees at 18 and 46, so both
    // legs bend outwards by four pixels.
    const double x = side == 0 ? 22 : 42;
    C.Line(x, 20, x - 4 + 8 * side, 36, 8, Outline);    // thigh
    C.Line(x, 20, x - 4 + 8 * side, 36, 6, Body);
    C.Line(x - 4 + 8 * side, 36, x, 50, 7, Outline);    // shin
    C.Line(x - 4 + 8 * side, 36, x, 50, 5, Shade(Body, 0.8));
    // Painted after thigh and shin, so that the disc covers the joint where the two lines meet.
    C.FillEllipse(x - 4 + 8 * side, 36, 4, 4, Metal);   // knee
    C.FillRect(static_cast<int>(x) - 7, 49, 14, 6, Outline);
    C.FillRect(static_cast<int>(x) - 6, 50, 12, 4, MetalDark);  // foot
  }
}

void Tracks(TDemoCanvas& C, TDemoRgb Body) {
  C.FillPolygon({{8, 28}, {56, 28}, {60, 40}, {52, 50}, {12, 50}, {4, 40}}, Outline);
  C.FillPolygon({{10, 30}, {54, 30}, {57, 40}, {51, 48}, {13, 48}, {7, 40}}, MetalDark);
  // Five wheels nine pixels apart, at x 14, 23, 32, 41 and 50, which keeps them symmetric about
  // the icon's middle.
  for (int i = 0; i < 5; ++i) {
    C.FillEllipse(14 + i * 9, 40, 4.5, 4.5, Metal);
    C.FillEllipse(14 + i * 9, 40, 1.8, 1.8, Outline);
  }
  C.FillRect(12, 18, 40, 10, Outline);
  C.FillRect(13, 19, 38, 8, Body);                      // sprocket housing
}

void Jet(TDemoCanvas& C, TDemoRgb Body) {
  C.FillEllipse(32, 32, 24, 11, Outline);
  C.FillEllipse(32, 32, 22, 9, Body);
  C.FillEllipse(12, 32, 5, 8, MetalDark);               // intake
  C.FillRect(20, 26, 24, 2, Shade(Body, 1.4));
  // The hull's outline ends at x 56, so a flame that starts at 54 overlaps it and leaves no gap.
  C.FillPolygon({{54, 26}, {63, 32}, {54, 38}}, Flame);
}

void Thruster(TDemoCanvas& C, TDemoRgb Body) {
  C.FillRect(24, 6, 16, 18, Outline);
  C.FillRect(25, 7, 14, 16, Body);
  C.FillPolygon({{26, 24}, {38, 24}, {48, 46}, {16, 46}}, Outline);
  C.FillPolygon({{27, 25}, {37, 25}, {46, 45}, {18, 45}}, Metal);
  C.FillPolygon({{20, 47}, {44, 47}, {32, 62}}, BlueFlame);
}

// Kind is the item's PowerKind. Values up to 2, zero included, give the panel; 3 gives the upright
// case with an orange bolt, and higher values the same case with a yellow one.
void Reactor(TDemoCanvas& C, TDemoRgb Body, int Kind) {
  if (Kind <= 2) {  // solar: a tilted panel grid
    C.FillPolygon({{6, 20}, {50, 12}, {58, 44}, {14, 52}}, Outline);
    C.FillPolygon({{8, 21}, {49, 14}, {56, 43}, {15, 50}}, Shade(Body, 0.7));
    // The panel's top edge runs from (8, 21) to (49, 14). A quarter of that is about 10.2 across
    // and 1.75 up, so three lines split the panel into four columns that follow its tilt.
    for (int i = 1; i < 4; ++i) C.Line(8 + i * 10.2, 21 - i * 1.75, 15 + i * 10.2, 50 - i * 1.75, 1, Metal);
    C.Line(11, 35, 53, 28, 1, Metal);
    return;
  }
  C.FillRect(16, 12, 32, 44, Outline);
  C.FillRect(17, 13, 30, 42, Body);
  C.FillRect(26, 7, 12, 6, Metal);                      // terminal
  C.FillRect(20, 16, 4, 36, Shade(Body, 1.4));
  const TDemoRgb bolt = Kind == 3 ? Flame : TDemoRgb{255, 240, 90};
  C.FillPolygon({{35, 17}, {24, 36}, {31, 36}, {28, 51}, {41, 30}, {33, 30}}, bolt);
}

void Chip(TDemoCanvas& C, TDemoRgb Body) {
  // The pins are drawn as full bars from 6 to 58 in both directions. The package painted next
  // covers 12 to 51, which leaves stubs of six pixels on the four sides.
  for (int i = 0; i < 6; ++i) {
    C.FillRect(15 + i * 6, 6, 3, 52, Metal);
    C.FillRect(6, 15 + i * 6, 52, 3, Metal);
  }
  C.FillRect(12, 12, 40, 40, Outline);
  C.FillRect(13, 13, 38, 38, Shade(Body, 0.45));
  C.FillRect(20, 20, 24, 24, Body);
  C.FillEllipse(16, 16, 1.5, 1.5, Label);
}

// Groups the hundreds digits as WeaponNames in Items.cpp does: 1 and 3, then 2, 5 and 6, then the
// rest. Keep the two switches in step, or a weapon named for one kind of unit gets the picture of
// another.
void Gun(TDemoCanvas& C, TDemoRgb Body, std::uint16_t Code) {
  switch (UnitSetOf(Code)) {
    case 1:
    case 3:  // vehicle cannon: turret and a thick barrel
      C.FillEllipse(22, 38, 16, 12, Outline);
      C.FillEllipse(22, 38, 14, 10, Body);
      C.Line(30, 34, 62, 24, 8, Outline);
      C.Line(30, 34, 61, 24, 6, Metal);
      C.FillRect(56, 20, 6, 9, MetalDark);
      break;
    case 2:
    case 5:
    case 6:  // aircraft: a missile
      C.FillPolygon({{6, 36}, {48, 28}, {60, 30}, {48, 36}}, Outline);
      C.FillPolygon({{8, 35}, {48, 29}, {57, 30.5}, {48, 34}}, Body);
      C.FillPolygon({{10, 34}, {4, 24}, {14, 33}}, Metal);
      C.FillPolygon({{10, 35}, {5, 44}, {15, 35}}, Metal);
      C.FillPolygon({{4, 34}, {0, 31}, {0, 39}}, Flame);
      break;
    default:  // infantry: a rifle
      C.FillRect(6, 26, 36, 12, Outline);
      C.FillRect(7, 27, 34, 10, Body);
      C.FillRect(40, 29, 22, 5, Outline);
      C.FillRect(41, 30, 20, 3, Metal);
      C.FillPolygon({{14, 37}, {22, 37}, {18, 52}, {10, 52}}, MetalDark);  // grip
      C.FillRect(14, 20, 16, 6, MetalDark);                                  // scope
      break;
  }
}

void Shield(TDemoCanvas& C, TDemoRgb Body) {
  C.FillPolygon({{10, 8}, {54, 8}, {54, 32}, {32, 58}, {10, 32}}, Outline);
  C.FillPolygon({{12, 10}, {52, 10}, {52, 31}, {32, 55}, {12, 31}}, Body);
  C.FillPolygon({{32, 10}, {52, 10}, {52, 31}, {32, 55}}, Shade(Body, 0.7));
  C.Line(32, 16, 32, 46, 3, Shade(Body, 1.5));
  C.Line(20, 26, 44, 26, 3, Shade(Body, 1.5));
}

// Only kind 2 gives the dish; any other value, zero included, falls through to the scope.
void Sensor(TDemoCanvas& C, TDemoRgb Body, int Kind) {
  if (Kind == 2) {  // radar dish
    C.FillPolygon({{26, 60}, {38, 60}, {35, 34}, {29, 34}}, MetalDark);
    C.FillEllipse(30, 26, 24, 14, Outline);
    C.FillEllipse(30, 26, 22, 12, Body);
    C.FillEllipse(32, 24, 16, 8, Shade(Body, 0.6));
    C.Line(30, 26, 52, 8, 3, Metal);
    C.FillEllipse(52, 8, 4, 4, Label);
    return;
  }
  C.FillRect(8, 22, 36, 22, Outline);                   // scope body
  C.FillRect(9, 23, 34, 20, Body);
  C.FillEllipse(48, 33, 12, 12, Outline);
  C.FillEllipse(48, 33, 10, 10, Metal);
  C.FillEllipse(48, 33, 6, 6, TDemoRgb{40, 160, 230});
  C.FillEllipse(46, 31, 2, 2, Label);
}

void Device(TDemoCanvas& C, TDemoRgb Body, int CommandNo) {
  // Zero has to be tested first: 0 % 3 is 0, so passive equipment would otherwise end up as the
  // gear below.
  if (CommandNo == 0) {  // passive equipment: a crate
    C.FillRect(10, 14, 44, 40, Outline);
    C.FillRect(11, 15, 42, 38, Shade(Body, 0.8));
    C.Line(11, 15, 53, 53, 3, Shade(Body, 1.3));
    C.Line(53, 15, 11, 53, 3, Shade(Body, 1.3));
    return;
  }
  // The remainder spreads commands over three pictures: 7 gives the pod, 8 the module box and 9
  // the gear.
  if (CommandNo % 3 == 1) {  // a pod with signal lights
    C.FillEllipse(32, 34, 16, 24, Outline);
    C.FillEllipse(32, 34, 14, 22, Shade(Body, 0.85));
    C.FillRect(18, 30, 28, 4, Metal);
    for (int i = 0; i < 3; ++i) C.FillEllipse(25 + 7 * i, 22, 2.5, 2.5, Shade(Body, 1.7));
    C.Line(32, 12, 32, 2, 2, Metal);
    return;
  }
  if (CommandNo % 3 == 2) {  // a module box with an aerial
    C.FillRect(10, 24, 44, 30, Outline);
    C.FillRect(11, 25, 42, 28, Body);
    C.FillRect(15, 30, 18, 10, Shade(Body, 0.5));
    C.Line(44, 24, 54, 4, 3, Metal);
    C.FillEllipse(54, 4, 3, 3, Flame);
    return;
  }
  constexpr int teeth = 8;  // a gear with a glowing core
  // The teeth are thick spokes from the centre, 45 degrees apart. The discs painted afterwards
  // hide everything within radius 19, so only the outer ends stay visible as teeth.
  for (int i = 0; i < teeth; ++i) {
    const double a = i * 2 * std::numbers::pi / teeth;
    C.Line(32, 32, 32 + 26 * std::cos(a), 32 + 26 * std::sin(a), 9, Outline);
    C.Line(32, 32, 32 + 25 * std::cos(a), 32 + 25 * std::sin(a), 7, Metal);
  }
  C.FillEllipse(32, 32, 19, 19, Outline);
  C.FillEllipse(32, 32, 18, 18, MetalDark);
  C.FillEllipse(32, 32, 11, 11, Body);
  C.FillEllipse(29, 29, 4, 4, Shade(Body, 1.6));
}

void Prototype(TDemoCanvas& C, TDemoRgb Body) {
  C.FillRect(12, 12, 40, 40, Outline);
  C.FillRect(13, 13, 38, 38, Body);
  DrawText(C, 22, 18, "?", Outline, 4);
}

// The layout comes from the item code, but the details come from the item's own fields, so
// PowerKind, SensorKind and CommandNo must be filled in before an icon is drawn. Engines with a
// hundreds digit of 3 or more share the thruster, matching the last list in EngineNames.
void DrawItem(TDemoCanvas& C, const TItemInfo& Item, TDemoRgb Body) {
  switch (ItemLayoutOf(Item.ItemCode)) {
    case TItemLayout::Engine:
      switch (UnitSetOf(Item.ItemCode)) {
        case 0: Legs(C, Body); break;
        case 1: Tracks(C, Body); break;
        case 2: Jet(C, Body); break;
        default: Thruster(C, Body); break;
      }
      break;
    case TItemLayout::Power: Reactor(C, Body, Item.PowerKind); break;
    case TItemLayout::Computer: Chip(C, Body); break;
    case TItemLayout::Weapon: Gun(C, Body, Item.ItemCode); break;
    case TItemLayout::Armor: Shield(C, Body); break;
    case TItemLayout::Sensor: Sensor(C, Body, Item.SensorKind); break;
    case TItemLayout::Misc: Device(C, Body, Item.CommandNo); break;
    case TItemLayout::None: Prototype(C, Body); break;
  }
}

}  // namespace

TBytes ItemIconSprite(int IconNumber, const TItemInfo& Item, TIconStyle Style) {
  // A fresh generator for each call makes the colour depend on the icon number only. Icons can
  // thus be made in any order, or singly, without changing one another.
  TDemoRandom rng(IconSeed + static_cast<std::uint64_t>(IconNumber));
  const TDemoRgb body = FromHue(rng.Unit(), 0.55 + 0.4 * rng.Unit(), 0.65 + 0.3 * rng.Unit());
  TDemoCanvas canvas(IconSize, IconSize);
  DrawItem(canvas, Item, body);
  const std::string number = std::to_string(IconNumber);
  // Anchors the label to the lower right corner. For a text 17 pixels wide tx is 46, and the
  // backing box starts at 45 and is 19 wide, so it ends exactly at the canvas edge.
  const int tx = IconSize - 1 - TextWidth(number, 1), ty = IconSize - 1 - TextHeight(1);
  canvas.FillRect(tx - 1, ty - 1, TextWidth(number, 1) + 2, TextHeight(1) + 2, LabelBack);
  DrawText(canvas, tx, ty, number, Label, 1);

  TXPFSprite sprite;
  sprite.Width = IconSize;
  sprite.Height = IconSize;
  TXPFFrameImage frame = canvas.ToFrame();
  // The silhouette is tested first, so icon numbers divisible by five keep the fill coding and its
  // fixed skip length in that style.
  if (Style == TIconStyle::Silhouette) {
    sprite.Flags = XPFFlagFill | XPFFlagSkipBlock;
    frame.SkipBlockLength = SilhouetteSkipBlock;
  } else if (IconNumber % SkipBlockEvery == 0) {
    // The flag on the sprite and the length on its frame are set together. The length cycles
    // through 1 to 3: icon 10 gets 2, icon 15 gets 1 and icon 20 gets 3.
    sprite.Flags = XPFFlagStored | XPFFlagSkipBlock;
    frame.SkipBlockLength = static_cast<std::uint8_t>(1 + IconNumber % 3);
  } else {
    sprite.Flags = XPFFlagStored;
  }
  sprite.Frames.push_back(std::move(frame));
  return EncodeXPF(sprite);
}
