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
// The chart's data as a table: item, name, x and y under the fields'
// titles, whether the unit mounts it, whether it is a pick.
std::vector<TRecord> ChartRows(const TGameModel& Game, const TChart& Chart);
TRecord ChartShape(const TChart& Chart);
