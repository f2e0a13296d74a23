// SPDX-License-Identifier: GPL-3.0-or-later
// JPEG decoding through libjpeg: pictures made here with libjpeg's own
// compressor, and damaged data that must come back as EJPEGError.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

#include <gtest/gtest.h>

#include "platform/gui/JPEGImage.h"
#include "tools/writers/JpegWriter.h"

namespace {

// Builds JPEG data in memory from a colour function, decodes it with TJPEGImage and compares the
// pixels with what the function gives. Encode collects the colours row by row for EncodeJpeg, and
// ExpectColours reads the decoded rows back. JPEG loses detail, so solid colours are held only to
// Tolerance, while the noise picture is compared with its own complete decode. Damaged bytes load
// without an error and fail later, at Decode or Draw, with EJPEGError.
constexpr int Width = 16, Height = 8;
constexpr int Tolerance = 12;

// Channels run from 0 to 255; Encode casts them to bytes, so a larger value would wrap.
struct TRgb {
  int r, g, b;
};
// Two solid 8 x 8 blocks side by side; without chroma subsampling each block
// decodes to its own colour, give or take the quantisation.
TRgb Expected(int X, int) { return X < 8 ? TRgb{200, 30, 40} : TRgb{20, 60, 220}; }

// Without chroma subsampling each block decodes to its own colour.
std::vector<std::uint8_t> Encode(int AWidth, int AHeight, TRgb (*Colour)(int, int), int Quality = 95) {
  std::vector<std::uint8_t> rgb;
  for (int y = 0; y < AHeight; ++y)
    for (int x = 0; x < AWidth; ++x) {
      const TRgb c = Colour(x, y);
      rgb.insert(rgb.end(), {static_cast<std::uint8_t>(c.r), static_cast<std::uint8_t>(c.g),
                             static_cast<std::uint8_t>(c.b)});
    }
  return EncodeJpeg(AWidth, AHeight, rgb, Quality, TChroma::Full);
}

// Expects a 24 bit bitmap with red, green and blue in that byte order. A failed ASSERT leaves only
// this helper, so a bad picture reports one pixel and the calling test goes on.
void ExpectColours(const TBitmap& Bitmap, TRgb (*Colour)(int, int)) {
  for (int y = 0; y < Bitmap.Height(); ++y) {
    const std::uint8_t* row = Bitmap.ScanLine(y);
    for (int x = 0; x < Bitmap.Width(); ++x) {
      const TRgb want = Colour(x, y);
      ASSERT_NEAR(row[3 * x], want.r, Tolerance) << x << "," << y;
      ASSERT_NEAR(row[3 * x + 1], want.g, Tolerance) << x << "," << y;
      ASSERT_NEAR(row[3 * x + 2], want.b, Tolerance) << x << "," << y;
    }
  }
}

TEST(JPEGImage, DecodesFullSizeTwentyFourBit) {
  TJPEGImage image;
  EXPECT_TRUE(image.Empty());
  image.LoadFromBytes(Encode(Width, Height, Expected));
  const TBitmap bitmap = image.Decode();
  EXPECT_EQ(bitmap.Width(), Width);
  EXPECT_EQ(bitmap.Height(), Height);
  EXPECT_EQ(bitmap.PixelFormat(), TPixelFormat::pf24bit);
  ExpectColours(bitmap, Expected);
}

TEST(JPEGImage, TrailingBytesAfterTheEndMarkerAreIgnored) {
  std::vector<std::uint8_t> bytes = Encode(Width, Height, Expected);
  bytes.insert(bytes.end(), 500, 0xAB);
  TJPEGImage image;
  image.LoadFromBytes(std::move(bytes));
  ExpectColours(image.Decode(), Expected);
}

TEST(JPEGImage, DrawsUnscaledOntoTheSurfaceLeavingTheRest) {
  TJPEGImage image;
  image.LoadFromBytes(Encode(Width, Height, Expected));
  TBitmap surface;
  surface.SetPixelFormat(TPixelFormat::pf24bit);
  surface.SetSize(30, 12);
  surface.Canvas().SetBrushColor(clBlack);
  surface.Canvas().FillRect({0, 0, 30, 12});
  image.Draw(surface.Canvas(), 4, 2);
  EXPECT_NEAR(surface.ScanLine(2)[3 * 4], 200, Tolerance);
  // The 16 x 8 picture drawn at (4, 2) covers columns 4 to 19 and rows 2 to 9, so this is the blue
  // byte of its last pixel.
  EXPECT_NEAR(surface.ScanLine(9)[3 * 19 + 2], 220, Tolerance);
  EXPECT_EQ(surface.ScanLine(10)[3 * 4], 0) << "below the picture";
  EXPECT_EQ(surface.ScanLine(2)[3 * 20 + 2], 0) << "right of the picture";
  TJPEGImage empty;
  // An empty image is skipped quietly by Draw, whereas Decode throws for it.
  empty.Draw(surface.Canvas(), 0, 0);
  EXPECT_EQ(surface.ScanLine(0)[0], 0) << "an empty image draws nothing";
}

TRgb Noise(int X, int Y) {
  // The unsigned product wraps by definition, and its top three bytes become the channels. The
  // same position gives the same colour each time, yet neighbours differ widely.
  const unsigned mixed = static_cast<unsigned>(X * 7919 + Y * 104729) * 2654435761u;
  return {static_cast<int>(mixed >> 24), static_cast<int>((mixed >> 16) & 0xFF), static_cast<int>((mixed >> 8) & 0xFF)};
}

TEST(JPEGImage, PictureCutShortDecodesWithItsSize) {
  // Noise at quality 100 compresses badly, so the data is spread over all rows and losing a third
  // of it costs real picture rows.
  const std::vector<std::uint8_t> whole = Encode(64, 64, Noise, 100);
  TJPEGImage complete;
  complete.LoadFromBytes(whole);
  const TBitmap reference = complete.Decode();
  // The scan stores the picture from top to bottom, so the first two thirds of the bytes still
  // hold the upper rows.
  std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(whole.size() * 2 / 3));
  TJPEGImage image;
  image.LoadFromBytes(std::move(cut));
  TBitmap bitmap;
  ASSERT_NO_THROW(bitmap = image.Decode());
  ASSERT_EQ(bitmap.Width(), 64);
  ASSERT_EQ(bitmap.Height(), 64);
  // The first eight rows are the first row of blocks. The same decoder reads the same bytes for
  // them, so they must match exactly, without a tolerance.
  for (int y = 0; y < 8; ++y) {
    EXPECT_EQ(std::memcmp(bitmap.ScanLine(y), reference.ScanLine(y), 64 * 3), 0) << "row " << y << " was there";
  }
  EXPECT_NE(std::memcmp(bitmap.ScanLine(63), reference.ScanLine(63), 64 * 3), 0) << "the last row was not";
}

