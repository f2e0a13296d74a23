// SPDX-License-Identifier: GPL-3.0-or-later
// Colours, fonts, bitmaps and the canvas: the drawing side of the GUI layer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include <QColor>
#include <QFont>
#include <QImage>

class QPainter;
class QPaintDevice;

// Colours as the toolkit writes them: 0x00BBGGRR. Values with the high byte
// 0xFF are system colours, resolved from the running style's palette.
using TColor = std::uint32_t;
constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clNavy = 0x800000;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clPurple = 0x800080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clGray = 0x808080;
constexpr TColor clBtnFace = 0xFF000001;
constexpr TColor clWindowText = 0xFF000002;
constexpr TColor clHighlight = 0xFF000003;
constexpr TColor clHighlightText = 0xFF000004;

QColor ToQColor(TColor colour);
// The colour as a 5-6-5 pixel value (0x800080 gives 0x8010).
std::uint16_t ColourTo565(TColor colour);

struct TRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;  // Right and Bottom exclusive
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  bool operator==(const TRect&) const = default;
};

struct TSize {
  int cx = 0, cy = 0;
  bool operator==(const TSize&) const = default;
};

enum class TFontCharset { Default, ShiftJIS };

// A font as the window asks for it. Name is a code-page-932 byte string;
// Height follows the toolkit's rule: negative means a character height in pixels.
struct TFont {
  std::string Name;
  int Height = -12;
  TFontCharset Charset = TFontCharset::Default;
  TColor Color = clWindowText;
  QFont ToQFont() const;  // with the Japanese Gothic substitution applied
  bool operator==(const TFont&) const = default;
};

enum class TPixelFormat { pf16bit, pf24bit };

class TCanvas;

// A bitmap with row access. pf16bit rows hold 5-6-5 pixels (QImage::Format_RGB16),
// pf24bit rows R, G, B bytes (QImage::Format_RGB888). A new bitmap is 0 x 0 and pf16bit.
class TBitmap {
 public:
  TBitmap();
  TBitmap(const TBitmap& other);
  TBitmap& operator=(const TBitmap& other);
  ~TBitmap();

  int Width() const;
  int Height() const;
  TPixelFormat PixelFormat() const;
  // Converts the pixels that are there.
  void SetPixelFormat(TPixelFormat format);
  // Keeps the pixels of the overlap; new pixels are white. Throws std::bad_alloc
  // when the pixels cannot be had.
  void SetSize(int width, int height);
  std::uint8_t* ScanLine(int y);
  const std::uint8_t* ScanLine(int y) const;
  std::ptrdiff_t BytesPerLine() const;
  TCanvas& Canvas();
  // 5-6-5 value of a pf16bit pixel; for tests and hashing.
  std::uint16_t Pixel16(int x, int y) const;

  const QImage& Image() const { return image_; }
  QImage& Image() { return image_; }

 private:
  QImage image_;
  TPixelFormat format_ = TPixelFormat::pf16bit;
  std::unique_ptr<TCanvas> canvas_;
};

// Plain rectangle copy (SRCCOPY): the w x h block of src at (sx, sy) to (x, y) of
// dst. Only the part that lies inside both bitmaps is copied; pixels of dst
// whose source would lie outside src are left as they were.
void BitBlt(TBitmap& dst, int x, int y, int w, int h, const TBitmap& src, int sx, int sy);

// The operations the window draws with. A canvas belongs to a bitmap (drawing
// goes straight into its pixels) or to a widget, where it can only draw while
// the widget paints; measuring works at any time.
class TCanvas {
 public:
  explicit TCanvas(TBitmap* bitmap);  // a bitmap's canvas
  TCanvas();                          // a widget's canvas; see Begin/End
  ~TCanvas();
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  TFont& Font() { return font_; }
  void SetFont(const TFont& font) { font_ = font; }
  TColor BrushColor() const { return brush_; }
  void SetBrushColor(TColor colour) { brush_ = colour; }  // always a solid brush

  void FillRect(const TRect& rect);
  void Draw(int x, int y, const TBitmap& bitmap);  // opaque copy, top-left at (x, y)
  void SetPixel(int x, int y, TColor colour);
  // One line of code-page-932 text, top-left at (x, y), on an opaque background
  // of the brush colour, in the canvas's font and font colour.
  void TextOut(int x, int y, const std::string& text);
  TSize TextExtent(const std::string& text) const;
  int TextWidth(const std::string& text) const { return TextExtent(text).cx; }
  int TextHeight(const std::string& text) const { return TextExtent(text).cy; }

  // A widget's paint handler lends its painter for the duration of one paint.
  void Begin(QPainter* painter);
  void End();
  bool Drawing() const { return bitmap_ != nullptr || painter_ != nullptr; }

 private:
  template <typename F> void WithPainter(F&& paint);
  const QFont& QtFont() const;  // the font as Qt has it, resolved once per change
  TBitmap* bitmap_ = nullptr;
  QPainter* painter_ = nullptr;
  TFont font_;
  TColor brush_ = clWhite;
  int Advance(const QString& text) const;  // in the resolved font
  mutable TFont resolvedFor_;
  mutable QFont resolved_;
  mutable bool hasResolved_ = false;
  mutable std::unordered_map<char16_t, qreal> advances_;  // of the resolved font
  mutable int lineHeight_ = 0;
};
