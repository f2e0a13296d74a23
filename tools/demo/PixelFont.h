// SPDX-License-Identifier: GPL-3.0-or-later
// A 5 x 7 bitmap font of our own for labels painted into sprites and pictures:
// no system font, so the pictures come out the same everywhere.
#pragma once

#include <string_view>

#include "tools/demo/Canvas.h"

constexpr int GlyphWidth = 5;
constexpr int GlyphHeight = 7;
constexpr int GlyphAdvance = GlyphWidth + 1;

// Width in pixels of the text at the given scale (no trailing gap).
int TextWidth(std::string_view text, int scale);
int TextHeight(int scale);
// Characters the font lacks are drawn as a small box.
void DrawText(TDemoCanvas& canvas, int x, int y, std::string_view text, TDemoRgb colour, int scale);
// The text with a one-pixel dark shadow below and to the right.
void DrawShadowText(TDemoCanvas& canvas, int x, int y, std::string_view text, TDemoRgb colour, TDemoRgb shadow, int scale);
