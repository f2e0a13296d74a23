// SPDX-License-Identifier: GPL-3.0-or-later
// One sprite, two faces: the window's icon of an item and zarntool's PNG of
// the same sprite must show the same pixels. The expected picture comes from
// how the test wrote the sprite, not from the decoder.
#include <gtest/gtest.h>
#include <png.h>

#include <sstream>

#include "ui/WindowHarness.h"
#include "zarntool/Tool.h"

namespace {

constexpr std::uint16_t Width = 7, Height = 5;
constexpr std::uint16_t FillGrey = 0x7BEF;

// Coded everywhere but a diagonal band, each coded pixel a colour of its own.
TXPFFrameImage PatternFrame() {
  TXPFFrameImage frame;
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x) {
      frame.Coded.push_back((x + y) % 3 != 0);
      frame.Pixels.push_back(static_cast<std::uint16_t>(0x0841 * (x + 1) + 0x1000 * y));
    }
  return frame;
}

// A 5-bit or 6-bit channel widened to 8 bits by repeating its top bits.
int Widen(int Value, int Bits) { return Value << (8 - Bits) | Value >> (2 * Bits - 8); }

struct TRgba {
  std::vector<std::uint8_t> Bytes;
  int Width = 0, Height = 0;
};

TRgba ReadPng(const std::string& Path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  TRgba rgba;
  if (!png_image_begin_read_from_file(&image, Path.c_str())) return rgba;
  image.format = PNG_FORMAT_RGBA;
  rgba.Bytes.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgba.Bytes.data(), 0, nullptr)) return {};
  rgba.Width = static_cast<int>(image.width);
  rgba.Height = static_cast<int>(image.height);
  return rgba;
}

TEST_F(WindowTest, AnItemsIconAndItsSpritesPngAgreePixelForPixel) {
  const struct {
    const char* Name;
    std::uint8_t Flags;
    std::uint16_t Icon;
  } codings[] = {{"ITEM-001.XPF", 0x01, 1}, {"ITEM-002.XPF", 0x10, 2}};
  TGameFixture game;
  AddStandardSprites(game);
  const TXPFFrameImage frame = PatternFrame();
  for (const auto& coding : codings) {
    TXPFSprite sprite;
    sprite.Flags = coding.Flags;
    sprite.Width = Width;
    sprite.Height = Height;
    sprite.Frames = {frame};
    game.Add(10, coding.Name, EncodeXPF(sprite));
    game.Items.push_back(MakeItem(1001, 1, "icon", coding.Icon));
  }
  TFrmZarnV2ItemMain& window = Start(game);

  for (const auto& coding : codings) {
    SCOPED_TRACE(coding.Name);
    const std::unique_ptr<TBitmap> icon = ItemIconBitmap(window, coding.Icon);
    ASSERT_NE(icon, nullptr);
    ASSERT_EQ(icon->Width(), Width);
    ASSERT_EQ(icon->Height(), Height);

    const std::string png = game.Temp / (std::string(coding.Name) + ".png");
    std::ostringstream out, err;
    ASSERT_EQ(RunZarnTool({"--game-dir", game.Dir(), "sprite", "zarn2.dat", coding.Name, "-o", png, "--frame", "0"},
                          out, err),
              0)
        << err.str();
    const TRgba rgba = ReadPng(png);
    ASSERT_EQ(rgba.Width, Width);
    ASSERT_EQ(rgba.Height, Height);

    int opaque = 0;
    for (int y = 0; y < Height; ++y)
      for (int x = 0; x < Width; ++x) {
        const std::size_t at = static_cast<std::size_t>(y * Width + x);
        const bool coded = frame.Coded[at];
        // Fill runs carry no colour of their own: every pixel they code is the grey.
        const std::uint16_t colour = coding.Flags == 0x10 ? FillGrey : frame.Pixels[at];
        const std::uint8_t* pixel = &rgba.Bytes[4 * at];
        EXPECT_EQ(pixel[3], coded ? 255 : 0) << x << "," << y;
        // Under what no run codes the window's icon is black.
        EXPECT_EQ(icon->Pixel16(x, y), coded ? colour : 0) << x << "," << y;
        if (!coded) continue;
        ++opaque;
        EXPECT_EQ(pixel[0], Widen(colour >> 11, 5)) << x << "," << y;
        EXPECT_EQ(pixel[1], Widen(colour >> 5 & 0x3F, 6)) << x << "," << y;
        EXPECT_EQ(pixel[2], Widen(colour & 0x1F, 5)) << x << "," << y;
      }
    EXPECT_GT(opaque, Width * Height / 2);
  }
}

}  // namespace
