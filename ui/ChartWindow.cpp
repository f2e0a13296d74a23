// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ChartWindow.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>

#include "platform/win/CodePage932.h"
#include "report/ItemFields.h"
#include "ui/ErrorReport.h"
#include "ui/ZarnV2ItemMain.h"
#include "ui/widgets/FindBar.h"

namespace {

// Paints a chart of item statistics and lets the user swap either axis or click a point to reach
// its item. Refresh takes the view's chart and lays it out as a drawing in units of its own;
// painting, hit tests and tooltips all read that stored drawing through Scale and ToPixels, so a
// click lands on what is seen. A pick in either list goes to the view through FieldPicked, and the
// window then reads the chart back. Until Refresh finds a chart the box is plain background.
constexpr int ChartWindowWidth = 800, ChartWindowHeight = 560;
constexpr int ChartMargin = 8;
constexpr int FieldListTop = 6, FieldListWidth = 220, FieldListHeight = 22, FieldListRows = 16;
// 6 + 22 + 6 = 34 pixels: the same gap below the lists as above them.
constexpr int ChartTop = FieldListTop + FieldListHeight + 6;
constexpr const char* ChartCloseKey = "Escape";
// The lists have no captions beside them, so each entry carries the word that tells its axis.
constexpr const char* AcrossWord = "across: ";
constexpr const char* UpWord = "up: ";

// The SVG's colours on white, as the page shows it in light mode: the
// marks differ in size and shape as well, so that none rests on colour.
constexpr TColor ChartBackground = clWhite;
constexpr TColor ChartInk = 0x1B1B1B;            // text, axes, outlines
constexpr TColor ChartGridColour = 0xE3E3E3;     // the ink at an eighth, on white
// Read as blue A8, green 5F, red 1F: mostly blue.
constexpr TColor PlainPointColour = 0xA85F1F;    // blue, green, red
constexpr TColor MountedPointColour = 0x1E26B3;
constexpr TColor OtherRingColour = 0x989898;     // the ink at about half
constexpr TColor PickColour = 0x00A6E8;
constexpr TColor BestLineColour = 0x327D2E;
// In the drawing's units, not pixels: Paint multiplies it by the scale, so the text grows with the
// window.
constexpr double TextSize = 12;
// A click this many pixels off a mark's edge still takes it: the small rings are hard to hit.
constexpr double ClickSlack = 3;

int Round(double Value) { return static_cast<int>(std::lround(Value)); }

// A negative height asks, as in GDI, for the height of the characters without the line's extra
// leading. Zero would mean a default size, so a tiny window still gets 1: 12 at scale 0.02 is
// 0.24, which rounds to 0.
TFont ChartFont(double Size, TColor Colour) {
  TFont font = WindowFont(Colour);
  font.Height = -std::max(1, Round(Size));
  return font;
}

}  // namespace

