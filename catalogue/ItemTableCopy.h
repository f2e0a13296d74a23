// SPDX-License-Identifier: GPL-3.0-or-later
// The item table as text for a spreadsheet, and the words that stand for its
// kind icons in every text.
#pragma once

#include <string>
#include <string_view>

#include "catalogue/ItemTableModel.h"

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
