// SPDX-License-Identifier: GPL-3.0-or-later
// The chart window on the demo install: OpenChart (Ctrl+G) opens the main pair of the
// category on screen, a column title's menu charts that column, a click on
// a point goes to the item's row (another unit's when the one on screen
// cannot mount it), the tooltip names the point, and closing the window
// closes the chart.
#include <QApplication>
#include <QMouseEvent>

#include <algorithm>

#include "WindowHarness.h"
#include "platform/win/CodePage932.h"
#include "report/StatDescriptions.h"
#include "support/DemoFixture.h"
#include "ui/ChartWindow.h"

namespace chart_window_ui {

class ChartWindowTest : public WindowTest {};

void Click(TPaintBox& Box, TPoint At) { PressAt(Box, QPointF(At.X, At.Y)); }

int CurrentItem(const TFrmZarnV2ItemMain& W) {
  const TStringGrid& grid = Grid(W);
  return W.View().ItemOfTableRow(grid.Row() - grid.FixedRows());
}

TFrmChart& ChartWindowOf(const TFrmZarnV2ItemMain& W) {
  TFrmChart* chart = W.FindComponent<TFrmChart>("FrmChart");
  EXPECT_NE(chart, nullptr);
  return *chart;
}

TPaintBox& ChartBox(const TFrmChart& Chart) {
  TPaintBox* box = Chart.FindComponent<TPaintBox>("PbxChart");
  EXPECT_NE(box, nullptr);
  return *box;
}

TEST_F(ChartWindowTest, AClickOnAPointGoesToItsRow) {
  TFrmZarnV2ItemMain& w = StartDemoOnWeapons();
  ASSERT_TRUE(w.Ready());
  w.OpenChart();
  ASSERT_TRUE(w.ChartOpen());
  TFrmChart& chart = ChartWindowOf(w);
  const std::optional<TChart> shown = w.View().Chart();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->X->Title, "Energy Use");
  EXPECT_EQ(shown->Y->Title, "Fire Power");

  // The unit's last row and another unit's item: each click lands on the item's row.
  const int unit = w.View().ItemTable().Unit;
  const int ownItem = w.View().ItemTable().Rows.back().Item;
  int otherItem = -1;
  for (const TChartPoint& point : shown->Points)
    if (!point.Mounted && chart.ItemAt(chart.PlaceOf(point.Item)->X, chart.PlaceOf(point.Item)->Y) == point.Item) {
      otherItem = static_cast<int>(point.Item);
      break;
    }
  ASSERT_GE(otherItem, 0) << "a point of another unit's item that no other mark covers";
  ASSERT_NE(CurrentItem(w), ownItem);

  const std::optional<TPoint> own = chart.PlaceOf(static_cast<std::size_t>(ownItem));
  ASSERT_TRUE(own);
  EXPECT_EQ(chart.ItemAt(own->X, own->Y), static_cast<std::size_t>(ownItem));
  // Its tooltip names it, with its numbers as the chart's data gives them.
  const std::string hint = Cp932ToUtf8(chart.HintAt(own->X, own->Y));
  const TChartPoint& ownPoint = *std::find_if(shown->Points.begin(), shown->Points.end(),
                                             [&](const TChartPoint& P) { return P.Item == static_cast<std::size_t>(ownItem); });
  EXPECT_EQ(hint.rfind(Cp932ToUtf8(w.View().Game()->Items()[static_cast<std::size_t>(ownItem)].Name) + ": Energy Use " +
                           ChartNumber(ownPoint.X) + ", Fire Power " + ChartNumber(ownPoint.Y),
                       0),
            0u)
      << hint;
  EXPECT_TRUE(chart.HintAt(1, 1).empty());
  Click(ChartBox(chart), *own);
  EXPECT_EQ(CurrentItem(w), ownItem);
  EXPECT_EQ(w.View().ItemTable().Unit, unit);

  Click(ChartBox(chart), *chart.PlaceOf(static_cast<std::size_t>(otherItem)));
  EXPECT_EQ(CurrentItem(w), otherItem);
  EXPECT_NE(w.View().ItemTable().Unit, unit) << "shown in a unit that mounts it";
  EXPECT_TRUE(Button(w, "SpdBtnWeapon").Down());
  // The chart followed to that unit: the item is one of its own now.
  EXPECT_EQ(w.View().Chart()->Unit, w.View().ItemTable().Unit);

  // Far from every mark a click does nothing.
  EXPECT_EQ(chart.ItemAt(1, 1), std::nullopt);
  EXPECT_TRUE(Messages.empty());
}

TEST_F(ChartWindowTest, ATitlesMenuChartsItsColumnAndClosingTheWindowClosesTheChart) {
  TFrmZarnV2ItemMain& w = StartDemoOnWeapons();
  ASSERT_TRUE(w.Ready());
  int rangeColumn = -1;
  for (std::size_t c = 0; c < w.View().ItemTable().Titles.size(); ++c)
    if (Cp932ToUtf8(w.View().ItemTable().Titles[c]) == "Range") rangeColumn = static_cast<int>(c);
  ASSERT_GE(rangeColumn, 0);
  ASSERT_TRUE(RightClickTitle(Grid(w), rangeColumn, QStringLiteral("Chart")));
  ASSERT_TRUE(w.ChartOpen());
  EXPECT_EQ(w.View().Chart()->X->Title, "Energy Use");
  EXPECT_EQ(w.View().Chart()->Y->Title, "Range");
  // The name's title has neither a filter nor a chart: no menu.
  EXPECT_FALSE(RightClickTitle(Grid(w), ItemNameColumn, QStringLiteral("Chart")));

  ChartWindowOf(w).Close();
  TestApplication().ProcessMessages();
  EXPECT_FALSE(w.ChartOpen());
  EXPECT_FALSE(w.View().Chart());
}

}  // namespace chart_window_ui
