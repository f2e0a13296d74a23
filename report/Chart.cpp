// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/Chart.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>

#include "catalogue/NameMatch.h"
#include "output/HtmlText.h"
#include "platform/win/CodePage932.h"
#include "report/ItemFields.h"

namespace {

// The drawing's size in user units; the page scales it to its width.
constexpr double ChartWidth = 720, ChartHeight = 440;
// These four are margins, not coordinates: the plot runs from 64 to 720 - 24 = 696 across and from
// 48 to 440 - 56 = 384 down, which makes it 632 by 336 units.
constexpr double PlotLeft = 64, PlotRight = 24, PlotTop = 48, PlotBottom = 56;
// Below this many points every point carries its name; above it only those that stand out.
constexpr std::size_t LabelAllBelow = 25;
// A target rather than a count: ScaleOf rounds the step up from a sixth of the range, then widens
// both ends to whole steps, so the number of ticks varies with the values.
constexpr int WantedTicks = 6;
// PickRadius is half a diamond's diagonal, the others are radii of circles.
constexpr double PointRadius = 4, MountedRadius = 5.5, OtherRadius = 3, PickRadius = ChartPickRadius;
constexpr std::string_view TechLevelName = "tech_level";

// The category's main statistic beside Energy Use, for the categories
// without a named pair: the first one after Tech Lv and Name.
constexpr std::size_t FirstStatistic = 2;

// Decides which statistics can be an axis. ChartFields and ChartFieldOfColumn both filter through
// it, so a kind added here becomes available in both.
bool Charted(const TStatDescription& Stat) {
  return Stat.Shown == TShownAs::Number || Stat.Shown == TShownAs::Tiles || Stat.Shown == TShownAs::Seconds ||
         Stat.Shown == TShownAs::Slot;
}

// An empty result means the item has no value on this axis, and MakeChart then leaves the item out
// of the chart.
std::optional<double> AxisValue(const TStatDescription& Stat, const TItemInfo& Item) {
  // The tech level is no body field: the record's head holds it.
  if (!Stat.Names.empty() && Stat.Names.front() == TechLevelName) return Item.TechLevel;
  return ShownQuantity(Stat, Item);
}

// One decimal place, for coordinates in the drawing. Values that a reader sees go through
// ChartNumber instead, which keeps their full precision.
std::string Fixed(double Value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", Value);
  return text;
}

// An axis from its lowest to its highest value, widened to round ticks.
using TScale = TChartScale;

// Picks a step of 1, 2, 5 or 10 times a power of ten and moves both ends outward to multiples of
// it. For 13 to 87 the rough step is 74 / 6 = 12.3, the magnitude 10 and the step 20, so the axis
// runs from 0 to 100.
TScale ScaleOf(double Low, double High) {
  // A single value, or several equal ones, gives no range, and the logarithm below needs one above
  // zero. A lone 5 becomes 4 to 6, with a step of 0.5.
  if (High <= Low) {
    Low -= 1;
    High += 1;
  }
  const double rough = (High - Low) / WantedTicks;
  // The largest power of ten not above the rough step, so the rough step is between 1 and 10 times
  // it and one of the factors below reaches it.
  const double magnitude = std::pow(10.0, std::floor(std::log10(rough)));
  double step = magnitude;
  for (const double factor : {1.0, 2.0, 5.0, 10.0})
    if (magnitude * factor >= rough) {
      step = magnitude * factor;
      break;
    }
  TScale scale;
  scale.Step = step;
  // Rounding down here and up on the next line keeps the lowest and highest values inside the
  // plot. An axis starts at zero only where the values lead there.
  scale.Low = std::floor(Low / step) * step;
  scale.High = std::ceil(High / step) * step;
  // TChartScale::At divides by High - Low, so the two must differ.
  if (scale.High == scale.Low) scale.High = scale.Low + step;
  return scale;
}

std::string Title(const TStatDescription& Stat) { return StatColumnName(Stat.Title); }

std::string Unit(const TStatDescription& Stat) {
  if (Stat.Shown == TShownAs::Tiles) return " (tiles)";
  if (Stat.Shown == TShownAs::Seconds) return " (s)";
  return "";
}

struct TChartLayout {
  TScale X, Y;
};

// The single source of both axes' scales. ChartLabels and ChartDrawing each call it, so for the
// same chart their coordinates agree. A chart without points gets axes from 0 to 1 and can still
// be drawn.
TChartLayout LayoutOf(const TChart& Chart) {
  double xLow = 0, xHigh = 1, yLow = 0, yHigh = 1;
  if (!Chart.Points.empty()) {
    const auto [xMin, xMax] = std::minmax_element(Chart.Points.begin(), Chart.Points.end(),
                                                  [](const auto& A, const auto& B) { return A.X < B.X; });
    const auto [yMin, yMax] = std::minmax_element(Chart.Points.begin(), Chart.Points.end(),
                                                  [](const auto& A, const auto& B) { return A.Y < B.Y; });
    xLow = xMin->X;
    xHigh = xMax->X;
    yLow = yMin->Y;
    yHigh = yMax->Y;
  }
  TChartLayout layout{ScaleOf(xLow, xHigh), ScaleOf(yLow, yHigh)};
  // ScaleOf sets only the value range and the step; the place on the drawing is filled in here,
  // and At needs both.
  layout.X.From = PlotLeft;
  layout.X.Length = ChartWidth - PlotLeft - PlotRight;
  layout.Y.From = PlotTop;
  layout.Y.Length = ChartHeight - PlotTop - PlotBottom;
  // SVG's y grows downward, so the vertical axis is flipped to put high values at the top.
  layout.Y.Flipped = true;
  return layout;
}

// Where a label is drawn, beside its point, and how wide it is taken to be:
// a wide (Japanese) character about a font size, any other about half of one.
constexpr double LabelDx = 7, LabelDy = -6, LabelLine = 14, LabelFont = ChartLabelFontSize, LabelDescent = 3;
// With LabelLine at 14, a label moves at most 84 units down from its fallback place.
constexpr int MostLabelShifts = 6;

// A text's width at a font size: a wide character a font size, any other
// NarrowShare of one.
double EstimatedWidth(const std::string& Utf8, double FontSize, double NarrowShare) {
  double width = 0;
  for (const char c : Utf8) {
    const unsigned byte = static_cast<unsigned char>(c);
    // Only a character's first byte adds width, so a character of several bytes is counted once.
    if ((byte & 0xC0) == 0x80) continue;  // a continuation byte
    // Lead bytes from 0xE0 up start sequences of three or four bytes, which Japanese characters
    // have in UTF-8; shorter sequences count as narrow. At font size 10 and a share of 0.6, two
    // Latin letters and one kanji come to 6 + 6 + 10 = 22.
    width += byte >= 0xE0 ? FontSize : FontSize * NarrowShare;
  }
  return width;
}

// Generous, so that labels placed apart do not touch.
double LabelWidth(const std::string& Utf8) { return EstimatedWidth(Utf8, LabelFont, 0.6); }

// The order of the tests matters: a picked item is labelled whatever else holds, and once a unit
// is set its mounted items alone decide the rest, however few points there are.
bool LabelShown(const TChart& Chart, const TChartPoint& Point) {
  if (Point.Picked) return true;
  if (Chart.Unit) return Point.Mounted;
  return Chart.Points.size() < LabelAllBelow;
}

// Where a label stands: its anchor point and whether it ends there (a
// label on the point's left) rather than starts.
struct TLabelPlace {
  double X = 0, Y = 0;
  bool End = false;
};

// LabelDy is negative, so adding it moves the label up from the point.
TLabelPlace DefaultPlace(const TChartLayout& Layout, const TChartPoint& Point) {
  return {Layout.X.At(Point.X) + LabelDx, Layout.Y.At(Point.Y) + LabelDy, false};
}

// Each label beside its point: up and right, else down and right, up and
// left, down and left of it, whichever first overlaps no label placed
// before it; when none is free, further down a line at a time (a few at most).
// A point's label: its name, and with Numbers its two values after it.
std::string LabelText(const TGameModel& Game, const TChartPoint& Point, TChartLabelText Text) {
  // Item names are held in code page 932, while the width estimate and the SVG work on UTF-8.
  std::string label = Cp932ToUtf8(Game.Items()[Point.Item].Name);
  if (Text == TChartLabelText::NameAndNumbers) label += " (" + ChartNumber(Point.X) + ", " + ChartNumber(Point.Y) + ")";
  return label;
}

// The result runs parallel to Chart.Points, whatever order the labels are placed in. Text affects
// the places too: a label with numbers is wider and so collides sooner than one with the name
// alone.
std::vector<TLabelPlace> LabelPlaces(const TGameModel& Game, const TChart& Chart, const TChartLayout& Layout,
                                     TChartLabelText Text = TChartLabelText::Name) {
  struct TBox {
    double Left, Right, Top, Bottom;
  };
  std::vector<TBox> placed;
  std::vector<TLabelPlace> places;
  // Every point starts with a default place. A label that is not shown keeps it and reserves no
  // room, so it never pushes a shown label aside.
  for (const TChartPoint& point : Chart.Points) places.push_back(DefaultPlace(Layout, point));
  // From the top of the chart down, so that of two close points the upper
  // one's label stands above and the lower one's below.
  std::vector<std::size_t> order(Chart.Points.size());
  for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
  // A larger value is higher on the flipped axis, so descending Y means top down. The stable sort
  // keeps points of equal Y in chart order, and the same chart gets the same places each time.
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t A, std::size_t B) { return Chart.Points[A].Y > Chart.Points[B].Y; });
  for (const std::size_t k : order) {
    const TChartPoint& point = Chart.Points[k];
    TLabelPlace& place = places[k];
    if (LabelShown(Chart, point)) {
      const double width = LabelWidth(LabelText(Game, point, Text));
      // Y is the text's baseline: the box reaches a font size above it and LabelDescent below. A
      // label that ends at its anchor extends to the left of it.
      auto boxOf = [&](const TLabelPlace& At) {
        const double left = At.End ? At.X - width : At.X;
        return TBox{left, left + width, At.Y - LabelFont, At.Y + LabelDescent};
      };
      auto free = [&](const TLabelPlace& At) {
        const TBox box = boxOf(At);
        return std::none_of(placed.begin(), placed.end(), [&](const TBox& Other) {
          // The comparisons are strict, so boxes that merely share an edge do not count as
          // overlapping.
          return box.Left < Other.Right && Other.Left < box.Right && box.Top < Other.Bottom && Other.Top < box.Bottom;
        });
      };
      const double x = Layout.X.At(point.X), y = Layout.Y.At(point.Y);
      // In the lower two candidates, minus LabelDy moves down, and the added font size brings the
      // top of the text, not its baseline, to 6 units below the point.
      const std::array<TLabelPlace, 4> candidates = {{{x + LabelDx, y + LabelDy, false},
                                                     {x + LabelDx, y - LabelDy + LabelFont, false},
                                                     {x - LabelDx, y + LabelDy, true},
                                                     {x - LabelDx, y - LabelDy + LabelFont, true}}};
      const auto found = std::find_if(candidates.begin(), candidates.end(), free);
      if (found != candidates.end()) {
        place = *found;
      } else {
        // All four places are taken, so the label starts from the one down and right and moves
        // down until it is free. If the shifts run out first, the last place is kept even where it
        // overlaps.
        place = candidates[1];
        for (int shift = 0; shift < MostLabelShifts && !free(place); ++shift) place.Y += LabelLine;
      }
      // Recorded even for a label that found no free place, so that later labels still avoid it.
      placed.push_back(boxOf(place));
    }
  }
  return places;
}

}  // namespace

