// SPDX-License-Identifier: GPL-3.0-or-later
// The item table without the window: per category one table of columns, each
// with its title and how its cell's text and icon come from an item. The window copies it into its
// grid; find, sort and copy work on the same rows, so they cannot drift from
// what is drawn.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/ItemInfoManage.h"
#include "catalogue/TranslatedNames.h"

constexpr int NoItem = -1;
constexpr std::uint8_t NoSecondCommandIcon = 255;

// What a cell shows besides its text; the window turns it into a bitmap.
enum class TCellIconKind { None, Item, Target, Sensor, Command };

struct TCellIcon {
  TCellIconKind Kind = TCellIconKind::None;
  // Item: the item's IconNo, before the icon rule reduces it. Target and
  // Sensor: the slot of the kind icon set. Command: the first command icon.
  std::uint16_t Number = 0;
  // Command only: the icon drawn beside the first, or NoSecondCommandIcon.
  std::uint8_t Second = NoSecondCommandIcon;
  bool operator==(const TCellIcon&) const = default;
};

struct TItemTableCell {
  std::string Text;  // code-page-932 bytes; a command pair is joined by CR LF
  TCellIcon Icon;
  bool operator==(const TItemTableCell&) const = default;
};

struct TItemTableRow {
  int Item = NoItem;  // position in the item array; NoItem for the "Nothing" row
  std::vector<TItemTableCell> Cells;
};

struct TItemTable {
  int Unit = 0;  // roster index
  int Category = 0;
  std::vector<std::string> Titles;  // column 0, the icon column, has an empty title
  std::vector<TItemTableRow> Rows;  // below the title row
};

// A column of a category's table: its title, and how an item's cell comes
// from the item (and, for a special command, from the command table).
struct TItemColumn {
  std::string_view Title;  // the icon column, the first, has an empty title
  TItemTableCell (*Cell)(const TItemInfo& Item, const TArrayMiscIconInfo& MiscIcons);
};
// Where every category's table has the item's icon and its name; the
// columns after the name are the item's statistics.
constexpr int ItemIconColumn = 0;
constexpr int ItemNameColumn = 2;

// The category's columns, left to right; none for a category outside 1..7.
std::span<const TItemColumn> ItemTableColumns(int Category);
// Their titles.
const std::vector<std::string>& ItemTableTitles(int Category);

// One unit's items of one category in the unit's list order; a unit without
// such items gets the single "Nothing" row. A unit or category out of range
// gives a table without titles and rows.
TItemTable MakeItemTable(const TArrayItemInfo& Items, const TArrayUnitInfo& Units,
                         const TArrayMiscIconInfo& MiscIcons, int UnitIndex, int Category);
// The row of one item (ItemIndex, a valid position in Items) under a category's columns.
TItemTableRow MakeItemTableRow(const TArrayItemInfo& Items, const TArrayMiscIconInfo& MiscIcons, int Category,
                               int ItemIndex);

// A cell's text as it is drawn and measured: no line for an empty text, else
// the text split at its first CR LF (so one or two lines).
std::vector<std::string_view> CellTextLines(std::string_view Text);

// How a cell compares when its column is sorted: by the numbers in its text,
// in order ("3(60)" is 3, 60; "3.15s" is 3.15), or by its UTF-8 text (code
// point order) when it holds no digit; cells with numbers come first. Column
// 0 compares by the item's icon number.
struct TSortKey {
  bool HasNumbers = false;
  std::vector<double> Numbers;
  std::string Text;
  bool operator<(const TSortKey& Other) const;
};
TSortKey CellSortKey(const TItemTableRow& Row, int Column);
// Orders the rows by a column, stably, ascending or descending. A column
// outside the table leaves the rows as they are.
void SortItemTable(TItemTable& Table, int Column, bool Descending);

// Only the rows whose cell in Column holds a first number (the first of its
// sort key's numbers, so column 0 is the icon number) within Min..Max, both
// included; a missing bound does not limit. A cell without a number, such as
// the "Nothing" row's, never passes.
struct TItemFilter {
  int Column = 0;
  std::optional<double> Min;
  std::optional<double> Max;
  bool operator==(const TItemFilter&) const = default;
};
bool RowPassesFilter(const TItemTableRow& Row, const TItemFilter& Filter);
// A bound as a person types it: empty (none: no bound) or a number as
// ReadDecimalNumber reads it, surrounding spaces allowed; Malformed, the
// text quoted in the detail, for anything else.
TResult<std::optional<double>, TError> ParseFilterBound(std::string_view Text);
// Drops the rows that do not pass, keeping the order of the rest. A column
// outside the table leaves the rows as they are.
void FilterItemTable(TItemTable& Table, const TItemFilter& Filter);

// The table as tab-separated UTF-8, the title row first, one line per row
// ending in "\n": column 0 as the item's IconNo (empty in the title row and
// for a row without an item), a two-line cell's lines joined by " / ", also
// when one of them is empty, and a target or sensor kind's icon as its word.
std::string ItemTableTsv(const TItemTable& Table);

// The word of a target kind 1..3 ("ground", "air", "both") and of a sensor
// kind 1..2 ("optical", "radar"): what the kind icon of a cell stands for in
// every text (a copied table, zarntool's text and CSV, the site); empty
// outside, as the window's cell is.
std::string_view TargetKindWord(unsigned Kind);
std::string_view SensorKindWord(unsigned Kind);

// The roster indexes of the units the assignment lets mount the item, ascending, each once.
std::vector<int> UnitsMountingItem(const TItemInfo& Item);

// A row of one view (unit, category), counted from 0 in the unit's list order.
struct TViewPosition {
  int Unit = 0;
  int Category = 0;
  int Row = 0;
  auto operator<=>(const TViewPosition&) const = default;
};

// Every view position whose item answers the query (ParseItemQuery: a record
// index, an item code, an icon's sprite name, or part of a name), in the
// order a find goes through them: roster order, then category 1..7, then row.
// With Names (a name overlay), a name also matches an item's translation.
std::vector<TViewPosition> FindItemViews(const TArrayItemInfo& Items, const TArrayUnitInfo& Units,
                                         std::string_view Utf8Query, const TTranslatedNames* Names = nullptr);

enum class TFindDirection { Next, Previous };

// Where a find lands among the matches, as the find bar tells it.
struct TFindHit {
  TViewPosition Position;
  int Match = 0;          // its place among the matches, from 1
  int Of = 0;             // how many matches there are
  bool Wrapped = false;   // getting there went round the end of the order
  bool operator==(const TFindHit&) const = default;
};

// A find from where the user is (Here): Next goes to the first match after
// Here, Previous to the last one before it. A new text counts Here itself
// (HereCounts), so that the row the user stands on is found first; the same
// text again goes on from it. Past either end the search wraps round. Nothing
// when there are no matches.
std::optional<TFindHit> StepToMatch(const std::vector<TViewPosition>& Matches, const TViewPosition& Here,
                                    TFindDirection Direction, bool HereCounts);

// The view position of a row of a shown table (TableRow from 0, below
// the title row), whatever order the table was sorted into: the row's place in
// the unit's own list. The "Nothing" row, or a row outside the table, is row 0.
TViewPosition TableRowPosition(const TArrayUnitInfo& Units, const TItemTable& Table, int TableRow);
