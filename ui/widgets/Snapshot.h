// SPDX-License-Identifier: GPL-3.0-or-later
// What the scripting interface needs to see of the window.
#pragma once

#include <cstdint>
#include <string>

class TBitmap;
class TControl;

// SHA-256 of bytes, lower-case hex.
std::string Sha256Hex(const void* Data, std::size_t Size);
// The 16-bit pixels, little-endian, rows top to bottom, no padding.
std::string Bitmap565Sha256(const TBitmap& Bitmap);
// The pixels as R, G, B bytes, rows top to bottom, no padding.
std::string BitmapRgbSha256(const TBitmap& Bitmap);
// A PNG of the control's client area exactly as drawn; false when it cannot be written.
bool SaveWidgetPng(TControl& Control, const std::string& Path);
