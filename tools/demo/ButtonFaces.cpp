// SPDX-License-Identifier: GPL-3.0-or-later
// The category and unit class buttons. The window copies a block of each frame
// into a glyph strip: the block at (1, 1) for categories, the centred block for
// classes, so each face is drawn exactly where that block lies.
#include "tools/demo/ButtonFaces.h"

#include <array>
#include <string_view>

#include "tools/demo/Canvas.h"
#include "tools/demo/PixelFont.h"
#include "sprites/XPFDecoder.h"
#include "tools/writers/XPFWriter.h"

namespace {

// Draws two button sprites in memory and returns each as an archive entry holding a file name and
// encoded XPF bytes. Every button yields three consecutive frames, one per entry of FrameStates,
// and each frame is a fresh canvas painted by one DrawFace call. The category sprite begins with a
// blank button, while the class sprite starts directly with its first class. Table order, state
// order and face offsets together decide where a reader of the sprite finds a given face.
enum class TFaceState { Up, Down, Disabled };

// Width is that of the face alone, without the frame's margin. An empty Label gives a plate
// without text.
struct TButtonFace {
  std::string_view Label;
  int Width;
  TDemoRgb Accent;
};

constexpr int CategoryButtonHeight = 31;
// The order fixes the frame numbers: entry n takes frames 3n + 3 to 3n + 5, after the blank
// button, so Weapon, entry 3, has frames 12 to 14. The widest face, 113, plus one pixel on each
// side gives the frame width of 115; a wider one would be clipped by the canvas.
constexpr std::array<TButtonFace, 7> CategoryButtons = {{
    {"Engine", 82, {90, 200, 90}},
    {"Power", 84, {240, 210, 60}},
    {"Computer", 113, {80, 200, 230}},
    {"Weapon", 106, {235, 80, 60}},
    {"Armor", 83, {170, 170, 190}},
    {"Sensor", 98, {80, 140, 255}},
    {"Misc", 67, {210, 120, 230}},
}};
// One frame size for the whole sprite: the widest button plus the one-pixel
// offset on both sides.
constexpr int CategoryFrameWidth = 115;
constexpr int CategoryFrameHeight = CategoryButtonHeight + 2;
constexpr int CategoryFaceOffset = 1;
constexpr int UnusedCategoryButtons = 1;    // frames 0-2 lead the sprite

constexpr int ClassButtonWidth = 69;
constexpr int ClassButtonHeight = 25;
constexpr int ClassFrameWidth = 71;
constexpr int ClassFrameHeight = 27;
constexpr std::array<TButtonFace, 4> ClassButtons = {{
    {"INF", ClassButtonWidth, {90, 200, 90}},
    {"MOB", ClassButtonWidth, {230, 170, 60}},
    {"AVI", ClassButtonWidth, {90, 170, 255}},
    {"SPE", ClassButtonWidth, {220, 100, 200}},
}};
// The class sprite carries a skip block before every frame's rows.
constexpr std::uint8_t ClassSkipBlockLength = 2;

constexpr int LabelScale = 2;
constexpr int BevelThickness = 2;
constexpr int AccentHeight = 2;

constexpr TDemoRgb Outline = {12, 12, 18};
constexpr TDemoRgb UpTop = {96, 122, 162}, UpBottom = {52, 68, 98};
constexpr TDemoRgb DownTop = {30, 38, 58}, DownBottom = {48, 60, 86};
constexpr TDemoRgb DisabledFace = {112, 112, 116};
constexpr TDemoRgb BevelLight = {206, 220, 240}, BevelDark = {22, 26, 40};
constexpr TDemoRgb DisabledLight = {158, 158, 162}, DisabledDark = {78, 78, 82};
constexpr TDemoRgb LabelUp = {252, 248, 214}, LabelDown = {255, 188, 56};
constexpr TDemoRgb LabelShadow = {16, 16, 24};
constexpr TDemoRgb LabelGreyed = {146, 146, 150}, LabelEmboss = {186, 186, 190};

void DrawFace(TDemoCanvas& Canvas, int X, int Y, int W, int H, const TButtonFace& Button, TFaceState State) {
  // The outline colour fills the whole rectangle, and the fills below start one pixel in, so a
  // one-pixel border of it remains. The order of painting matters from here on, as later pixels
  // replace earlier ones.
  Canvas.FillRect(X, Y, W, H, Outline);
  const int ix = X + 1, iy = Y + 1, iw = W - 2, ih = H - 2;
  switch (State) {
    case TFaceState::Up:
      Canvas.VerticalGradient(ix, iy, iw, ih, UpTop, UpBottom);
      // The accent strip fits between the side bevels: a face 82 wide has an interior of 80 and a
      // strip of 80 - 4 = 76.
      Canvas.FillRect(ix + BevelThickness, iy + BevelThickness, iw - 2 * BevelThickness, AccentHeight, Button.Accent);
      Canvas.Bevel(ix, iy, iw, ih, BevelThickness, BevelLight, BevelDark, false);
      break;
    case TFaceState::Down:
      Canvas.VerticalGradient(ix, iy, iw, ih, DownTop, DownBottom);
      // The strip starts one pixel further right and down to look pressed in, and is one pixel
      // shorter, so its right end stays where it is in the Up state.
      Canvas.FillRect(ix + BevelThickness + 1, iy + BevelThickness + 1, iw - 2 * BevelThickness - 1, AccentHeight,
                      Shade(Button.Accent, 0.6));
      Canvas.Bevel(ix, iy, iw, ih, BevelThickness, BevelLight, BevelDark, true);
      break;
    case TFaceState::Disabled:
      Canvas.FillRect(ix, iy, iw, ih, DisabledFace);
      // A disabled face has a flat fill, no accent and a bevel one pixel thick instead of
      // BevelThickness.
      Canvas.Bevel(ix, iy, iw, ih, 1, DisabledLight, DisabledDark, false);
      break;
  }
  if (Button.Label.empty()) return;
  // Centres the label on the face, not on the frame; with an odd remainder the spare pixel falls
  // on the right.
  const int tx = X + (W - TextWidth(Button.Label, LabelScale)) / 2;
  const int ty = Y + (H - TextHeight(LabelScale)) / 2 + 1;
  switch (State) {
    case TFaceState::Up:
      DrawShadowText(Canvas, tx, ty, Button.Label, LabelUp, LabelShadow, LabelScale);
      break;
    case TFaceState::Down:  // pushed in: one pixel down and right
      DrawShadowText(Canvas, tx + 1, ty + 1, Button.Label, LabelDown, LabelShadow, LabelScale);
      break;
    case TFaceState::Disabled:
      // The light copy goes first, one pixel down and right, so that the grey label covers the
      // overlap and only a light edge shows.
      DrawText(Canvas, tx + 1, ty + 1, Button.Label, LabelEmboss, LabelScale);
      DrawText(Canvas, tx, ty, Button.Label, LabelGreyed, LabelScale);
      break;
  }
}

// Frames in the order the window expects: up, held down, disabled.
constexpr std::array<TFaceState, 3> FrameStates = {TFaceState::Up, TFaceState::Down, TFaceState::Disabled};

}  // namespace