// Gives a place for each point, including points whose label is not shown. The places are worked
// out for names without numbers.
std::vector<TChartLabel> ChartLabels(const TGameModel& Game, const TChart& Chart) {
  const std::vector<TLabelPlace> places = LabelPlaces(Game, Chart, LayoutOf(Chart));
  std::vector<TChartLabel> labels;
  for (std::size_t k = 0; k < Chart.Points.size(); ++k)
    labels.push_back({Chart.Points[k].Item, places[k].X, places[k].Y, places[k].End});
  return labels;
}

// Gives other code the same one-decimal form that the SVG's coordinates use.
std::string ChartCoordinate(double Value) { return Fixed(Value); }

// Works on its own copy of the chart and sets Mounted anew on every point, so marks from an
// earlier unit do not linger. Points, picks and the best line stay as they were. Unit must be a
// valid index into the roster, since ChartDrawing looks up its name with it.
TChart ChartForUnit(const TGameModel& Game, TChart Chart, int Unit) {
  Chart.Unit = Unit;
  for (TChartPoint& point : Chart.Points) {
    const std::vector<int>& units = Game.MountingUnits(point.Item);
    point.Mounted = std::find(units.begin(), units.end(), Unit) != units.end();
  }
  return Chart;
}

// The pointers lead into the table behind StatDescriptions rather than to copies, so they are good
// only as long as that table is.
std::vector<const TStatDescription*> ChartFields(int Category) {
  std::vector<const TStatDescription*> fields;
  for (const TStatDescription& stat : StatDescriptions(Category))
    if (Charted(stat)) fields.push_back(&stat);
  return fields;
}

