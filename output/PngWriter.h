// SPDX-License-Identifier: GPL-3.0-or-later
// PNG files of RGBA pixels: zarntool's sprites, the website's icons and
// pictures, the Python module's images.
#pragma once

#include <cstdint>
#include <vector>

// The PNG encoding of width x height 8-bit RGBA pixels, row after row; empty
// when it cannot be made.
std::vector<std::uint8_t> EncodePng(const std::vector<std::uint8_t>& Rgba, int Width, int Height);
