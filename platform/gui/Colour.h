// SPDX-License-Identifier: GPL-3.0-or-later
// Colours as the window names them, for Qt and for 5-6-5 pixels.
#pragma once

#include <cstdint>

#include <QColor>

// Colours as the toolkit writes them: 0x00BBGGRR. Values with the high byte
// 0xFF are system colours, resolved from the running style's palette.
using TColor = std::uint32_t;
constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clNavy = 0x800000;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clPurple = 0x800080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clGray = 0x808080;
constexpr TColor clBtnFace = 0xFF000001;
constexpr TColor clWindowText = 0xFF000002;
constexpr TColor clHighlight = 0xFF000003;
constexpr TColor clHighlightText = 0xFF000004;

QColor ToQColor(TColor Colour);
// The colour as a 5-6-5 pixel value (0x800080 gives 0x8010).
std::uint16_t ColourTo565(TColor Colour);
