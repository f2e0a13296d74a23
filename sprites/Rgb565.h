// SPDX-License-Identifier: GPL-3.0-or-later
// The 16-bit pixels of the game's sprites and of 16-bit bitmaps: red in the top
// five bits, green in the middle six, blue in the low five.
#pragma once

#include <cstdint>

inline constexpr int ChannelBits = 8, RedBlueBits = 5, GreenBits = 6;
inline constexpr int Green565Shift = RedBlueBits, Red565Shift = GreenBits + RedBlueBits;
inline constexpr unsigned RedBlueMask = (1u << RedBlueBits) - 1, GreenMask = (1u << GreenBits) - 1;
// How many low bits of an 8-bit channel a 5-6-5 pixel has no room for.
inline constexpr int RedBlueDroppedBits = ChannelBits - RedBlueBits, GreenDroppedBits = ChannelBits - GreenBits;

// Packs 8-bit channels by keeping each one's top bits: no rounding, no dithering.
constexpr std::uint16_t PackRgb565(std::uint8_t Red, std::uint8_t Green, std::uint8_t Blue) {
  return static_cast<std::uint16_t>((unsigned{Red} >> RedBlueDroppedBits) << Red565Shift |
                                    (unsigned{Green} >> GreenDroppedBits) << Green565Shift |
                                    unsigned{Blue} >> RedBlueDroppedBits);
}

// Widens a channel back to 8 bits by repeating its top bits in the low ones,
// so that full intensity stays 0xFF and black stays 0.
constexpr std::uint8_t Red8Of565(std::uint16_t Pixel) {
  const unsigned red = (Pixel >> Red565Shift) & RedBlueMask;
  return static_cast<std::uint8_t>(red << RedBlueDroppedBits | red >> (RedBlueBits - RedBlueDroppedBits));
}
constexpr std::uint8_t Green8Of565(std::uint16_t Pixel) {
  const unsigned green = (Pixel >> Green565Shift) & GreenMask;
  return static_cast<std::uint8_t>(green << GreenDroppedBits | green >> (GreenBits - GreenDroppedBits));
}
constexpr std::uint8_t Blue8Of565(std::uint16_t Pixel) {
  const unsigned blue = Pixel & RedBlueMask;
  return static_cast<std::uint8_t>(blue << RedBlueDroppedBits | blue >> (RedBlueBits - RedBlueDroppedBits));
}
