// SPDX-License-Identifier: GPL-3.0-or-later
// A font as the window asks for it, resolved to an installed face.
#pragma once

#include <string>

#include <QFont>

#include "platform/gui/Colour.h"

enum class TFontCharset { Default, ShiftJIS };

// A font as the window asks for it. Name is a code-page-932 byte string;
// Height follows the toolkit's rule: negative means a character height in pixels.
struct TFont {
  std::string Name;
  int Height = -12;
  TFontCharset Charset = TFontCharset::Default;
  TColor Color = clWindowText;
  QFont ToQFont() const;  // with the Japanese Gothic substitution applied
  bool operator==(const TFont&) const = default;
};
