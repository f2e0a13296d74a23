// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/DiffRecords.h"

#include <algorithm>

#include "catalogue/ItemTableModel.h"
#include "platform/win/CodePage932.h"
#include "report/CatalogueRecords.h"
#include "report/ItemFields.h"
#include "report/StatDescriptions.h"

namespace {

// Turns a catalogue comparison into nested records with typed values (DiffRecord, ChangeRecord)
// and into flat rows of text (DiffRows), with FieldChangeWords wording each changed field for a
// reader. A change holds two indexes, Old into the old model's items and New into the new model's,
// so every lookup must pair an index with its own model. Names are held in code page 932 and
// become UTF-8 on the way out. A side that lacks a value is null in the records, empty text in the
// rows and NotStoredText in the words.
TRecordValue ValueOf(const std::optional<TDiffValue>& Value) {
  if (!Value) return TNoValue{};
  if (const auto* name = std::get_if<std::string>(&*Value)) return Cp932ToUtf8(*name);
  return std::get<std::int64_t>(*Value);
}

template <typename T>
TNumbers NumbersOf(const std::vector<T>& Values) {
  return TNumbers(Values.begin(), Values.end());
}

}  // namespace

TRecord ChangeRecord(const TItemChange& Change) {
  TGroup fields;
  TLines better, worse;
  for (const TFieldChange& field : Change.Fields) {
    // Both sides are written even when one has no value, so a reader finds old and new in fixed
    // places, with null for the missing one.
    fields.Members.push_back({field.Name, TValueList{{{"old", ValueOf(field.Old)}, {"new", ValueOf(field.New)}}}});
    // A field of sense None goes into neither list but still stands in fields, so better and worse
    // together can be shorter than fields.
    if (field.Sense == TChangeSense::Better) better.emplace_back(field.Name);
    if (field.Sense == TChangeSense::Worse) worse.emplace_back(field.Name);
  }
  return {{"index", static_cast<std::int64_t>(Change.Old)},
          {"new_index", static_cast<std::int64_t>(Change.New)},
          {"fields", std::move(fields)},
          {"better", std::move(better)},
          {"worse", std::move(worse)},
          {"picture", Change.Picture},
          {"moved", Change.Moved},
          {"units_gained", NumbersOf(Change.UnitsGained)},
          {"units_lost", NumbersOf(Change.UnitsLost)}};
}

TRecord DiffRecord(const TGameModel& Old, const TGameModel& New, const TCatalogueDiff& Diff) {
  std::vector<TRecord> changed;
  for (const TItemChange& change : Diff.Changed) changed.push_back(ChangeRecord(change));
  std::vector<TRecord> units;
  for (const TUnitListChange& list : Diff.UnitLists)
    units.push_back({{"index", static_cast<std::int64_t>(list.Unit)},
                     {"category", std::string(CategoryName(list.Category))},
                     {"old", NumbersOf(list.Old)},
                     {"new", NumbersOf(list.New)}});
  // Added holds indexes into the new install and Removed into the old; with the models swapped,
  // the records would describe other items or index past the end.
  TGroup items{{{"added", ListOf(ItemRecords(New, Diff.Added))},
                {"removed", ListOf(ItemRecords(Old, Diff.Removed))},
                {"changed", ListOf(std::move(changed))}}};
  return {{"equal", Diff.Equal()}, {"items", std::move(items)}, {"units", ListOf(std::move(units))}};
}