TFrmChart::TFrmChart(TFrmZarnV2ItemMain& Main, TMainView& View) : TForm(&Main), main_(Main), view_(View) {
  SetName("FrmChart");
  SetCaption(Utf8ToCp932("Chart"));
  SetFormFont(WindowFont(clWindowText));
  SetColor(clBtnFace);
  SetOuterSize(ChartWindowWidth, ChartWindowHeight);
  SetPosition(TPosition::poOwnerFormCenter);

  ComAcross = new TComboBox(this);
  ComAcross->SetName("ComAcross");
  ComAcross->SetDropDownCount(FieldListRows);
  ComAcross->SetHint("The statistic across (x)");
  // FieldPicked throws when the view refuses a pair; ReportErrors turns that into a message and
  // the window stays open.
  ComAcross->OnClick = [this](TObject*) { ReportErrors([&] { FieldPicked(); }); };
  ComUp = new TComboBox(this);
  ComUp->SetName("ComUp");
  ComUp->SetDropDownCount(FieldListRows);
  ComUp->SetHint("The statistic up (y)");
  ComUp->OnClick = [this](TObject*) { ReportErrors([&] { FieldPicked(); }); };

  PbxChart = new TPaintBox(this);
  PbxChart->SetName("PbxChart");
  PbxChart->OnPaint = [this](TObject*) { Paint(); };
  PbxChart->OnHint = [this](int X, int Y) { return HintAt(X, Y); };
  // A click away from the marks does nothing. On a mark, its item number is what the main window
  // is asked to go to.
  PbxChart->OnClick = [this](TObject*, int X, int Y) {
    if (const std::optional<std::size_t> item = ItemAt(X, Y))
      ReportErrors([&] { main_.GoToItem(static_cast<int>(*item)); });
  };
  AddShortcut(*this, ChartCloseKey, [this] { Close(); });
  // Closed by the user, it is closed for the view too: the dump no longer lists it.
  OnClose = [this](TObject*) { view_.CloseChart(); };
  OnResize = [this](TObject*) { LayOut(); };
  // SetOuterSize ran before OnResize was set, so the first layout is called for here, once the
  // controls exist.
  LayOut();
}

// The second list starts at 8 * 2 + 220 = 236. A client area lower than 34 pixels would give the
// chart a negative height, hence the zero floor. The scale depends on the box's size, so the chart
// is repainted as well.
void TFrmChart::LayOut() {
  ComAcross->SetBounds(ChartMargin, FieldListTop, FieldListWidth, FieldListHeight);
  ComUp->SetBounds(ChartMargin * 2 + FieldListWidth, FieldListTop, FieldListWidth, FieldListHeight);
  PbxChart->SetBounds(0, ChartTop, std::max(0, ClientWidth()), std::max(0, ClientHeight() - ChartTop));
  PbxChart->Invalidate();
}

// The drawing is built before the caption, which quotes its title and unit. With no chart the
// drawing is emptied too, so that old marks can no longer be hit; the caption then stays as it
// was.
void TFrmChart::Refresh() {
  chart_ = view_.Chart();
  drawing_ = chart_ ? ChartDrawing(*view_.Game(), *chart_, TChartLabelText::NameAndNumbers) : TChartDrawing{};
  FillFieldLists();
  if (chart_) {
    std::string category = CategoryName(chart_->Category);
    // std::toupper is undefined for negative values, which a plain char can hold; hence the cast
    // first.
    if (!category.empty()) category[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(category[0])));
    SetCaption(Utf8ToCp932("Chart of " + category + ": " + drawing_.Title +
                           (drawing_.UnitName.empty() ? std::string() : ", " + drawing_.UnitName + "'s items marked")));
  }
  PbxChart->Invalidate();
}

// Both lists keep the order of ChartFields, because FieldPicked turns a list index straight back
// into a field. They are cleared before the test for a chart, so without one they stand empty.
void TFrmChart::FillFieldLists() {
  ComAcross->Clear();
  ComUp->Clear();
  if (!chart_) return;
  const std::vector<const TStatDescription*> fields = ChartFields(chart_->Category);
  for (std::size_t k = 0; k < fields.size(); ++k) {
    const std::string title(fields[k]->Title);
    ComAcross->Add(Utf8ToCp932(AcrossWord + title));
    ComUp->Add(Utf8ToCp932(UpWord + title));
    // Compared by address, not by title: the chart's X and Y have to point at the same
    // descriptions that ChartFields hands out, or nothing is selected.
    if (fields[k] == chart_->X) ComAcross->SetItemIndex(static_cast<int>(k));
    if (fields[k] == chart_->Y) ComUp->SetItemIndex(static_cast<int>(k));
  }
}

