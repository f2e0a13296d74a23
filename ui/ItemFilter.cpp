// SPDX-License-Identifier: GPL-3.0-or-later
// Filtering the item table by a column's numbers: the catalogue's rule on
// the shown rows, the bounds asked for by a right click on a column title,
// and the mark that says a filter is on.
#include <cctype>
#include <charconv>
#include <string>

#include "platform/gui/Application.h"
#include "platform/gui/RangeDialog.h"
#include "platform/win/CodePage932.h"
#include "ui/ItemFilterRule.h"
#include "ui/ZarnV2ItemMain.h"

namespace {

// The funnel: pixel rows narrowing from FunnelWidth to a stem, at the title's top left.
constexpr int FunnelWidth = 11;
constexpr int FunnelStemRows = 4;
constexpr int FunnelInset = 3;
constexpr int FunnelStemWidth = 3;

// A bound as it reads back: "3", "0.25", empty for none.
std::string BoundText(const std::optional<double>& bound) {
  if (!bound) return {};
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, *bound);
  return std::string(text, result.ptr);
}

}  // namespace

std::string ItemFilterText(const TItemFilter& Filter) {
  if (Filter.Min && Filter.Max) return BoundText(Filter.Min) + " to " + BoundText(Filter.Max);
  if (Filter.Min) return "at least " + BoundText(Filter.Min);
  if (Filter.Max) return "at most " + BoundText(Filter.Max);
  return "any number";
}

std::string TFrmZarnV2ItemMain::FilterColumnTitle(int Column) const {
  const std::string title = Column >= 0 && Column < static_cast<int>(ItemTable.Titles.size())
                                ? Cp932ToUtf8(ItemTable.Titles[static_cast<std::size_t>(Column)])
                                : std::string();
  // The icon column has no title; what it filters by is the icon's number.
  return title.empty() ? "Icon number" : title;
}

std::string TFrmZarnV2ItemMain::NoRowWithinFilterText(const TItemFilter& Filter) const {
  return "No item within the filter on " + FilterColumnTitle(Filter.Column);
}

void TFrmZarnV2ItemMain::SetItemFilter(std::optional<TItemFilter> Filter) {
  ClearActionMarks();
  ItemTableFilter = Filter;
  RebuildItemTable();
}

void TFrmZarnV2ItemMain::AskItemFilter(int Column) {
  // The name column offers no filter: nothing to ask.
  if (Column < 0 || Column >= static_cast<int>(ItemTable.Titles.size()) || !ColumnTakesFilter(Column)) return;
  TRangeAnswer current;
  if (ItemTableFilter && ItemTableFilter->Column == Column)
    current = {BoundText(ItemTableFilter->Min), BoundText(ItemTableFilter->Max)};
  // The dialog judges each OK by the rule --do filter: is held to, and says why it refuses.
  const auto refuse = [Column](const TRangeAnswer& answer) -> std::string {
    const auto filter = ReadItemFilter(Column, answer.Min, answer.Max);
    if (filter) return {};
    std::string why = filter.Error().Detail;
    if (!why.empty()) why[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(why[0])));
    // What a bound may be, where the text was none.
    const bool notANumber = why.find("is not a number") != std::string::npos;
    return why + (notANumber ? ". Bounds are decimal numbers such as 3, 0.25 or 2.5e2." : ".");
  };
  const std::optional<TRangeAnswer> answer =
      AskRange(this, "Filter by " + FilterColumnTitle(Column),
               "Show only the rows whose first number in this column is within\n"
               "(leave both empty to show every row):",
               current, refuse);
  if (!answer) return;
  const auto filter = ReadItemFilter(Column, answer->Min, answer->Max);
  if (!filter) return ShowMessage(Utf8ToCp932(refuse(*answer)));
  SetItemFilter(*filter);
}

void TFrmZarnV2ItemMain::DrawFilterMark(int ACol, int ARow, const TRect& Rect) {
  if (!ItemTableFilter || ARow != 0 || ACol != ItemTableFilter->Column) return;
  TCanvas& canvas = StgItem->Canvas();
  canvas.SetBrushColor(StgItem->GridFont().Color);
  // Shapes, not a colour: a frame round the title, and a funnel in its
  // corner, wide at the top, then a stem (apart from the sort's triangle).
  canvas.FillRect({Rect.Left, Rect.Top, Rect.Right, Rect.Top + 1});
  canvas.FillRect({Rect.Left, Rect.Bottom - 1, Rect.Right, Rect.Bottom});
  canvas.FillRect({Rect.Left, Rect.Top, Rect.Left + 1, Rect.Bottom});
  canvas.FillRect({Rect.Right - 1, Rect.Top, Rect.Right, Rect.Bottom});
  const int left = Rect.Left + FunnelInset, top = Rect.Top + FunnelInset;
  const int cone = (FunnelWidth - FunnelStemWidth) / 2;
  for (int step = 0; step < cone; ++step)
    canvas.FillRect({left + step, top + step, left + FunnelWidth - step, top + step + 1});
  canvas.FillRect({left + cone, top + cone, left + cone + FunnelStemWidth, top + cone + FunnelStemRows});
}