// Accepts a title, compared after folding both sides, or one of the field's names, which must
// match exactly. The first match in the category's order wins, and a failure lists the titles that
// would have worked.
TReadResult<const TStatDescription*> ChartField(int Category, std::string_view Text) {
  const std::vector<const TStatDescription*> fields = ChartFields(Category);
  const std::string key = FoldForMatch(Text);
  for (const TStatDescription* stat : fields) {
    if (FoldForMatch(stat->Title) == key) return stat;
    if (std::find(stat->Names.begin(), stat->Names.end(), Text) != stat->Names.end()) return stat;
  }
  std::string list;
  for (const TStatDescription* stat : fields) list += (list.empty() ? "" : ", ") + std::string(stat->Title);
  return ReadFailed(TErrorKind::BadQuery, "no field \"" + std::string(Text) + "\" to chart in " + CategoryName(Category) +
                                              " (one of: " + list + ")");
}

const TStatDescription* ChartFieldOfColumn(int Category, int Column) {
  // The descriptions start at Tech Lv, the icon column having none.
  const std::span<const TStatDescription> all = StatDescriptions(Category);
  // The test for columns below 1 comes first, so a negative number is never cast to an unsigned
  // one. Column 1 is the first description, and a category with 8 descriptions accepts columns 1
  // to 8.
  if (Column < 1 || static_cast<std::size_t>(Column) > all.size()) return nullptr;
  const TStatDescription& stat = all[static_cast<std::size_t>(Column - 1)];
  return Charted(stat) ? &stat : nullptr;
}

