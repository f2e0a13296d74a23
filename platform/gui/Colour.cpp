// SPDX-License-Identifier: GPL-3.0-or-later
// Toolkit colours (0x00BBGGRR, system colours from the palette) as Qt colours
// and as the 5-6-5 pixels the sprite bitmaps hold.
#include "platform/gui/Colour.h"

#include <QGuiApplication>
#include <QPalette>

#include "sprites/Rgb565.h"

namespace {

// Resolves a colour value to a QColor first and packs 5-6-5 pixels from that, so system colours
// reach bitmaps through the same palette lookup as painted ones.
constexpr TColor SystemColourFlag = 0xFF000000;

QPalette::ColorRole SystemRole(TColor Colour) {
  switch (Colour) {
    case clBtnFace: return QPalette::Button;
    case clWindowText: return QPalette::WindowText;
    case clHighlight: return QPalette::Highlight;
    case clHighlightText: return QPalette::HighlightedText;
    default: return QPalette::Window;
  }
}

}  // namespace

QColor ToQColor(TColor Colour) {
  if ((Colour & SystemColourFlag) == SystemColourFlag) {
    // The palette is read on each call, so a changed palette shows at the next drawing.
    return QGuiApplication::palette().color(QPalette::Active, SystemRole(Colour));
  }
  // Red sits in the lowest byte: clNavy, 0x800000, gives red 0, green 0, blue 128.
  return QColor(static_cast<int>(Colour & 0xFF), static_cast<int>((Colour >> 8) & 0xFF),
                static_cast<int>((Colour >> 16) & 0xFF));
}

std::uint16_t ColourTo565(TColor Colour) {
  const QColor rgb = ToQColor(Colour);
  return PackRgb565(static_cast<std::uint8_t>(rgb.red()), static_cast<std::uint8_t>(rgb.green()),
                    static_cast<std::uint8_t>(rgb.blue()));
}
