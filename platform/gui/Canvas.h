// SPDX-License-Identifier: GPL-3.0-or-later
// The canvas the window draws and measures text with.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gui/Bitmap.h"
#include "platform/gui/Colour.h"
#include "platform/gui/Font.h"
#include "platform/gui/Geometry.h"

class QPainter;
class QString;

// How lines and outlines are drawn; psClear draws none.
enum class TPenStyle { psSolid, psDash, psClear };
struct TPen {
  TColor Color = clBlack;
  int Width = 1;
  TPenStyle Style = TPenStyle::psSolid;
  bool operator==(const TPen&) const = default;
};
// bsClear: shapes are outlines only, and text has no background.
enum class TBrushStyle { bsSolid, bsClear };

// The operations the window draws with. A canvas belongs to a bitmap (drawing
// goes straight into its pixels) or to a widget, where it can only draw while
// the widget paints; measuring works at any time.
class TCanvas {
 public:
  explicit TCanvas(TBitmap* Bitmap);  // a bitmap's canvas
  TCanvas();                          // a widget's canvas; see Begin/End
  ~TCanvas();
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  TFont& Font() { return font_; }
  void SetFont(const TFont& Font) { font_ = Font; }
  TColor BrushColor() const { return brush_; }
  void SetBrushColor(TColor Colour) { brush_ = Colour; }
  TBrushStyle BrushStyle() const { return brushStyle_; }
  void SetBrushStyle(TBrushStyle Style) { brushStyle_ = Style; }
  TPen& Pen() { return pen_; }
  void SetPen(const TPen& Pen) { pen_ = Pen; }

  void FillRect(const TRect& Rect);
  void Draw(int X, int Y, const TBitmap& Bitmap);  // opaque copy, top-left at (x, y)
  void SetPixel(int X, int Y, TColor Colour);
  // One line of code-page-932 text, top-left at (x, y), on an opaque background
  // of the brush colour, in the canvas's font and font colour.
  void TextOut(int X, int Y, const std::string& Text);
  // The same, turned a quarter left (reading upwards), its top-left at (x, y)
  // where the text starts: the text runs up from there.
  void TextOutUpwards(int X, int Y, const std::string& Text);
  TSize TextExtent(const std::string& Text) const;
  // Shapes with smoothed edges (FillRect's are sharp), outlined with the pen
  // and filled with the brush unless its style is clear. The ellipse is the
  // one inside the rectangle.
  void Line(int X1, int Y1, int X2, int Y2);
  void Polyline(const std::vector<TPoint>& Points);
  void Ellipse(const TRect& Rect);
  void Polygon(const std::vector<TPoint>& Points);
  int TextWidth(const std::string& Text) const { return TextExtent(Text).cx; }
  int TextHeight(const std::string& Text) const { return TextExtent(Text).cy; }

  // A widget's paint handler lends its painter for the duration of one paint.
  void Begin(QPainter* Painter);
  void End();
  bool Drawing() const { return bitmap_ != nullptr || painter_ != nullptr; }

 private:
  template <typename F> void WithPainter(F&& Paint);
  template <typename F> void WithShapePainter(F&& Paint);
  const QFont& QtFont() const;  // the font as Qt has it, resolved once per change
  TBitmap* bitmap_ = nullptr;
  QPainter* painter_ = nullptr;
  TFont font_;
  TColor brush_ = clWhite;
  TBrushStyle brushStyle_ = TBrushStyle::bsSolid;
  TPen pen_;
  int Advance(const QString& Text) const;  // in the resolved font
  mutable TFont resolvedFor_;
  mutable QFont resolved_;
  mutable bool hasResolved_ = false;
  mutable std::unordered_map<char16_t, qreal> advances_;  // of the resolved font
  mutable int lineHeight_ = 0;
};