// Either list's pick ends here, and both are read, since the view takes the two statistics
// together.
void TFrmChart::FieldPicked() {
  if (!chart_) return;
  const std::vector<const TStatDescription*> fields = ChartFields(chart_->Category);
  // With nothing selected the index is -1, which becomes a huge unsigned number and fails the
  // range test below.
  const auto across = static_cast<std::size_t>(ComAcross->ItemIndex()), up = static_cast<std::size_t>(ComUp->ItemIndex());
  if (across >= fields.size() || up >= fields.size()) return;
  // OpenChart answers with a reason when it refuses and with nothing when it succeeds. The throw
  // skips Refresh, so the chart shown stays; its text is converted here because ReportErrors shows
  // it as it is.
  if (const std::optional<std::string> refusal =
          view_.OpenChart(std::string(fields[across]->Title), std::string(fields[up]->Title)))
    throw std::runtime_error(Utf8ToCp932(*refusal));
  Refresh();
}

// The smaller ratio wins, so the whole drawing fits: 400 by 200 in a box of 800 by 600 gives
// min(2, 3) = 2. An empty drawing would divide by zero and gets 1 instead.
double TFrmChart::Scale() const {
  if (drawing_.Width <= 0 || drawing_.Height <= 0) return 1;
  return std::min(PbxChart->Width() / drawing_.Width, PbxChart->Height() / drawing_.Height);
}

// The room left over is split evenly on both sides. In that same example left is 0 and top is (600
// - 400) / 2 = 100, so the point (10, 10) lands on pixel (20, 120).
TPoint TFrmChart::ToPixels(double X, double Y) const {
  const double scale = Scale();
  const double left = (PbxChart->Width() - drawing_.Width * scale) / 2;
  const double top = (PbxChart->Height() - drawing_.Height * scale) / 2;
  return {Round(left + X * scale), Round(top + Y * scale)};
}

std::optional<std::size_t> TFrmChart::ItemAt(int X, int Y) const {
  const double scale = Scale();
  std::optional<std::size_t> found;
  double nearest = 0;
  // Marks are tried in the order Paint draws them, and an equal distance replaces the earlier
  // find, so of two marks on one centre the later is taken.
  for (const TChartMark& mark : drawing_.Marks) {
    const TPoint at = ToPixels(mark.X, mark.Y);
    // The reach is in pixels: a ring of radius 3 at scale 2 takes clicks up to 3 * 2 + 3 = 9 away.
    // A pick is measured by its diamond, which covers its dot, but as a circle around it.
    const double reach = (mark.Pick ? ChartPickRadius : mark.Radius) * scale + ClickSlack;
    const double distance = std::hypot(X - at.X, Y - at.Y);
    // Of overlapping marks the one on top, drawn last, unless another's centre is nearer.
    if (distance <= reach && (!found || distance <= nearest)) {
      found = mark.Item;
      nearest = distance;
    }
  }
  return found;
}

// ItemAt at the place given here can still name another item, when a later mark has the same
// centre.
std::optional<TPoint> TFrmChart::PlaceOf(std::size_t Item) const {
  for (const TChartMark& mark : drawing_.Marks)
    if (mark.Item == Item) return ToPixels(mark.X, mark.Y);
  return std::nullopt;
}

// It asks ItemAt first, so the tooltip names the item a click would go to.
std::string TFrmChart::HintAt(int X, int Y) const {
  const std::optional<std::size_t> item = ItemAt(X, Y);
  if (!item) return {};
  for (const TChartMark& mark : drawing_.Marks)
    if (mark.Item == *item) return Utf8ToCp932(mark.Tooltip + "\nClick: its row in the main window");
  return {};
}

