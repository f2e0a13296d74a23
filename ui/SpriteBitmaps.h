// SPDX-License-Identifier: GPL-3.0-or-later
// The game model's images as the window's bitmaps.
#pragma once

#include <memory>

#include "game/GameModel.h"
#include "platform/gui/Graphics.h"

// A 16-bit bitmap of the image's size holding its pixels unchanged.
TBitmap BitmapOf(const TSpriteImage& Image);
std::unique_ptr<TBitmap> NewBitmapOf(const TSpriteImage& Image);