// The vertical field is null when a category without a named pair has fewer than three statistics.
// MakeChart takes references, so a caller has to check the pointers before passing them on.
std::pair<const TStatDescription*, const TStatDescription*> DefaultChartFields(int Category) {
  auto named = [&](std::string_view Title) { return StatTitled(Category, Title); };
  if (Category == CategoryWeapon) return {named("Energy Use"), named("Fire Power")};
  if (Category == CategoryArmor) return {named("Energy Use"), named("Health")};
  if (Category == CategoryPower) return {named("Energy Regen"), named("Max Energy")};
  const std::span<const TStatDescription> all = StatDescriptions(Category);
  return {named("Energy Use"), all.size() > FirstStatistic ? &all[FirstStatistic] : nullptr};
}

std::string ChartNumber(double Value) {
  // Below 1e15 a whole double is exact and fits a long long, so it is written without a point or
  // an exponent.
  if (std::floor(Value) == Value && std::fabs(Value) < 1e15) return std::to_string(static_cast<long long>(Value));
  char text[32];
  // Finds the fewest digits that read back as the same double. 12.25 gives 1e+01, 12 and 12.2
  // before four digits give 12.25; 17 digits are enough for any double.
  for (int precision = 1; precision <= 17; ++precision) {
    std::snprintf(text, sizeof text, "%.*g", precision, Value);
    if (std::strtod(text, nullptr) == Value) break;
  }
  return text;
}

// The chart keeps pointers to X and Y, so both descriptions must outlive it. Its points follow the
// order of the game's items, and each keeps its item's index as the link back to the name and the
// units.
TChart MakeChart(const TGameModel& Game, int Category, const TStatDescription& X, const TStatDescription& Y,
                 std::optional<int> Unit, const std::vector<std::size_t>& Picks) {
  TChart chart;
  chart.Category = Category;
  chart.X = &X;
  chart.Y = &Y;
  chart.Unit = Unit;
  const TArrayItemInfo& items = Game.Items();
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (ItemCategory(items[i]) != Category) continue;
    const std::optional<double> x = AxisValue(X, items[i]), y = AxisValue(Y, items[i]);
    // A missing value is not taken as zero: an item needs both values to be a point.
    if (!x || !y) continue;
    TChartPoint point{i, *x, *y};
    point.Picked = std::find(Picks.begin(), Picks.end(), i) != Picks.end();
    chart.Points.push_back(point);
  }
  // Has to follow the loop above, because ChartForUnit marks points that already exist.
  if (Unit) chart = ChartForUnit(Game, std::move(chart), *Unit);
  const std::optional<std::string_view> sense = SenseWord(Y);
  // The best line is made only when X is the tech level and Y has a better direction. Otherwise
  // Steps stays empty, and the drawing leaves out both the line and its legend entry.
  if (!X.Names.empty() && X.Names.front() == TechLevelName && sense) {
    const bool higher = *sense == "higher";
    // A map keeps the levels in ascending order, which the running best below depends on.
    std::map<double, double> bestAt;
    for (const TChartPoint& point : chart.Points) {
      // emplace leaves an existing entry alone, so a level's first point sets the value and later
      // points of that level can only improve it.
      auto [at, fresh] = bestAt.emplace(point.X, point.Y);
      if (!fresh) at->second = higher ? std::max(at->second, point.Y) : std::min(at->second, point.Y);
    }
    std::optional<double> best;
    for (const auto& [level, value] : bestAt) {
      // The best so far carries over to higher levels. Where higher is better, bests of 10, 8 and
      // 15 at levels 1, 2 and 3 give steps of 10, 10 and 15.
      best = !best ? value : (higher ? std::max(*best, value) : std::min(*best, value));
      chart.Steps.emplace_back(level, *best);
    }
  }
  return chart;
}

// Maps a value linearly onto the drawing; Low and High must differ. With 0 to 100 on the vertical
// axis (From 48, Length 336, flipped), 0 lands at 384, 25 at 300 and 100 at 48.
double TChartScale::At(double Value) const {
  const double t = (Value - Low) / (High - Low);
  return Flipped ? From + Length - t * Length : From + t * Length;
}

namespace {

// The legend's line: each entry's sample, then its words, then a gap before
// the next, from the plot's left edge; a line too long for the chart starts
// further left, never nearer its edge than LegendLeftmost.
constexpr double TitleBaseline = 20, LegendBaseline = 36;
// The font size has to agree with the 12px in ChartSvg's style, since the entries' positions come
// from widths estimated at this size.
constexpr double LegendFontSize = 12, LegendGap = 14, LegendLeftmost = 8;
constexpr double LegendMountedTextDx = 9, LegendOtherTextDx = 8, LegendPickTextDx = 12;
// The words start 30 units after the line sample does, and the sample is 24 long, which leaves a
// gap of 6.
constexpr double LegendBestTextDx = 30, LegendBestLength = 24;

// Nearer the sans-serif's real widths than a label's: the legend's line is
// long, and its entries only follow one another.
double LegendTextWidth(const std::string& Utf8) { return EstimatedWidth(Utf8, LegendFontSize, 0.55); }

// A chart without a unit is the one the site marks each unit in: its unit
// entry is as wide as the longest "mounted by" of the roster, so that the
// entries after it stand clear of every unit's name.
std::string LongestMountedBy(const TGameModel& Game) {
  std::string longest;
  for (const TUnitInfo& unit : Game.Units()) {
    std::string text = "mounted by " + Cp932ToUtf8(unit.Name);
    // Compares estimated widths, not byte counts, because a kanji takes three bytes in UTF-8 but
    // only about two letters' room.
    if (LegendTextWidth(text) > LegendTextWidth(longest)) longest = std::move(text);
  }
  return longest;
}
// The axes' numbers and titles, from the plot's edges and the drawing's.
constexpr double XTickTextBelow = 16, YTickTextLeft = 6, XTitleAboveBottom = 14, YTitleFromLeft = 16;

// The ticks of an axis, a step apart from its low end to its high end.
std::vector<TChartTick> TicksOf(const TScale& Scale) {
  std::vector<TChartTick> ticks;
  // Adding the step repeatedly gathers rounding error, so the half step of slack keeps the last
  // tick from being lost. Rounding the text to six decimals turns a sum like 0.30000000000000004
  // into 0.3.
  for (double v = Scale.Low; v <= Scale.High + Scale.Step / 2; v += Scale.Step)
    ticks.push_back({Scale.At(v), ChartNumber(std::round(v * 1e6) / 1e6)});
  return ticks;
}

}  // namespace

