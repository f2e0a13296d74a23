// SPDX-License-Identifier: GPL-3.0-or-later
// What changed between two installs (game/CatalogueDiff.h) as records: the
// diff document of zarntool's JSON, the Python module's dict of it, and the
// words a person reads of each changed field, which zarntool's patch notes
// and the website's change views both show.
#pragma once

#include <string>
#include <vector>

#include "game/CatalogueDiff.h"
#include "report/Record.h"

// Between a field's old and new value, and between an item's old and new
// place or picture.
inline constexpr const char* DiffArrow = " → ";
// A side whose layout does not store the field.
inline constexpr const char* NotStoredText = "(not stored)";

// The whole comparison: equal, the items added (ITEM of the new install),
// removed (ITEM of the old) and changed (CHANGE), the unit lists that changed.
TRecord DiffRecord(const TGameModel& Old, const TGameModel& New, const TCatalogueDiff& Diff);
// One changed pair: CHANGE. Its fields, a group of [old, new] per changed
// field (null for a side whose layout does not store it), better, worse,
// picture, moved, the units gained and lost.
TRecord ChangeRecord(const TItemChange& Change);

// One changed field for a person, in the window's terms: the column's title
// and each side as the window shows it (the statistic descriptions of
// report/StatDescriptions.h), "Cool Down 4.75s → 4.77s (worse)". The title is
// that of the category the item is listed under, or of the old item's
// category for a field only the old layout stores; a field no column shows
// (code, icon) keeps ITEM's name and its stored number.
struct TFieldChangeWords {
  std::string Field;     // ITEM's name: cool_down
  std::string Title;     // Cool Down
  std::string Old, New;  // the stored values as text ("475"), empty for a side that does not store it
  std::string Sense;     // better, worse or none
  std::string Change;    // 4.75s → 4.77s (worse)
  // The patch notes' line: "Cool Down 4.75s → 4.77s (worse)".
  std::string Line() const { return Title + " " + Change; }
};
// Every changed field of the pair, in CHANGE's order.
std::vector<TFieldChangeWords> FieldChangeWords(const TGameModel& Old, const TGameModel& New,
                                                const TItemChange& Change);
// The words as a record, for a script: old, new, sense, text (the change), title.
TRecord FieldChangeRecord(const TFieldChangeWords& Words);

// The comparison as rows for a spreadsheet, each field a text: one per
// changed field (the picture, the units gained and lost and a move count as
// fields of their own), per added or removed item, per changed unit list.
// change, category, unit, index, new_index, name, field, old, new (the
// stored values), sense.
std::vector<TRecord> DiffRows(const TGameModel& Old, const TGameModel& New, const TCatalogueDiff& Diff);
// A row's fields with empty values: the columns when nothing changed.
TRecord DiffRowShape();
