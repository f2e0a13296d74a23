// SPDX-License-Identifier: GPL-3.0-or-later
// How an item grid paints its cells and sizes its columns: the main window's
// table and the comparison window draw with the same code.
#pragma once

#include <optional>

#include "platform/gui/Controls.h"
#include "platform/gui/Graphics.h"

// One cell: its background (the fixed colour in a fixed row; otherwise
// RowColour when given, else the grid's colour), its bitmap centred, its
// text centred, or a two-line text around the bitmap.
void DrawItemCell(TStringGrid& Grid, int ACol, int ARow, const TRect& Rect, std::optional<TColor> RowColour = {});
// Each column as wide as its widest text line or bitmap, plus padding.
void AutoSizeItemColumns(TStringGrid& Grid);
// The marks over a cell: the frame of a cell the last reload changed; over a
// sorted column's title, a triangle pointing up (ascending) or down; in a
// filtered column's title, a frame and a funnel.
void DrawChangedCellFrame(TCanvas& Canvas, const TRect& Rect);
void DrawItemSortMark(TCanvas& Canvas, TColor Colour, const TRect& Rect, bool Descending);
void DrawItemFilterMark(TCanvas& Canvas, TColor Colour, const TRect& Rect);