// Later steps cover earlier ones: background, title and legend, grid, axes, best line, then the
// marks with their labels. Text expects a clear brush, as a solid one would fill a box behind the
// letters, so each step that fills sets it clear again before writing.
void TFrmChart::Paint() {
  TCanvas& canvas = PbxChart->Canvas();
  canvas.SetBrushStyle(TBrushStyle::bsSolid);
  canvas.SetBrushColor(ChartBackground);
  canvas.FillRect({0, 0, PbxChart->Width(), PbxChart->Height()});
  if (!chart_) return;
  const TChartDrawing& d = drawing_;
  const double scale = Scale();
  const TFont text = ChartFont(TextSize * scale, ChartInk);
  const TFont labels = ChartFont(ChartLabelFontSize * scale, ChartInk);
  canvas.SetBrushStyle(TBrushStyle::bsClear);
  // Text as the SVG places it: x where it starts, ends or is centred, y its baseline.
  enum class TAnchor { Start, Middle, End };
  // For text 40 pixels wide at x 100, the left edge is 100 for Start, 80 for Middle and 60 for
  // End. The size is measured on the converted text, the one that is drawn.
  const auto write = [&](double X, double Y, const std::string& Utf8, TAnchor Anchor, const TFont& Font) {
    canvas.SetFont(Font);
    const std::string shown = Utf8ToCp932(Utf8);
    const TSize size = canvas.TextExtent(shown);
    const TPoint at = ToPixels(X, Y);
    const int left = Anchor == TAnchor::Start ? at.X : Anchor == TAnchor::Middle ? at.X - size.cx / 2 : at.X - size.cx;
    // The baseline sits about four fifths down the line.
    canvas.TextOut(left, at.Y - size.cy * 4 / 5, shown);
  };
  const auto pen = [&](TColor Colour, double Width, TPenStyle Style = TPenStyle::psSolid) {
    canvas.SetPen({Colour, std::max(1, Round(Width * scale)), Style});
  };
  const auto line = [&](double X1, double Y1, double X2, double Y2) {
    const TPoint a = ToPixels(X1, Y1), b = ToPixels(X2, Y2);
    canvas.Line(a.X, a.Y, b.X, b.Y);
  };
  // The box's right and bottom edges are exclusive, hence the + 1: radius 3 at pixel 100 spans 97
  // to 104, seven pixels centred on 100.
  const auto dot = [&](double X, double Y, double Radius) {
    const TPoint at = ToPixels(X, Y);
    const int r = std::max(1, Round(Radius * scale));
    canvas.Ellipse({at.X - r, at.Y - r, at.X + r + 1, at.Y + r + 1});
  };
  const auto diamond = [&](double X, double Y, double Radius) {
    canvas.Polygon({ToPixels(X, Y - Radius), ToPixels(X + Radius, Y), ToPixels(X, Y + Radius), ToPixels(X - Radius, Y)});
  };

  write(d.PlotLeft, d.TitleY, d.Title, TAnchor::Start, ChartFont(TextSize * scale * 1.1, ChartInk));
  // The legend: a sample of each mark, and its words.
  const double legendSampleY = d.LegendY - 4;
  // LegendY is the words' baseline, so the samples sit 4 units above it, level with the letters.
  for (const TChartLegendEntry& entry : d.Legend) {
    const double x = d.LegendX + entry.SampleX;
    switch (entry.Kind) {
      case TChartLegendKind::Mounted:
        pen(ChartInk, 1);
        canvas.SetBrushStyle(TBrushStyle::bsSolid);
        canvas.SetBrushColor(MountedPointColour);
        dot(x, legendSampleY, 5.5);
        break;
      case TChartLegendKind::Other:
        pen(OtherRingColour, 1);
        canvas.SetBrushStyle(TBrushStyle::bsClear);
        dot(x, legendSampleY, 3);
        break;
      case TChartLegendKind::Pick:
        pen(ChartInk, 1.5);
        canvas.SetBrushStyle(TBrushStyle::bsSolid);
        canvas.SetBrushColor(PickColour);
        diamond(x, legendSampleY, ChartPickRadius);
        break;
      case TChartLegendKind::Best:
        pen(BestLineColour, 2, TPenStyle::psDash);
        // Here SampleX is the line's left end, not a centre; the line stops 6 units short of the
        // words.
        line(x, legendSampleY, d.LegendX + entry.TextX - 6, legendSampleY);
        break;
    }
    canvas.SetBrushStyle(TBrushStyle::bsClear);
    write(d.LegendX + entry.TextX, d.LegendY, entry.Text, TAnchor::Start, text);
  }

  // Grid, ticks and the axes' titles.
  pen(ChartGridColour, 1);
  for (const TChartTick& tick : d.XTicks) line(tick.At, d.PlotTop, tick.At, d.PlotBottom);
  for (const TChartTick& tick : d.YTicks) line(d.PlotLeft, tick.At, d.PlotRight, tick.At);
  for (const TChartTick& tick : d.XTicks) write(tick.At, d.PlotBottom + 16, tick.Text, TAnchor::Middle, text);
  for (const TChartTick& tick : d.YTicks) write(d.PlotLeft - 6, tick.At + 4, tick.Text, TAnchor::End, text);
  // Drawn after the grid, so the axes cover grid lines that fall on them.
  pen(ChartInk, 1);
  line(d.PlotLeft, d.PlotBottom, d.PlotRight, d.PlotBottom);
  line(d.PlotLeft, d.PlotTop, d.PlotLeft, d.PlotBottom);
  write(d.PlotLeft + d.X.Length / 2, d.XTitleY, d.XTitle, TAnchor::Middle, text);
  {
    canvas.SetFont(text);
    const std::string shown = Utf8ToCp932(d.YTitle);
    const TSize size = canvas.TextExtent(shown);
    const TPoint at = ToPixels(d.YTitleX, d.PlotTop + d.Y.Length / 2);
    // The text runs upwards, so it starts half its length below the centre: 60 long around y 200,
    // it goes from 230 to 170.
    canvas.TextOutUpwards(at.X - size.cy * 4 / 5, at.Y + size.cx / 2, shown);
  }

  if (!d.Steps.empty()) {
    std::vector<TPoint> corners;
    for (std::size_t k = 0; k < d.Steps.size(); ++k) {
      // Runs level to the new x before it jumps. Steps (1, 5) and (3, 8) with the end at 6 give
      // (1, 5), (3, 5), (3, 8), (6, 8).
      if (k > 0) corners.push_back(ToPixels(d.Steps[k].first, d.Steps[k - 1].second));
      corners.push_back(ToPixels(d.Steps[k].first, d.Steps[k].second));
    }
    corners.push_back(ToPixels(d.StepsEnd, d.Steps.back().second));
    pen(BestLineColour, 2, TPenStyle::psDash);
    canvas.Polyline(corners);
  }

  // The points: what the unit does not mount recedes to small rings, its own
  // items are larger filled dots, the build's pick a diamond; named beside them.
  for (const TChartMark& mark : d.Marks) {
    switch (mark.Kind) {
      case TChartMarkKind::Plain:
        pen(clWhite, 1);
        canvas.SetBrushStyle(TBrushStyle::bsSolid);
        canvas.SetBrushColor(PlainPointColour);
        break;
      case TChartMarkKind::Mounted:
        pen(ChartInk, 1);
        canvas.SetBrushStyle(TBrushStyle::bsSolid);
        canvas.SetBrushColor(MountedPointColour);
        break;
      case TChartMarkKind::Other:
        pen(OtherRingColour, 1);
        canvas.SetBrushStyle(TBrushStyle::bsClear);
        break;
    }
    dot(mark.X, mark.Y, mark.Radius);
    // The diamond goes over the mark's own dot, so a pick is drawn twice.
    if (mark.Pick) {
      pen(ChartInk, 1.5);
      canvas.SetBrushStyle(TBrushStyle::bsSolid);
      canvas.SetBrushColor(PickColour);
      diamond(mark.X, mark.Y, ChartPickRadius);
    }
    canvas.SetBrushStyle(TBrushStyle::bsClear);
    if (mark.Labelled)
      write(mark.Label.X, mark.Label.Y, mark.LabelText, mark.Label.End ? TAnchor::End : TAnchor::Start, labels);
  }
}
