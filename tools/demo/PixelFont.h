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
int TextWidth(std::string_view Text, int Scale);
int TextHeight(int Scale);
// Characters the font lacks are drawn as a small box.
void DrawText(TDemoCanvas& Canvas, int X, int Y, std::string_view Text, TDemoRgb Colour, int Scale);
// The text with a one-pixel dark shadow below and to the right.
void DrawShadowText(TDemoCanvas& Canvas, int X, int Y, std::string_view Text, TDemoRgb Colour, TDemoRgb Shadow, int Scale);
