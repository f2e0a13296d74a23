#include "ui/SpriteBitmaps.h"

#include <algorithm>

TPixelRows16 PixelRows(TBitmap& bitmap) {
  TPixelRows16 rows;
  rows.Width = bitmap.Width();
  rows.Height = bitmap.Height();
  if (rows.Width > 0 && rows.Height > 0) {
    rows.First = bitmap.ScanLine(0);
    rows.Stride = bitmap.BytesPerLine();
  }
  return rows;
}

void FillBitmap565(TBitmap& bitmap, std::uint16_t pixel) {
  for (int y = 0; y < bitmap.Height(); ++y) {
    auto* row = reinterpret_cast<std::uint16_t*>(bitmap.ScanLine(y));
    std::fill(row, row + bitmap.Width(), pixel);
  }
}

bool PrepareIcon(TBitmap& bitmap, std::span<const std::uint8_t> sprite, const TXPFHeader& header, std::uint16_t frame) {
  if (!XPFSizeAcceptable(header)) return false;
  bitmap.SetPixelFormat(TPixelFormat::pf16bit);
  bitmap.SetSize(header.Width, header.Height);
  FillBitmap565(bitmap, ColourTo565(clBlack));
  DecodeXPFFrame(sprite, header, frame, PixelRows(bitmap));
  return true;
}