TChartDrawing ChartDrawing(const TGameModel& Game, const TChart& Chart, TChartLabelText Labels) {
  const TChartLayout layout = LayoutOf(Chart);
  const std::vector<TLabelPlace> places = LabelPlaces(Game, Chart, layout, Labels);
  TChartDrawing drawing;
  drawing.Width = ChartWidth;
  drawing.Height = ChartHeight;
  drawing.PlotLeft = PlotLeft;
  drawing.PlotTop = PlotTop;
  // The constants are margins, while the drawing's fields of the same names are coordinates.
  drawing.PlotRight = ChartWidth - PlotRight;
  drawing.PlotBottom = ChartHeight - PlotBottom;
  drawing.X = layout.X;
  drawing.Y = layout.Y;
  drawing.XTicks = TicksOf(layout.X);
  drawing.YTicks = TicksOf(layout.Y);
  const std::string xTitle = Title(*Chart.X), yTitle = Title(*Chart.Y);
  drawing.Title = yTitle + " against " + xTitle;
  drawing.XTitle = xTitle + Unit(*Chart.X);
  drawing.YTitle = yTitle + Unit(*Chart.Y);
  drawing.XTitleY = ChartHeight - XTitleAboveBottom;
  drawing.YTitleX = YTitleFromLeft;
  drawing.TitleY = TitleBaseline;
  drawing.LegendY = LegendBaseline;
  // The unit's two entries hold their places in every chart (the page shows
  // them when it marks a unit), so the others follow them either way.
  const std::string otherItems = "other items";
  const std::string mountedBy =
      Chart.Unit ? "mounted by " + Cp932ToUtf8(Game.Units()[static_cast<std::size_t>(*Chart.Unit)].Name) : LongestMountedBy(Game);
  // Legend positions count from LegendX, with the first sample at 0. For a name of two kanji,
  // "mounted by" with its space and name is 72.6 + 24 = 96.6 wide, so the next sample stands at 9
  // + 96.6 + 14 = 119.6.
  drawing.LegendOtherX = LegendMountedTextDx + LegendTextWidth(mountedBy) + LegendGap;
  drawing.LegendOtherTextX = drawing.LegendOtherX + LegendOtherTextDx;
  double next = drawing.LegendOtherTextX + LegendTextWidth(otherItems) + LegendGap;
  // Without a unit these entries are not listed, but next has already moved past their room.
  if (Chart.Unit) {
    drawing.UnitName = Cp932ToUtf8(Game.Units()[static_cast<std::size_t>(*Chart.Unit)].Name);
    drawing.Legend.push_back({TChartLegendKind::Mounted, 0, LegendMountedTextDx, mountedBy});
    drawing.Legend.push_back({TChartLegendKind::Other, drawing.LegendOtherX, drawing.LegendOtherTextX, otherItems});
  }
  if (std::any_of(Chart.Points.begin(), Chart.Points.end(), [](const TChartPoint& P) { return P.Picked; })) {
    const std::string text = "the build's pick";
    // A diamond is placed by its centre, so half its width is added to bring its left corner to
    // next.
    const double sample = next + PickRadius;
    drawing.Legend.push_back({TChartLegendKind::Pick, sample, sample + LegendPickTextDx, text});
    next = sample + LegendPickTextDx + LegendTextWidth(text) + LegendGap;
  }
  if (!Chart.Steps.empty()) {
    const std::string text = "best at each tech level";
    drawing.Legend.push_back({TChartLegendKind::Best, next, next + LegendBestTextDx, text});
    next += LegendBestTextDx + LegendTextWidth(text) + LegendGap;
  }
  const double lineWidth = next - LegendGap, room = ChartWidth - PlotLeft - LegendLeftmost;
  // The room is 720 - 64 - 8 = 648. A line up to that wide starts at 64, one of 680 starts 32
  // further left at 32, and one of 720 would start at -8 and is held at 8.
  drawing.LegendX = std::max(LegendLeftmost, PlotLeft - std::max(0.0, lineWidth - room));
  for (const auto& [level, best] : Chart.Steps) drawing.Steps.emplace_back(layout.X.At(level), layout.Y.At(best));
  // The best value still holds beyond the last level that has an item, so the line runs on to the
  // plot's right edge.
  drawing.StepsEnd = layout.X.At(layout.X.High);
  for (std::size_t k = 0; k < Chart.Points.size(); ++k) {
    const TChartPoint& point = Chart.Points[k];
    TChartMark mark;
    mark.Item = point.Item;
    mark.X = layout.X.At(point.X);
    mark.Y = layout.Y.At(point.Y);
    mark.Kind = !Chart.Unit ? TChartMarkKind::Plain : (point.Mounted ? TChartMarkKind::Mounted : TChartMarkKind::Other);
    mark.Radius = !Chart.Unit ? PointRadius : (point.Mounted ? MountedRadius : OtherRadius);
    mark.Pick = point.Picked;
    mark.Name = Cp932ToUtf8(Game.Items()[point.Item].Name);
    mark.Tooltip = mark.Name + ": " + xTitle + " " + ChartNumber(point.X) + ", " + yTitle + " " + ChartNumber(point.Y);
    mark.Labelled = LabelShown(Chart, point);
    // Set for every mark, shown or not; Labelled tells whether to show it.
    mark.LabelText = LabelText(Game, point, Labels);
    mark.Label = {point.Item, places[k].X, places[k].Y, places[k].End};
    drawing.Marks.push_back(std::move(mark));
  }
  return drawing;
}