TArchiveEntry CategoryButtonSprite() {
  TXPFSprite sprite;
  sprite.Flags = XPFFlagStored;
  sprite.Width = CategoryFrameWidth;
  sprite.Height = CategoryFrameHeight;
  // A blank plate of full width fills the unused leading frames.
  const TButtonFace blank = {"", CategoryFrameWidth - 2 * CategoryFaceOffset, {120, 120, 120}};
  for (int b = 0; b < UnusedCategoryButtons; ++b)
    for (TFaceState state : FrameStates) {
      // A new canvas for each frame starts with no pixel marked as painted, so nothing from the
      // previous state is coded into this one.
      TDemoCanvas canvas(CategoryFrameWidth, CategoryFrameHeight);
      DrawFace(canvas, CategoryFaceOffset, CategoryFaceOffset, blank.Width, CategoryButtonHeight, blank, state);
      sprite.Frames.push_back(canvas.ToFrame());
    }
  for (const TButtonFace& button : CategoryButtons)
    for (TFaceState state : FrameStates) {
      TDemoCanvas canvas(CategoryFrameWidth, CategoryFrameHeight);
      // The face keeps its own width inside the shared frame: Misc fills columns 1 to 67 of 115,
      // and the columns to its right stay unpainted and therefore uncoded.
      DrawFace(canvas, CategoryFaceOffset, CategoryFaceOffset, button.Width, CategoryButtonHeight, button, state);
      sprite.Frames.push_back(canvas.ToFrame());
    }
  return {"nsp-btn.xpf", EncodeXPF(sprite)};
}

TArchiveEntry ClassButtonSprite() {
  TXPFSprite sprite;
  // The skip block flag applies to the whole sprite, so it goes together with the SkipBlockLength
  // set on each frame below.
  sprite.Flags = XPFFlagStored | XPFFlagSkipBlock;
  sprite.Width = ClassFrameWidth;
  sprite.Height = ClassFrameHeight;
  // Both margins come to one pixel, (71 - 69) / 2 and (27 - 25) / 2. Keep the differences even, or
  // the face sits off centre.
  const int x = (ClassFrameWidth - ClassButtonWidth) / 2;
  const int y = (ClassFrameHeight - ClassButtonHeight) / 2;
  for (const TButtonFace& button : ClassButtons)
    for (TFaceState state : FrameStates) {
      TDemoCanvas canvas(ClassFrameWidth, ClassFrameHeight);
      DrawFace(canvas, x, y, ClassButtonWidth, ClassButtonHeight, button, state);
      TXPFFrameImage frame = canvas.ToFrame();
      // ToFrame does not set this length, so it has to be filled in before the frame is stored.
      frame.SkipBlockLength = ClassSkipBlockLength;
      sprite.Frames.push_back(std::move(frame));
    }
  return {"ft-but1J.xpf", EncodeXPF(sprite)};
}
