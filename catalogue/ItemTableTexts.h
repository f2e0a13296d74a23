// What the item table shows for one item: per category the column titles, and
// per cell its text and the icon drawn in it. The window fills its grid from
// this and zarntool writes it out, so the two cannot tell different stories.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "catalogue/ItemInfoManage.h"

// The icon a cell shows, by the icon set it comes from.
enum class TCellIcon { None, Item, Target, Sensor, Command };

struct TItemCell {
  std::string Text;  // code-page-932 bytes; a command pair's caption holds CR LF
  TCellIcon Icon = TCellIcon::None;
  int Number = 0;        // Item: the IconNo; Target/Sensor: the kind; Command: the first icon's frame
  int SecondNumber = -1; // Command: the second icon's frame, -1 for none
};

// The column titles of a category (1..7); entry 0 is the icon column's empty title.
const std::vector<std::string>& ItemColumnTitles(int Category);
// One cell per column of the category, column 0 (the item's icon) first.
std::vector<TItemCell> ItemRowCells(const TItemInfo& Item, int Category, const TArrayMiscIconInfo& MiscIcons);

// The first target and sensor kinds past the end of their icon sets.
inline constexpr int TargetKindEnd = 4;
inline constexpr int SensorKindEnd = 3;

// The item icon's sprite number (1..1176) of an IconNo, 0 when it has none.
unsigned ItemIconNumber(std::uint16_t IconNo);
// "ITEM-007.XPF" up to 999, "ITEM1024.XPF" from 1000.
std::string ItemSpriteName(unsigned IconNumber);