// Standalone adds only the SVG namespace, which a file of its own needs and an svg element inside
// an HTML page does not. Names and titles in text content go through HtmlEscaped.
std::string ChartSvg(const TGameModel& Game, const TChart& Chart, bool Standalone) {
  const TChartDrawing drawing = ChartDrawing(Game, Chart);
  const std::string xTitle = Title(*Chart.X), yTitle = Title(*Chart.Y);
  std::string svg;
  svg += std::string("<svg") + (Standalone ? " xmlns=\"http://www.w3.org/2000/svg\"" : "") + " class=\"zchart" + std::string(Chart.Unit ? " with-unit" : "") +
         (Chart.Points.size() < LabelAllBelow ? " all-labels" : "") +
         "\" viewBox=\"0 0 " + ChartNumber(drawing.Width) + " " + ChartNumber(drawing.Height) +
         "\" data-r-on=\"" + ChartNumber(MountedRadius) + "\" data-r-off=\"" + ChartNumber(OtherRadius) +
         "\" role=\"img\" aria-labelledby=\"chart-title\" data-category=\"" + CategoryName(Chart.Category) +
         "\" data-x=\"" + xTitle + "\" data-y=\"" + yTitle + "\"" +
         (Chart.Unit ? " data-unit=\"" + std::to_string(*Chart.Unit) + "\"" : std::string()) + ">\n";
  // Every label and the unit's legend are written into each chart, and these rules choose what
  // shows by class: with-unit and all-labels on the svg, on, off and pick on the points. Changing
  // a class name here means changing it where the elements are written.
  svg +=
      "<style>.zchart{font:12px system-ui,sans-serif;color:#1b1b1b}.zchart .axis,.zchart .tick{stroke:currentColor}"
      ".zchart .grid{stroke:currentColor;stroke-opacity:.12}.zchart text{fill:currentColor}"
      ".zchart .pt circle,.zchart .pt path{fill:#1f5fa8;stroke:#fff;stroke-width:1}"
      ".zchart.with-unit .pt.off circle{fill:none;stroke:currentColor;stroke-opacity:.45}"
      ".zchart.with-unit .pt.on circle{fill:#b3261e;stroke:currentColor}"
      ".zchart .pt.pick path{fill:#e8a600;stroke:currentColor;stroke-width:1.5}"
      ".zchart .label{font-size:11px;display:none}.zchart.all-labels .label,.zchart .pt.on .label,.zchart .pt.pick .label{display:inline}"
      ".zchart.with-unit .pt.off .label{display:none}"
      ".zchart .best{fill:none;stroke:#2e7d32;stroke-width:2;stroke-dasharray:6 3}"
      ".zchart .legend-unit{display:none}.zchart.with-unit .legend-unit{display:inline}"
      ".zchart .pt:focus circle,.zchart .pt:hover circle{stroke:currentColor;stroke-width:2}"
      "@media (prefers-color-scheme:dark){.zchart{color:#e6e6e6}.zchart .pt circle{fill:#7fb2ff;stroke:#111}"
      ".zchart.with-unit .pt.on circle{fill:#ff8a80}}"
      "@media print{.zchart{color:#000}.zchart .pt circle{fill:#000;stroke:#fff}.zchart.with-unit .pt.on circle{fill:#000}"
      ".zchart.with-unit .pt.off circle{fill:none;stroke:#000}.zchart .pt.pick path{fill:#fff;stroke:#000}}</style>\n";
  svg += "<title id=\"chart-title\">" + HtmlEscaped(drawing.Title + ", " + CategoryName(Chart.Category)) +
         (Chart.Unit ? HtmlEscaped(", " + drawing.UnitName + "'s items marked") : std::string()) + "</title>\n";
  svg += "<text x=\"" + Fixed(drawing.PlotLeft) + "\" y=\"" + ChartNumber(drawing.TitleY) + "\" font-weight=\"bold\">" +
         HtmlEscaped(drawing.Title) + "</text>\n";
  // The legend: what the marks mean, in words beside a sample of each. The
  // unit's entries stand in every chart, shown by the page when it marks a unit.
  svg += "<g class=\"legend\" transform=\"translate(" + Fixed(drawing.LegendX) + "," + ChartNumber(drawing.LegendY) + ")\">";
  // Written from the drawing's own fields, not from Legend, because it must be present without a
  // unit too. UnitName is then empty and the style hides the group.
  svg += "<g class=\"legend-unit\"><circle cx=\"0\" cy=\"-4\" r=\"" +
         ChartNumber(MountedRadius) + "\" fill=\"currentColor\"/><text x=\"" + ChartNumber(LegendMountedTextDx) +
         "\" y=\"0\">mounted by <tspan class=\"unit-name\" lang=\"ja\">" + HtmlEscaped(drawing.UnitName) +
         "</tspan></text><circle cx=\"" + Fixed(drawing.LegendOtherX) + "\" cy=\"-4\" r=\"" + ChartNumber(OtherRadius) +
         "\" fill=\"none\" stroke=\"currentColor\"/><text x=\"" + Fixed(drawing.LegendOtherTextX) +
         "\" y=\"0\">other items</text></g>";
  // Mounted and Other entries fall through both tests, their samples having been written above.
  for (const TChartLegendEntry& entry : drawing.Legend) {
    if (entry.Kind == TChartLegendKind::Pick)
      svg += "<path d=\"M" + Fixed(entry.SampleX) + " -12 L" + Fixed(entry.SampleX + PickRadius) + " -4 L" +
             Fixed(entry.SampleX) + " 4 L" + Fixed(entry.SampleX - PickRadius) +
             " -4 Z\" fill=\"none\" stroke=\"currentColor\"/><text x=\"" + Fixed(entry.TextX) + "\" y=\"0\">" +
             HtmlEscaped(entry.Text) + "</text>";
    if (entry.Kind == TChartLegendKind::Best)
      svg += "<line x1=\"" + Fixed(entry.SampleX) + "\" y1=\"-4\" x2=\"" + Fixed(entry.SampleX + LegendBestLength) +
             "\" y2=\"-4\" class=\"best\"/><text x=\"" + Fixed(entry.TextX) + "\" y=\"0\">" + HtmlEscaped(entry.Text) +
             "</text>";
  }
  svg += "</g>\n";

  // Grid, ticks and the axes' titles.
  svg += "<g class=\"axes\">";
  for (const TChartTick& tick : drawing.XTicks) {
    // The grid line and its number share one rounded coordinate, so they stay aligned.
    const std::string x = Fixed(tick.At);
    svg += "<line class=\"grid\" x1=\"" + x + "\" y1=\"" + Fixed(drawing.PlotTop) + "\" x2=\"" + x + "\" y2=\"" +
           Fixed(drawing.PlotBottom) + "\"/><text x=\"" + x + "\" y=\"" + Fixed(drawing.PlotBottom + XTickTextBelow) +
           "\" text-anchor=\"middle\">" + tick.Text + "</text>";
  }
  for (const TChartTick& tick : drawing.YTicks) {
    const std::string y = Fixed(tick.At);
    svg += "<line class=\"grid\" x1=\"" + Fixed(drawing.PlotLeft) + "\" y1=\"" + y + "\" x2=\"" + Fixed(drawing.PlotRight) +
           "\" y2=\"" + y + "\"/><text x=\"" + Fixed(drawing.PlotLeft - YTickTextLeft) + "\" y=\"" + y +
           "\" dy=\"4\" text-anchor=\"end\">" + tick.Text + "</text>";
  }
  svg += "<line class=\"axis\" x1=\"" + Fixed(drawing.PlotLeft) + "\" y1=\"" + Fixed(drawing.PlotBottom) + "\" x2=\"" +
         Fixed(drawing.PlotRight) + "\" y2=\"" + Fixed(drawing.PlotBottom) + "\"/>";
  svg += "<line class=\"axis\" x1=\"" + Fixed(drawing.PlotLeft) + "\" y1=\"" + Fixed(drawing.PlotTop) + "\" x2=\"" +
         Fixed(drawing.PlotLeft) + "\" y2=\"" + Fixed(drawing.PlotBottom) + "\"/>";
  svg += "<text x=\"" + Fixed(drawing.PlotLeft + drawing.X.Length / 2) + "\" y=\"" + Fixed(drawing.XTitleY) +
         "\" text-anchor=\"middle\">" + HtmlEscaped(drawing.XTitle) + "</text>";
  // The translation is applied outside the rotation, so the text turns about the middle of the
  // plot's height and reads upward.
  svg += "<text transform=\"translate(" + ChartNumber(drawing.YTitleX) + "," + Fixed(drawing.PlotTop + drawing.Y.Length / 2) +
         ") rotate(-90)\" text-anchor=\"middle\">" + HtmlEscaped(drawing.YTitle) + "</text>";
  svg += "</g>\n";

  if (!drawing.Steps.empty()) {
    std::string d;
    for (std::size_t k = 0; k < drawing.Steps.size(); ++k) {
      const auto& [x, y] = drawing.Steps[k];
      if (k == 0) d += "M" + Fixed(x) + " " + Fixed(y);
      else d += " H" + Fixed(x) + " V" + Fixed(y);
    }
    d += " H" + Fixed(drawing.StepsEnd);
    svg += "<path class=\"best\" d=\"" + d + "\"/>\n";
  }

  svg += "<g class=\"points\">\n";
  for (std::size_t k = 0; k < Chart.Points.size(); ++k) {
    const TChartPoint& point = Chart.Points[k];
    const TChartMark& mark = drawing.Marks[k];
    const std::string name = HtmlEscaped(mark.Name);
    const std::string cx = Fixed(mark.X), cy = Fixed(mark.Y);
    std::string kind = Chart.Unit ? (point.Mounted ? " on" : " off") : "";
    if (point.Picked) kind += " pick";
    // data-x and data-y hold the item's values, not its place in the drawing.
    svg += "<a class=\"pt" + kind + "\" href=\"#item/" + std::to_string(point.Item) + "\" data-item=\"" +
           std::to_string(point.Item) + "\" data-x=\"" + ChartNumber(point.X) + "\" data-y=\"" + ChartNumber(point.Y) +
           "\"><title>" + HtmlEscaped(mark.Tooltip) + "</title>";
    svg += "<circle cx=\"" + cx + "\" cy=\"" + cy + "\" r=\"" + ChartNumber(mark.Radius) + "\"/>";
    // The diamond comes after the circle, so it is painted over it.
    if (mark.Pick)
      svg += "<path d=\"M" + cx + " " + Fixed(mark.Y - PickRadius) + " L" + Fixed(mark.X + PickRadius) + " " + cy + " L" +
             cx + " " + Fixed(mark.Y + PickRadius) + " L" + Fixed(mark.X - PickRadius) + " " + cy + " Z\"/>";
    svg += "<text class=\"label\" lang=\"ja\" x=\"" + Fixed(mark.Label.X) + "\" y=\"" + Fixed(mark.Label.Y) +
           "\" text-anchor=\"" + (mark.Label.End ? "end" : "start") + "\">" + name + "</text></a>\n";
  }
  svg += "</g>\n</svg>\n";
  return svg;
}

