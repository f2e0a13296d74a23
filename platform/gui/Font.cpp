// SPDX-License-Identifier: GPL-3.0-or-later
// Fonts as the window asks for them, with the Japanese face substitution that
// a Linux desktop needs: the Windows face names exist nowhere here, and left to
// fontconfig they fall back to a Latin face that lacks half-width katakana.
#include "platform/gui/Font.h"

#include <array>

#include <QFontDatabase>

#include "platform/gui/Application.h"

namespace {

// Proportional Gothic faces with kanji, kana and half-width katakana, best first.
constexpr std::array<const char*, 5> ProportionalGothicFaces = {
    "IPAPGothic", "IPAexGothic", "VL PGothic", "Noto Sans CJK JP", "TakaoPGothic"};

constexpr int DefaultPixelSize = 12;

}  // namespace

QString ResolveFontFamily(const QString& Requested) {
  const QStringList installed = QFontDatabase::families();
  if (!Requested.isEmpty() && installed.contains(Requested, Qt::CaseInsensitive)) {
    return Requested;
  }
  for (const char* face : ProportionalGothicFaces) {
    const QString name = QString::fromLatin1(face);
    if (installed.contains(name, Qt::CaseInsensitive)) {
      return name;
    }
  }
  return Requested;
}

QFont TFont::ToQFont() const {
  QFont font;
  font.setFamilies({ResolveFontFamily(AnsiToQString(Name))});
  // The toolkit's negative height is the character height without internal
  // leading, which is what a pixel size means to Qt.
  const int pixels = Height < 0 ? -Height : Height;
  font.setPixelSize(pixels > 0 ? pixels : DefaultPixelSize);
  font.setWeight(QFont::Normal);
  font.setItalic(false);
  return font;
}