namespace {

// The text counterpart of ValueOf: a stored 475 becomes "475". A missing value and an empty stored
// name both come out as empty text, so a caller that must tell them apart has to test the optional
// itself.
std::string StoredText(const std::optional<TDiffValue>& Value) {
  if (!Value) return {};
  if (const auto* name = std::get_if<std::string>(&*Value)) return Cp932ToUtf8(*name);
  return std::to_string(std::get<std::int64_t>(*Value));
}

// The description that shows the field in a category, and which of its
// numbers the field is (W/S/C shows three).
struct TDescribed {
  // Null when no column of the category shows the field; TitleOf dereferences it, so it is tested
  // before that call.
  const TStatDescription* Stat = nullptr;
  // The position in Stat->Names, which stays 0 for a description of one number.
  std::size_t Part = 0;
};

TDescribed Describe(std::optional<int> Category, std::string_view Field) {
  const TStatDescription* stat = Category ? StatNamed(*Category, Field) : nullptr;
  if (stat == nullptr) return {};
  // Relies on StatNamed returning a description that lists Field among its Names; otherwise the
  // position would equal Names.size().
  const auto part = std::find(stat->Names.begin(), stat->Names.end(), Field) - stat->Names.begin();
  return {stat, static_cast<std::size_t>(part)};
}

// A description of several numbers titles each by its share of the title:
// value_s of "W/S/C" is "S".
std::string TitleOf(const TDescribed& Described) {
  const std::string_view title = Described.Stat->Title;
  if (Described.Stat->Names.size() == 1) return std::string(title);
  std::vector<std::string_view> parts;
  // For "W/S/C" the slash at 1 gives "W", the one at 3 gives "S", and the search from 4 finds
  // none, so the remainder "C" is the last part and ends the loop.
  for (std::size_t from = 0;;) {
    const std::size_t slash = title.find('/', from);
    parts.push_back(title.substr(from, slash == std::string_view::npos ? std::string_view::npos : slash - from));
    if (slash == std::string_view::npos) break;
    from = slash + 1;
  }
  // Falls back to the whole title when the parts and the names differ in number, which also keeps
  // Part within parts.
  return std::string(parts.size() == Described.Stat->Names.size() ? parts[Described.Part] : title);
}

// One side as the window shows it: the cell's lines joined as a copied table
// joins them; a number of W/S/C, a name or a number no column shows, as stored.
std::string ShownSide(const TDescribed& Described, const std::optional<TDiffValue>& Value, const TGameModel& Game,
                      std::size_t Index) {
  // Has to come first: ShownText is handed the whole item and not Value, so it cannot tell that
  // this side lacks the field.
  if (!Value) return NotStoredText;
  // A cell of several numbers would show all of them, while only one has changed here, so that one
  // is written as stored.
  if (Described.Stat == nullptr || Described.Stat->Names.size() != 1 || Described.Stat->Shown == TShownAs::Text)
    return StoredText(Value);
  const std::string cell = ShownText(*Described.Stat, Game.Items()[Index], Game.MiscIcons());
  std::string text;
  // The separator is added only once there is text before it: lines "a" and "b" give "a / b", and
  // an empty first line leaves no leading separator.
  for (const std::string_view line : CellTextLines(cell)) text += (text.empty() ? "" : " / ") + std::string(line);
  return text;
}

}  // namespace

std::vector<TFieldChangeWords> FieldChangeWords(const TGameModel& Old, const TGameModel& New,
                                                const TItemChange& Change) {
  const std::optional<int> listed = ChangeCategory(Old, New, Change);
  const std::optional<int> before = ItemCategory(Old.Items()[Change.Old]);
  std::vector<TFieldChangeWords> words;
  for (const TFieldChange& field : Change.Fields) {
    TDescribed described = Describe(listed, field.Name);
    // A field the listed category does not describe may still have a column in the old item's
    // category; if neither describes it, the raw field name serves as title.
    if (described.Stat == nullptr) described = Describe(before, field.Name);
    TFieldChangeWords word;
    word.Field = field.Name;
    word.Title = described.Stat != nullptr ? TitleOf(described) : std::string(field.Name);
    word.Old = StoredText(field.Old);
    word.New = StoredText(field.New);
    word.Sense = ChangeSenseName(field.Sense);
    // Each side is rendered from its own model and index, since the same item can stand at
    // different places in the two installs.
    word.Change = ShownSide(described, field.Old, Old, Change.Old) + DiffArrow +
                  ShownSide(described, field.New, New, Change.New);
    // A neutral change gets no bracketed word, though Sense itself is filled in either way.
    if (field.Sense != TChangeSense::None) word.Change += " (" + word.Sense + ")";
    words.push_back(std::move(word));
  }
  return words;
}