TEST(JPEGImage, DamagedDataThrowsAndTheProcessGoesOn) {
  // The fixed seed makes the random bytes the same on every run.
  std::mt19937 random(932);
  std::vector<std::uint8_t> noise(600);
  for (auto& byte : noise) byte = static_cast<std::uint8_t>(random());
  const std::vector<std::uint8_t> whole = Encode(Width, Height, Expected);
  // The header up to the start of scan, without any scan: no image in it.
  std::size_t startOfScan = 0;
  for (std::size_t i = 0; i + 1 < whole.size(); ++i) {
    // 0xFF 0xDA marks the start of scan, and what lies before it is header only.
    if (whole[i] == 0xFF && whole[i + 1] == 0xDA) {
      startOfScan = i;
      break;
    }
  }
  // Had the marker not been found, the header case would be just another empty input.
  ASSERT_GT(startOfScan, 0u);
  std::vector<std::uint8_t> corruptFrame = whole;
  // The data opens with FF D8 FF, so index 3 is the code byte of the second marker.
  corruptFrame[3] = 0xC3;  // the application marker turns into a lossless frame
  std::vector<std::uint8_t> hugeFrame = whole;
  for (std::size_t i = 0; i + 8 < hugeFrame.size(); ++i) {
    if (hugeFrame[i] == 0xFF && hugeFrame[i + 1] == 0xC0) {
      // After the two marker bytes come a two byte length and one byte of precision, so height
      // lies at i + 5 and width at i + 7, high byte first. 0x3FFF is 16383.
      hugeFrame[i + 5] = hugeFrame[i + 7] = 0x3F;  // 16383 x 16383 and more: above the limit
      hugeFrame[i + 6] = hugeFrame[i + 8] = 0xFF;
      break;
    }
  }
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
  };
  const Case cases[] = {
      {"zero length", {}},
      {"random bytes", noise},
      {"marker only", {0xFF, 0xD8}},
      {"header only", std::vector<std::uint8_t>(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(startOfScan))},
      {"corrupt frame", corruptFrame},
      {"absurd size", hugeFrame},
  };
  for (const Case& c : cases) {
    TJPEGImage image;
    image.LoadFromBytes(c.bytes);
    // libjpeg's default error handler ends the process, so reaching the next case shows that
    // errors arrive as exceptions.
    EXPECT_THROW(image.Decode(), EJPEGError) << c.name;
    TBitmap surface;
    surface.SetPixelFormat(TPixelFormat::pf24bit);
    surface.SetSize(4, 4);
    // The zero length case leaves the image empty, and Draw returns without throwing for that.
    if (!image.Empty()) {
      EXPECT_THROW(image.Draw(surface.Canvas(), 0, 0), EJPEGError) << c.name;
    }
  }
  // Only the message is checked here; that these bytes make Decode throw was shown in the loop
  // above.
  try {
    TJPEGImage image;
    image.LoadFromBytes(noise);
    image.Decode();
  } catch (const EJPEGError& error) {
    EXPECT_STRNE(error.what(), "") << "the library's message is kept";
  }
}

}  // namespace
