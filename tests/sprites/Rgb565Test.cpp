// SPDX-License-Identifier: GPL-3.0-or-later
// 5-6-5 pixels: packing keeps each channel's top bits, widening repeats them.
#include <gtest/gtest.h>

#include <cstdint>

#include "sprites/Rgb565.h"

namespace {

// Pins PackRgb565 and the three widening functions to worked values, then tries every 16-bit pixel
// to show that widening followed by packing changes nothing.
struct TRgb {
  std::uint8_t R, G, B;
};

TEST(Rgb565, PacksByKeepingTheTopBits) {
  // Low bits are dropped, not rounded: 7 of 255 would round to 1 in five bits but must pack to 0.
  const struct {
    TRgb rgb;
    std::uint16_t pixel;
  } cases[] = {
      {{0, 0, 0}, 0x0000},      {{255, 255, 255}, 0xFFFF}, {{255, 0, 0}, 0xF800},
      {{0, 255, 0}, 0x07E0},    {{0, 0, 255}, 0x001F},     {{0x80, 0, 0x80}, 0x8010},
      {{7, 3, 7}, 0x0000},      {{8, 4, 8}, 0x0821},       {{0x84, 0x82, 0x84}, 0x8410},
      {{0xF7, 0xFB, 0xF7}, 0xF7DE},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PackRgb565(c.rgb.R, c.rgb.G, c.rgb.B), c.pixel) << int{c.rgb.R} << "," << int{c.rgb.G} << "," << int{c.rgb.B};
}

TEST(Rgb565, WidensByRepeatingTheTopBits) {
  // Red in 0x8010 is 10000 in binary; its top three bits follow it, giving 10000100, or 0x84.
  // Six-bit green repeats two bits: 100000 becomes 10000010, or 0x82.
  const struct {
    std::uint16_t pixel;
    TRgb rgb;
  } cases[] = {
      {0x0000, {0, 0, 0}},       {0xFFFF, {255, 255, 255}}, {0xF800, {255, 0, 0}},
      {0x07E0, {0, 255, 0}},     {0x001F, {0, 0, 255}},     {0x8010, {0x84, 0, 0x84}},
      {0x0821, {8, 4, 8}},       {0x8410, {0x84, 0x82, 0x84}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Red8Of565(c.pixel), c.rgb.R) << std::hex << c.pixel;
    EXPECT_EQ(Green8Of565(c.pixel), c.rgb.G) << std::hex << c.pixel;
    EXPECT_EQ(Blue8Of565(c.pixel), c.rgb.B) << std::hex << c.pixel;
  }
}

TEST(Rgb565, EveryPixelSurvivesWideningAndPackingAgain) {
  // The counter is wider than a pixel, since a 16-bit one would wrap after 0xFFFF and the loop
  // would not end.
  for (unsigned value = 0; value <= 0xFFFF; ++value) {
    const auto pixel = static_cast<std::uint16_t>(value);
    ASSERT_EQ(PackRgb565(Red8Of565(pixel), Green8Of565(pixel), Blue8Of565(pixel)), pixel) << std::hex << value;
  }
}

}  // namespace
