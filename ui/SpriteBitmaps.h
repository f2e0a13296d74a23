// The game model's images as the window's bitmaps.
#pragma once

#include <memory>

#include "platform/gui/Graphics.h"
#include "sprites/SpriteImage.h"

// A 16-bit bitmap of the image's size holding its pixels unchanged.
TBitmap BitmapOf(const TSpriteImage& image);
std::unique_ptr<TBitmap> NewBitmapOf(const TSpriteImage& image);
