// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogue's things as records, each described once: ITEM, UNIT, a
// unit's reference, COMMAND. zarntool's outputs, the website's data and the
// Python module's dicts are made of these.
#pragma once

#include <cstddef>
#include <vector>

#include "game/GameModel.h"
#include "report/Record.h"

// One item: ITEM, in every output that shows an item (items, mounts, compare,
// diff, the website). A model with a name overlay adds "translated_name" to
// ITEM, UNIT and a unit's reference: the translation, or null where there is none. In tables the stats are columns of their own, and the
// window's names of the item (sprite, cells) are left out.
TRecord ItemRecord(const TGameModel& Game, std::size_t Index);
// The items at Indexes, in that order.
std::vector<TRecord> ItemRecords(const TGameModel& Game, const std::vector<std::size_t>& Indexes);
// The same as a table's rows: each with the window's columns of its
// category (ShownColumns), in text a block per run of one category.
std::vector<TRecord> ItemRows(const TGameModel& Game, const std::vector<std::size_t>& Indexes);
// An ITEM's fields with their values left empty, and every category's
// columns: it names a table's columns, whatever items it holds.
TRecord ItemShape(const TGameModel& Game);

// What a table shows of an item: the window's columns of its category
// (statistic descriptions, report/StatDescriptions.h) under their column
// names and titles, each as the window shows it; with Names, the
// translation (or an empty cell) after the name, shown in TranslationIn.
TGroup ShownColumns(const TItemInfo& Item, const TArrayMiscIconInfo& MiscIcons, const TTranslatedNames* Names,
                    const std::string* Translated, TShownIn TranslationIn);
// The same with every category's columns and empty cells.
TGroup ShownColumnsShape(bool Translated, TShownIn TranslationIn);

// units as a table: a row per unit, category and item in display order
// (units in roster order), in text a block per category.
std::vector<TRecord> UnitItemRows(const TGameModel& Game);
TRecord UnitItemShape(const TGameModel& Game);

// One unit of the roster: UNIT, its items per category in display order.
TRecord UnitRecord(const TGameModel& Game, int Unit);
// A unit as mounts and compare name it: index, name, class.
TRecord UnitReference(const TGameModel& Game, int Unit);

// One of the special-command slots: COMMAND.
TRecord CommandRecord(const TGameModel& Game, int Slot);
// How many slots the command table has.
int CommandSlotCount();

// What the window shows for a unit and a category: {"titles": [...], "rows":
// [[cell text, ...], ...]}, the rows in its order, a cell that shows only an
// icon an empty text.
TRecord ItemTableRecord(const TGameModel& Game, int Unit, int Category);
