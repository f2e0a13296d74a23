// SPDX-License-Identifier: GPL-3.0-or-later
// Hashes of bitmaps and pictures of widgets.
#include <filesystem>

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include "WindowHarness.h"
#include "platform/gui/Form.h"
#include "platform/gui/Graphics.h"
#include "platform/gui/Native.h"
#include "ui/widgets/Snapshot.h"

namespace {

// Reference digests for zero bytes and for the three bytes of "abc". They are compared as text, so
// Sha256Hex has to return lower-case hex digits.
constexpr const char* EmptySha256 = "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";
constexpr const char* AbcSha256 = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";

TEST(Snapshot, Sha256OfKnownTexts) {
  EXPECT_EQ(Sha256Hex("", 0), EmptySha256);
  EXPECT_EQ(Sha256Hex("abc", 3), AbcSha256);
}

// A bitmap without a size contributes no bytes, so both functions return the digest of empty input
// instead of failing.
TEST(Snapshot, EmptyBitmapHashesTheEmptyString) {
  TBitmap bitmap;
  EXPECT_EQ(Bitmap565Sha256(bitmap), EmptySha256);
  EXPECT_EQ(BitmapRgbSha256(bitmap), EmptySha256);
}

// Builds the expected bytes by hand, low byte first: the pixel 0x8010 at (0, 0) gives 0x10, 0x80,
// and row 1 starts with 0x8110.
TEST(Snapshot, PixelsAreHashedLittleEndianWithoutPadding) {
  // 3 x 2 pixels: 16-bit rows of 6 bytes are padded to 8 in memory.
  TBitmap bitmap;
  bitmap.SetSize(3, 2);
  std::vector<std::uint8_t> expected;
  for (int y = 0; y < 2; ++y) {
    auto* row = reinterpret_cast<std::uint16_t*>(bitmap.ScanLine(y));
    for (int x = 0; x < 3; ++x) {
      row[x] = static_cast<std::uint16_t>(0x8010 + x + 0x100 * y);
      expected.push_back(static_cast<std::uint8_t>(row[x] & 0xFF));
      expected.push_back(static_cast<std::uint8_t>(row[x] >> 8));
    }
  }
  // Without padding in memory the comparison below could not tell whether it is left out of the
  // hash.
  ASSERT_GT(bitmap.BytesPerLine(), 6);
  EXPECT_EQ(Bitmap565Sha256(bitmap), Sha256Hex(expected.data(), expected.size()));

  TBitmap rgb;
  rgb.SetPixelFormat(TPixelFormat::pf24bit);
  rgb.SetSize(3, 1);
  rgb.Canvas().SetPixel(0, 0, clPurple);
  // Purple is 128, 0, 128. The two untouched pixels count as white, the colour of a new 24-bit
  // bitmap.
  const std::uint8_t bytes[] = {128, 0, 128, 255, 255, 255, 255, 255, 255};
  EXPECT_EQ(BitmapRgbSha256(rgb), Sha256Hex(bytes, sizeof bytes));
}

TEST(Snapshot, SavesWidgetAsPng) {
  // A widget needs the application, whichever test of the suite runs first.
  TestApplication();
  TForm form;
  QWidget& widget = NativeWidget(form);
  widget.resize(20, 10);
  QPalette colours;
  colours.setColor(QPalette::Window, QColor(0, 0, 128));
  widget.setPalette(colours);
  // Qt fills a child or plain widget's background from the palette only when asked to.
  widget.setAutoFillBackground(true);
  const std::filesystem::path directory = ZARN_TEST_TMP;
  std::filesystem::create_directories(directory);
  const std::string path = (directory / "snapshot.png").string();
  ASSERT_TRUE(SaveWidgetPng(form, path));
  const QImage image(QString::fromStdString(path));
  EXPECT_EQ(image.size(), QSize(20, 10));
  EXPECT_EQ(image.pixelColor(5, 5), QColor(0, 0, 128));
  // A missing folder is not created; the function reports failure by returning false.
  EXPECT_FALSE(SaveWidgetPng(form, (directory / "no-such-dir" / "x.png").string()));
}

}  // namespace
