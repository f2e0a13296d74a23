// SPDX-License-Identifier: GPL-3.0-or-later
// A sprite's frames as the model draws them: side by side over black, with
// the first problem met in drawing them. The model's icons and glyphs and an
// archive's sprite decoding draw alike through here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/Result.h"
#include "sprites/SpriteImage.h"

// "1 frame", "3 frames".
std::string FramesText(int Count);

// A sprite's entry bytes and header, once found.
struct TSprite {
  std::vector<std::uint8_t> Bytes;
  TXPFHeader Header;
};

// Whether frame `Frame` of a sprite drew: NoFrame for a frame the sprite
// does not have, CutShort for one whose bytes end inside it. Either way the
// image keeps what was drawn, so the failure is a problem beside it.
TReadStatus FrameDrawn(const TSprite& Sprite, int Frame, TXPFFrameResult Result, std::string_view Name);

// The first problem is the one reported.
void KeepFirst(std::optional<TError>& Kept, const TReadStatus& Drawn);

// Frames drawn into an image, and the first problem met in drawing them.
struct TDrawn {
  TSpriteImage Image;
  std::optional<TError> Problem;
};

// Frames first .. first + count - 1 side by side over black: how every icon
// is drawn, and what a PNG of the sprite shows. The callers have held the
// sprite to XPFSpriteAcceptable and the strip to XPFMaxPixels, so the
// bitmap is bounded before it is made.
TDrawn FramesOverBlack(const TSprite& Sprite, int First, int Count, std::string_view Name);
