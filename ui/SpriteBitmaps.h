// Bitmaps that receive sprite frames.
#pragma once

#include <cstdint>
#include <span>

#include "platform/gui/Graphics.h"
#include "sprites/XPFDecoder.h"

// The bitmap's rows as the decoder draws into them (the bitmap must be pf16bit).
TPixelRows16 PixelRows(TBitmap& bitmap);
// Every pixel set to one 5-6-5 value.
void FillBitmap565(TBitmap& bitmap, std::uint16_t pixel);
// Sizes the bitmap to the sprite, fills it black and draws the frame over it.
// False, leaving the bitmap as it was, when the sprite is too large to hold.
bool PrepareIcon(TBitmap& bitmap, std::span<const std::uint8_t> sprite, const TXPFHeader& header, std::uint16_t frame);
