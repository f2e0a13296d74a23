// SPDX-License-Identifier: GPL-3.0-or-later
// The chart window: the main window's chart (its view's) drawn from the
// same layout as the SVG that zarntool and the site write, scaled to the
// window, with the statistics across and up to choose. A click on a point
// goes to its item's row in the main window; a tooltip names the point.
#pragma once

#include <optional>
#include <string>

#include "platform/gui/Controls.h"
#include "report/Chart.h"
#include "ui/view/MainView.h"

class TFrmZarnV2ItemMain;

class TFrmChart : public TForm {
 public:
  // Its components (ComAcross, ComUp, PbxChart) are found by name, as the
  // main window's are.
  TFrmChart(TFrmZarnV2ItemMain& Main, TMainView& View);

  // The view's chart again: another unit, category, pick or install.
  void Refresh();
  // The item whose mark is at this place of the chart's paint box (the one drawn last
  // where marks overlap); none away from every mark.
  std::optional<std::size_t> ItemAt(int X, int Y) const;
  // Where the item's mark stands in it; none when it is no point.
  std::optional<TPoint> PlaceOf(std::size_t Item) const;
  // The tooltip there (code page 932): the point's item and its two numbers; empty away from every mark.
  std::string HintAt(int X, int Y) const;

 private:
  TComboBox* ComAcross = nullptr;  // the category's numeric columns; a pick charts it across
  TComboBox* ComUp = nullptr;      // and up
  TPaintBox* PbxChart = nullptr;   // the chart

  void FillFieldLists();
  void FieldPicked();
  void Paint();
  void LayOut();
  // From the drawing's units to PbxChart's pixels: scaled alike both ways, centred.
  double Scale() const;
  TPoint ToPixels(double X, double Y) const;

  TFrmZarnV2ItemMain& main_;
  TMainView& view_;
  std::optional<TChart> chart_;
  TChartDrawing drawing_;
};
