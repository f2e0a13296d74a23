// PNG files from 5-6-5 pixels, with one colour made transparent.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// 8-bit RGBA from 5-6-5: each channel widened by repeating its top bits, so
// that full intensity stays full; pixels equal to `transparent` get alpha 0.
std::vector<std::uint8_t> Rgba8From565(const std::vector<std::uint16_t>& pixels, std::uint16_t transparent);
// The PNG encoding of width x height RGBA pixels; empty when it cannot be made.
std::vector<std::uint8_t> EncodePng(const std::vector<std::uint8_t>& rgba, int width, int height);
