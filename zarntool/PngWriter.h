// SPDX-License-Identifier: GPL-3.0-or-later
// PNG files of sprite images: what a frame coded opaque, the rest transparent.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/GameModel.h"

// 8-bit RGBA from 5-6-5: each channel widened by repeating its top bits, so
// that full intensity stays full; a pixel that no run coded gets alpha 0.
std::vector<std::uint8_t> Rgba8Of(const TSpriteImage& image);
// The PNG encoding of width x height RGBA pixels; empty when it cannot be made.
std::vector<std::uint8_t> EncodePng(const std::vector<std::uint8_t>& rgba, int width, int height);