// Leaves out Words.Field, so a caller that needs the field's name must keep it beside the record.
TRecord FieldChangeRecord(const TFieldChangeWords& Words) {
  return {{"old", Words.Old}, {"new", Words.New}, {"sense", Words.Sense}, {"text", Words.Change}, {"title", Words.Title}};
}

namespace {

// Numbers are parted by single spaces, so 1, 4 and 7 give "1 4 7"; an empty list gives empty text.
template <typename T>
std::string NumbersText(const std::vector<T>& Numbers) {
  std::string text;
  for (const T n : Numbers) text += (text.empty() ? "" : " ") + std::to_string(n);
  return text;
}

std::string CategoryText(std::optional<int> Category) { return Category ? CategoryName(*Category) : ""; }

// Sets the ten columns and their order for every kind of row. All parameters are strings, so the
// compiler will not notice two swapped arguments.
TRecord DiffRow(std::string Change, std::string Category, std::string Unit, std::string Index, std::string NewIndex,
                std::string Name, std::string Field, std::string Old, std::string Now, std::string Sense) {
  return {{"change", std::move(Change)}, {"category", std::move(Category)}, {"unit", std::move(Unit)},
          {"index", std::move(Index)},   {"new_index", std::move(NewIndex)}, {"name", std::move(Name)},
          {"field", std::move(Field)},   {"old", std::move(Old)},           {"new", std::move(Now)},
          {"sense", std::move(Sense)}};
}

}  // namespace

// Goes through DiffRow so that the columns of an empty comparison match those of real rows.
TRecord DiffRowShape() { return DiffRow({}, {}, {}, {}, {}, {}, {}, {}, {}, {}); }

std::vector<TRecord> DiffRows(const TGameModel& Old, const TGameModel& New, const TCatalogueDiff& Diff) {
  std::vector<TRecord> rows;
  const std::string none = ChangeSenseName(TChangeSense::None);
  for (const TItemChange& change : Diff.Changed) {
    // Repeats the item's category, indexes and name on each row, so a row can be read alone. The
    // name is taken from the new install, even if the name itself changed.
    auto row = [&](std::string Field, std::string AOld, std::string Now, std::string Sense) {
      rows.push_back(DiffRow("changed", CategoryText(ChangeCategory(Old, New, change)), "", std::to_string(change.Old),
                             std::to_string(change.New), Cp932ToUtf8(New.Items()[change.New].Name), std::move(Field),
                             std::move(AOld), std::move(Now), std::move(Sense)));
    };
    // The vector lives until the loop ends, so its strings can be moved out; Title and Change are
    // not used in the rows.
    for (TFieldChangeWords& field : FieldChangeWords(Old, New, change))
      row(std::move(field.Field), std::move(field.Old), std::move(field.New), std::move(field.Sense));
    if (change.Picture) row("picture", "", "", none);
    // Gained units fill only the new column and lost ones only the old, so the two lists stay on
    // separate rows.
    if (!change.UnitsGained.empty()) row("units_gained", "", NumbersText(change.UnitsGained), none);
    if (!change.UnitsLost.empty()) row("units_lost", NumbersText(change.UnitsLost), "", none);
    if (change.Moved) row("index", std::to_string(change.Old), std::to_string(change.New), none);
  }
  // An added item has only a new_index and a removed one only an index; the other stays empty, as
  // 0 would name a real item.
  for (const std::size_t j : Diff.Added)
    rows.push_back(DiffRow("added", CategoryText(ItemCategory(New.Items()[j])), "", "", std::to_string(j),
                           Cp932ToUtf8(New.Items()[j].Name), "", "", "", ""));
  for (const std::size_t i : Diff.Removed)
    rows.push_back(DiffRow("removed", CategoryText(ItemCategory(Old.Items()[i])), "", std::to_string(i), "",
                           Cp932ToUtf8(Old.Items()[i].Name), "", "", "", ""));
  // Here index, new_index and name are empty because the row concerns a unit. Each side carries
  // the full list, not just the difference.
  for (const TUnitListChange& list : Diff.UnitLists)
    rows.push_back(DiffRow("unit list", CategoryName(list.Category), std::to_string(list.Unit), "", "", "", "items",
                           NumbersText(list.Old), NumbersText(list.New), ""));
  return rows;
}
