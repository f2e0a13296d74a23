// SPDX-License-Identifier: GPL-3.0-or-later
// Each statistic described once, per category: the window's column and its
// title, the JSON names of the numbers the item file stores for it, how the
// stored number becomes what the window shows (and the quantity a bound
// reads from that), its sense and the body layouts that store it. zarntool's
// text and CSV, `items --where`, the diff's words, the site and Python's
// `zarn.fields` all take titles and shown values from here; JSON keeps the
// stored numbers under their names.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/ItemInfoManage.h"
#include "catalogue/ItemTableCopy.h"
#include "catalogue/ItemTableModel.h"
#include "report/Record.h"

// How a stored number is shown.
enum class TShownAs {
  Number,       // as stored
  Tiles,        // a range: "n(m)", n = m / 20 tiles; a bound reads n
  Seconds,      // hundredths of a second shown as seconds, "1.03s"; a bound reads the seconds
  Slot,         // 7 or 8 shown as 1 or 2
  TargetWords,  // an icon in the window; the text names it
  SensorWords,  // an icon in the window; the text names it
  PowerWords,   // the window's own katakana words
  Command,      // a command slot, shown as that command's caption (and icon)
  Triple,       // W/S/C: three numbers in one cell
  Text,         // the item's name
};

struct TStatDescription {
  std::string_view Title;  // the window's column title
  // The JSON names of what the file stores for it, in the order the cell
  // shows them: one, three for W/S/C. The item's name is "name".
  std::vector<std::string_view> Names;
  TShownAs Shown = TShownAs::Number;
};

// A category's descriptions in the window's order, from "Tech Lv" on (the
// icon column shows a picture and is no statistic): as many as the window's
// columns less one. None for a category outside 1..7.
std::span<const TStatDescription> StatDescriptions(int Category);
// The descriptions of an item's columns: its category's, or for an item no
// unit mounts (no window shows it) the two every item has, Tech Lv and Name.
std::span<const TStatDescription> ItemDescriptions(std::optional<int> Category);
// Every category's titles once, as one table's columns hold them: titles
// that fold alike are one column under the first one's spelling ("Energy
// Use"), categories in order, W/S/C last as in every window.
const std::vector<std::string>& StatColumnNames();
// The one of them that Title folds to.
const std::string& StatColumnName(std::string_view Title);
// The description of a category's column titled Title (folded as names are:
// "Energy use" and "Energy Use" are one), or nullptr.
const TStatDescription* StatTitled(int Category, std::string_view Title);
// The description of a category's column that shows the stored number
// named Name ("cool_down": Cool Down; "value_s": W/S/C), or nullptr when its
// window shows no such number (aux, say).
const TStatDescription* StatNamed(int Category, std::string_view Name);
// Whether any category has a column titled Title, and whether one of them
// shows a quantity a bound can read.
bool IsStatTitle(std::string_view Title);
bool TitleHasQuantity(std::string_view Title);

// What the window shows for the item under the description, as UTF-8 text:
// the window's own cell text, and for a kind that the window draws as an
// icon, the kind's word.
std::string ShownText(const TStatDescription& Stat, const TItemInfo& Item, const TArrayMiscIconInfo& MiscIcons);
// The quantity a bound reads from what the window shows (the first number
// of "n(m)", the seconds of a cool-down), or none when the description shows
// no single number (words, a caption, W/S/C, a name, a slot outside 7..8).
std::optional<double> ShownQuantity(const TStatDescription& Stat, const TItemInfo& Item);

// For a person: what the file stores, what the window shows, in a few words.
std::string_view StoredWords(const TStatDescription& Stat);
std::string_view ShownWords(const TStatDescription& Stat);
// "higher", "lower" or none: which way the stored number is better, from
// the body fields' senses (catalogue/ItemLayout.h).
std::optional<std::string_view> SenseWord(const TStatDescription& Stat);
// The body layouts that store the description's numbers, by category name.
std::vector<std::string> StoringLayouts(const TStatDescription& Stat);

// The words of the kinds (TargetKindWord, SensorKindWord) are the item
// table's, catalogue/ItemTableModel.h, where a copied table uses them too.

// A category's descriptions as records, for a script (Python's zarn.fields)
// and the site: {"title", "names", "stored", "shown", "sense" (null when the
// number has none), "layouts"}.
std::vector<TRecord> StatRecords(int Category);
