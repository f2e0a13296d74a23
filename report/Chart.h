// SPDX-License-Identifier: GPL-3.0-or-later
// A category's chart: each item a point, one statistic against another as
// the window shows them (a Range as its whole tiles, a Cool Down in
// seconds), or a statistic against the tech level with the best value
// reached by each level as a step line. The chart is written here as SVG,
// from the same numbers as its data table, with no charting library:
// zarntool chart writes it and the site embeds the same text.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/Result.h"
#include "game/GameModel.h"
#include "report/Record.h"
#include "report/StatDescriptions.h"

struct TChartPoint {
  std::size_t Item = 0;
  double X = 0, Y = 0;
  bool Mounted = false;  // the chosen unit can mount it
  bool Picked = false;   // a pick of the build
};

struct TChart {
  int Category = 0;
  const TStatDescription* X = nullptr;
  const TStatDescription* Y = nullptr;
  std::optional<int> Unit;
  std::vector<TChartPoint> Points;  // the category's items in file order, those with both numbers
  // With the tech level across: per level that has an item, the best Y
  // reached at that level or below (by Y's sense); empty otherwise.
  std::vector<std::pair<double, double>> Steps;
};

// The category's columns a chart can draw: those shown as one number.
std::vector<const TStatDescription*> ChartFields(int Category);
// The field a person names: a window title, a JSON name or tech_level.
// One that is not among ChartFields fails with BadQuery, listing them.
TReadResult<const TStatDescription*> ChartField(int Category, std::string_view Text);
// The field a column of the window's item table charts (the icon column is
// column 0, Tech Lv column 1), or nullptr for one that shows no one number.
const TStatDescription* ChartFieldOfColumn(int Category, int Column);
// The category's main pair, x then y: Energy Use and Fire Power for
// weapons, Energy Use and Health for armor, Energy Regen and Max Energy
// for power, and for the others Energy Use against their first statistic.
std::pair<const TStatDescription*, const TStatDescription*> DefaultChartFields(int Category);

// The chart; Picks the build's items (those of other categories are no points).
TChart MakeChart(const TGameModel& Game, int Category, const TStatDescription& X, const TStatDescription& Y,
                 std::optional<int> Unit = std::nullopt, const std::vector<std::size_t>& Picks = {});
// The same chart with Unit's items marked (the points stay as they are).
TChart ChartForUnit(const TGameModel& Game, TChart Chart, int Unit);
// The number of a point as the data table and the SVG write it: a whole
// number without a fraction, else the shortest text that reads back.
std::string ChartNumber(double Value);
// The same number as a record's value: whole numbers as integers, as the
// chart's data table and JSON give them.
TRecordValue ChartNumberValue(double Value);
// The chart as one <svg> element. Each point is a link to its item's view
// (#item/I) with data-item, data-x and data-y, a tooltip that names it, and
// a label by name where it stands out (every point when few). With a unit
// the mounted points are filled and labelled, the others small open rings;
// a pick is a diamond: the marking never rests on colour alone.
// Standalone, the file names the SVG namespace; inside an HTML page (the
// site's data) the element needs none, and the site holds no URL at all.
std::string ChartSvg(const TGameModel& Game, const TChart& Chart, bool Standalone = true);
// Where each point's label stands (moved off its place beside the point so
// as not to overlap another), as ChartSvg writes it. The site's page marks a
// unit's items in a chart drawn without one, and takes the places that
// differ for that unit from its data.
struct TChartLabel {
  std::size_t Item = 0;
  double X = 0, Y = 0;  // the text element's x and y, as ChartSvg rounds them (ChartCoordinate)
  bool End = false;     // text-anchor end (a label on its point's left), else start
};
std::string ChartCoordinate(double Value);
std::vector<TChartLabel> ChartLabels(const TGameModel& Game, const TChart& Chart);

// The chart as it is drawn, in the drawing's own units (Width by Height, y
// downwards): the SVG writes it, and the window paints it scaled to its
// size, so that both show the same scales, ticks, marks and labels.
struct TChartScale {
  double Low = 0, High = 1, Step = 1;  // the values at the axis' ends, and between its ticks
  double From = 0, Length = 1;         // where the axis lies on the drawing
  bool Flipped = false;                // y grows upwards
  double At(double Value) const;
};
struct TChartTick {
  double At = 0;     // on the drawing, across its axis
  std::string Text;  // the value, as ChartNumber writes it
};
// What a point's mark says: without a unit every point is the same;
// with one its items are larger filled dots and the others small rings.
enum class TChartMarkKind { Plain, Mounted, Other };
struct TChartMark {
  std::size_t Item = 0;
  double X = 0, Y = 0;  // its centre
  double Radius = 0;
  TChartMarkKind Kind = TChartMarkKind::Plain;
  bool Pick = false;           // a diamond of PickRadius around it as well
  std::string Name;            // UTF-8, the game's name
  std::string Tooltip;         // UTF-8: "NAME: X-TITLE x, Y-TITLE y"
  bool Labelled = false;       // its label stands beside it
  TChartLabel Label;
  std::string LabelText;       // UTF-8
};
// The legend's entries along one line above the plot: a sample mark at
// SampleX and its words from TextX, both from the legend's left edge.
enum class TChartLegendKind { Mounted, Other, Pick, Best };
struct TChartLegendEntry {
  TChartLegendKind Kind;
  double SampleX = 0, TextX = 0;
  std::string Text;  // UTF-8
};
struct TChartDrawing {
  double Width = 0, Height = 0;
  double PlotLeft = 0, PlotTop = 0, PlotRight = 0, PlotBottom = 0;  // the plot's edges
  TChartScale X, Y;
  std::vector<TChartTick> XTicks, YTicks;
  std::string Title;           // UTF-8: "Fire Power against Energy Use"
  std::string XTitle, YTitle;  // UTF-8, with the unit they are shown in: "Cool Down (s)"
  double XTitleY = 0;          // the baseline of the x axis' title, centred under the plot
  double YTitleX = 0;          // the centre line of the y axis' title, turned upright beside the plot
  double TitleY = 0, LegendY = 0;  // baselines
  double LegendX = 0;                // the legend's left edge: the plot's, unless the line needs more room
  // The unit's "other items" entry, which the SVG holds whether a unit is
  // marked or not, from the legend's left edge.
  double LegendOtherX = 0, LegendOtherTextX = 0;
  std::vector<TChartLegendEntry> Legend;
  std::string UnitName;  // UTF-8; empty without a unit
  // The best value at each tech level as a step line: from the first
  // corner, across to each next corner's x and up or down to its y, and on
  // to StepsEnd at the plot's right edge. Empty without one.
  std::vector<std::pair<double, double>> Steps;
  double StepsEnd = 0;
  std::vector<TChartMark> Marks;  // in the chart's point order
};
inline constexpr double ChartPickRadius = 8;
inline constexpr double ChartLabelFontSize = 11;
// What a label says: the item's name (the SVG's, whose page has the
// numbers in its table beneath), or its name and its two numbers (a window
// with no table beside it). The labels are placed for what they say.
enum class TChartLabelText { Name, NameAndNumbers };
TChartDrawing ChartDrawing(const TGameModel& Game, const TChart& Chart, TChartLabelText Labels = TChartLabelText::Name);
// The chart's data as a table: item, name, x and y under the fields'
// titles, whether the unit mounts it, whether it is a pick.
std::vector<TRecord> ChartRows(const TGameModel& Game, const TChart& Chart);
TRecord ChartShape(const TChart& Chart);
