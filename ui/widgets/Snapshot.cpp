// SPDX-License-Identifier: GPL-3.0-or-later
// Hashes and pictures of what the window shows, for the scripting interface.
#include <QCryptographicHash>
#include <QPixmap>
#include <QWidget>

#include "platform/gui/Graphics.h"
#include "platform/gui/Native.h"
#include "ui/widgets/Snapshot.h"

namespace {

// Turns memory, bitmaps and widgets into something a script can compare: SHA-256 digests as
// lowercase hex, or a PNG file. The bitmap hashes feed in pixel bytes row by row from the top,
// without the width or height.
std::string Hex(const QCryptographicHash& Hash) { return Hash.result().toHex().toStdString(); }

}  // namespace

std::string Sha256Hex(const void* Data, std::size_t Size) {
  QCryptographicHash hash(QCryptographicHash::Sha256);
  hash.addData(QByteArrayView(static_cast<const char*>(Data), static_cast<qsizetype>(Size)));
  return Hex(hash);
}

std::string Bitmap565Sha256(const TBitmap& Bitmap) {
  QCryptographicHash hash(QCryptographicHash::Sha256);
  // One buffer, refilled for every row, at two bytes a pixel.
  QByteArray row(static_cast<qsizetype>(Bitmap.Width()) * 2, '\0');
  for (int y = 0; y < Bitmap.Height(); ++y) {
    for (int x = 0; x < Bitmap.Width(); ++x) {
      const std::uint16_t pixel = Bitmap.Pixel16(x, y);
      // Low byte first whatever the machine's byte order: 0xF800 goes in as 00 F8.
      row[2 * x] = static_cast<char>(pixel & 0xFF);
      row[2 * x + 1] = static_cast<char>(pixel >> 8);
    }
    hash.addData(row);
  }
  return Hex(hash);
}

std::string BitmapRgbSha256(const TBitmap& Bitmap) {
  // Converts a copy, so the caller's bitmap keeps its format.
  TBitmap rgb(Bitmap);
  rgb.SetPixelFormat(TPixelFormat::pf24bit);
  QCryptographicHash hash(QCryptographicHash::Sha256);
  // Pixels alone: a row 5 wide gives 15 bytes, and any padding after them stays out of the hash.
  const qsizetype rowBytes = static_cast<qsizetype>(rgb.Width()) * 3;
  for (int y = 0; y < rgb.Height(); ++y) {
    hash.addData(QByteArrayView(reinterpret_cast<const char*>(std::as_const(rgb).ScanLine(y)), rowBytes));
  }
  return Hex(hash);
}

bool SaveWidgetPng(TControl& Control, const std::string& Path) {
  // The format is PNG whatever the path's extension; false when the file cannot be written.
  return NativeWidget(Control).grab().save(QString::fromStdString(Path), "PNG");
}
