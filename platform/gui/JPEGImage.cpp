// SPDX-License-Identifier: GPL-3.0-or-later
// The picture's bytes go through the program's one JPEG decoder, straight
// into the bitmap's rows.
#include "platform/gui/JPEGImage.h"

#include "platform/jpeg/JPEGDecoder.h"

void TJPEGImage::LoadFromBytes(std::vector<std::uint8_t> bytes) { data_ = std::move(bytes); }

TBitmap TJPEGImage::Decode() const {
  TBitmap bitmap;
  const TReadStatus decoded = DecodeJPEG(data_, [&bitmap](int width, int height) {
    bitmap.SetPixelFormat(TPixelFormat::pf24bit);
    bitmap.SetSize(width, height);
    return TRgbRows{bitmap.ScanLine(0), bitmap.BytesPerLine()};
  });
  if (!decoded) throw EJPEGError(decoded.Error().Detail);
  return bitmap;
}

void TJPEGImage::Draw(TCanvas& canvas, int x, int y) const {
  if (Empty()) return;
  const TBitmap picture = Decode();
  canvas.Draw(x, y, picture);
}
