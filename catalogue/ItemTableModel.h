// SPDX-License-Identifier: GPL-3.0-or-later
// The item table without the window: per category one table of columns, each
// with its title and how its cell's text and icon come from an item. The window copies it into its
// grid; find, sort and copy work on the same rows, so they cannot drift from
// what is drawn.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/ItemInfoManage.h"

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