namespace {

// Builds both the rows and the shape, so their columns cannot drift apart. Without a Point the
// keys and titles stay and the values are empty texts; Chart is needed either way, for the axes'
// titles and the unit.
TRecord ChartRow(const TGameModel* Game, const TChart& Chart, const TChartPoint* Point) {
  const TItemInfo* item = Point != nullptr && Game != nullptr ? &Game->Items()[Point->Item] : nullptr;
  auto yesNo = [&](bool Value) { return Point != nullptr ? std::string(Value ? "yes" : "no") : std::string(); };
  TRecord row = {
      {"item", Point != nullptr ? TRecordValue(static_cast<std::int64_t>(Point->Item)) : TRecordValue(std::string()),
       TShownIn::Everywhere, "#"},
      {"name", item != nullptr ? Cp932ToUtf8(item->Name) : std::string(), TShownIn::Everywhere, "Name"},
      {"x", Point != nullptr ? ChartNumberValue(Point->X) : TRecordValue(std::string()), TShownIn::Everywhere, Title(*Chart.X)},
      {"y", Point != nullptr ? ChartNumberValue(Point->Y) : TRecordValue(std::string()), TShownIn::Everywhere, Title(*Chart.Y)}};
  // The column depends on the chart, not the point, so every row and the shape of one chart agree
  // on having it.
  if (Chart.Unit) row.push_back({"mounted", yesNo(Point != nullptr && Point->Mounted), TShownIn::Everywhere, "Mounted"});
  row.push_back({"picked", yesNo(Point != nullptr && Point->Picked), TShownIn::Everywhere, "In Build"});
  return row;
}

}  // namespace

// A whole number as one, a fraction as a double: the table and JSON write
// them as the SVG's data-x and data-y do.
TRecordValue ChartNumberValue(double Value) {
  // The same test as in ChartNumber; the two must change together, or the table and the SVG would
  // write one value differently. 3.0 becomes the integer 3, and 2.5 stays a double.
  if (std::floor(Value) == Value && std::fabs(Value) < 1e15) return static_cast<std::int64_t>(Value);
  return Value;
}

std::vector<TRecord> ChartRows(const TGameModel& Game, const TChart& Chart) {
  std::vector<TRecord> rows;
  for (const TChartPoint& point : Chart.Points) rows.push_back(ChartRow(&Game, Chart, &point));
  return rows;
}

// Takes no game, since it names no item, and works for a chart without points.
TRecord ChartShape(const TChart& Chart) {
  return ChartRow(nullptr, Chart, nullptr);
}
