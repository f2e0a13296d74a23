// SPDX-License-Identifier: GPL-3.0-or-later
// Hashes and pictures of what the window shows, for the scripting interface.
#include <QCryptographicHash>
#include <QPixmap>
#include <QWidget>

#include "platform/gui/Graphics.h"
#include "ui/widgets/Snapshot.h"

namespace {

std::string Hex(const QCryptographicHash& hash) { return hash.result().toHex().toStdString(); }

}  // namespace

std::string Sha256Hex(const void* data, std::size_t size) {
  QCryptographicHash hash(QCryptographicHash::Sha256);
  hash.addData(QByteArrayView(static_cast<const char*>(data), static_cast<qsizetype>(size)));
  return Hex(hash);
}

std::string Bitmap565Sha256(const TBitmap& bitmap) {
  QCryptographicHash hash(QCryptographicHash::Sha256);
  QByteArray row(static_cast<qsizetype>(bitmap.Width()) * 2, '\0');
  for (int y = 0; y < bitmap.Height(); ++y) {
    for (int x = 0; x < bitmap.Width(); ++x) {
      const std::uint16_t pixel = bitmap.Pixel16(x, y);
      row[2 * x] = static_cast<char>(pixel & 0xFF);
      row[2 * x + 1] = static_cast<char>(pixel >> 8);
    }
    hash.addData(row);
  }
  return Hex(hash);
}

std::string BitmapRgbSha256(const TBitmap& bitmap) {
  TBitmap rgb(bitmap);
  rgb.SetPixelFormat(TPixelFormat::pf24bit);
  QCryptographicHash hash(QCryptographicHash::Sha256);
  const qsizetype rowBytes = static_cast<qsizetype>(rgb.Width()) * 3;
  for (int y = 0; y < rgb.Height(); ++y) {
    hash.addData(QByteArrayView(reinterpret_cast<const char*>(std::as_const(rgb).ScanLine(y)), rowBytes));
  }
  return Hex(hash);
}

bool SaveWidgetPng(QWidget& widget, const std::string& path) {
  return widget.grab().save(QString::fromStdString(path), "PNG");
}
