// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/StatDescriptions.h"

#include <algorithm>
#include <array>

#include "catalogue/ItemTableModel.h"
#include "catalogue/NameMatch.h"
#include "platform/win/CodePage932.h"
#include "report/ItemFields.h"

namespace {

using S = TShownAs;

constexpr double TilesPerRange = 20;     // a range counts in twentieths of a tile
constexpr double HundredthsPerSecond = 100;
// The two slot values that carry a number: ShownQuantity turns them into 1 and 2 and gives none
// for another value.
constexpr std::uint8_t SlotOne = 7, SlotTwo = 8;


// These four are copied into the table below, so they must stay above it: the objects of one file
// are initialised in the order they are written. The copies, not these constants, are what
// WindowColumn recognises.
const TStatDescription TechLevel{"Tech Lv", {"tech_level"}, S::Number};
const TStatDescription Name{"Name", {"name"}, S::Text};
const TStatDescription Wsc{"W/S/C", {"value_w", "value_s", "value_c"}, S::Triple};
const TStatDescription EnergyUse{"Energy Use", {"energy_use"}, S::Number};

// Engine, computer and armor store the same two numbers, stat_a and stat_b;
// only their titles tell what they mean.
const std::vector<TStatDescription> Descriptions[CategoryCount + 1] = {
    {},
    {TechLevel, Name, {"Health", {"stat_a"}}, {"Power", {"stat_b"}}, EnergyUse, Wsc},
    {TechLevel, Name, {"Max Energy", {"max_energy"}}, {"Energy Regen", {"energy_regen"}},
     {"Type", {"power_kind"}, S::PowerWords}, Wsc},
    {TechLevel, Name, {"Max Complexity", {"stat_a"}}, {"XP Bonus", {"stat_b"}}, {"Energy use", {"energy_use"}}, Wsc},
    {TechLevel, Name, {"Fire Power", {"fire_power"}}, {"Range", {"range"}, S::Tiles},
     {"Cool Down", {"cool_down"}, S::Seconds}, EnergyUse, {"Target", {"target_kind"}, S::TargetWords}, Wsc},
    {TechLevel, Name, {"Health", {"stat_a"}}, {"Armor", {"stat_b"}}, EnergyUse, Wsc},
    {TechLevel, Name, {"Range", {"range"}, S::Tiles}, EnergyUse, {"Type", {"sensor_kind"}, S::SensorWords}, Wsc},
    {TechLevel, Name, {"Eff", {"efficiency"}}, EnergyUse, {"Slot", {"slot"}, S::Slot},
     {"Icon", {"command_no"}, S::Command}, Wsc},
};

// Row 0 of Descriptions is empty, so a category out of range, 9 or -1 say, becomes 0 and gives no
// descriptions instead of an index past the table.
int ValidCategoryOr0(int Category) { return Category >= CategoryEngine && Category <= CategoryMisc ? Category : 0; }

// The comparison is exact, without folding. A nullptr is an ordinary answer here: Stored turns it
// into 0, and StoringLayouts takes it to mean that every category holds the value.
const TItemBodyField* BodyField(std::string_view AName) {
  for (const TItemBodyField& field : ItemBodyFields)
    if (AName == field.Name()) return &field;
  return nullptr;
}

// The window's column that the description stands for, in any category that has it.
const TItemColumn* WindowColumn(const TStatDescription& Stat) {
  // The match is by address, because descriptions with equal content, such as Tech Lv, stand in
  // several categories and only the address tells which row is meant. Stat must therefore refer to
  // an element of Descriptions, as the spans and pointers returned by the functions below do; a
  // copy of one finds no column. The column's title is then compared exactly.
  for (int category = CategoryEngine; category <= CategoryMisc; ++category)
    for (const TStatDescription& own : Descriptions[category])
      if (&own == &Stat)
        for (const TItemColumn& column : ItemTableColumns(category))
          if (column.Title == Stat.Title) return &column;
  return nullptr;
}

std::uint16_t Stored(const TStatDescription& Stat, const TItemInfo& Item) {
  // Only the first name is read, so for W/S/C this would be value_w alone; neither ShownText nor
  // ShownQuantity uses the result for a triple.
  const TItemBodyField* field = Stat.Names.empty() ? nullptr : BodyField(Stat.Names.front());
  // A name without a body field reads as 0, which can't be told from a stored 0.
  return field != nullptr ? field->Get(Item) : 0;
}

}  // namespace

// The span looks into the static table, so pointers to its elements stay valid while the program
// runs and can be handed to ShownText.
std::span<const TStatDescription> StatDescriptions(int Category) { return Descriptions[ValidCategoryOr0(Category)]; }

std::span<const TStatDescription> ItemDescriptions(std::optional<int> Category) {
  // A category that is present but out of range is treated like a missing one; passing it on would
  // give an empty span and lose even Tech Lv and Name.
  if (Category && ValidCategoryOr0(*Category) != 0) return StatDescriptions(*Category);
  // Every category's first two, whose cells are the same in each.
  return std::span(Descriptions[CategoryEngine]).first(2);
}

const std::vector<std::string>& StatColumnNames() {
  // Built on the first call and kept, so references to its strings, such as those StatColumnName
  // returns, stay valid.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all;
    std::vector<std::string> keys;
    for (int category = CategoryEngine; category <= CategoryMisc; ++category)
      for (const TStatDescription& stat : Descriptions[category]) {
        // The folded key decides what is a duplicate, while the title keeps its own spelling:
        // "Energy Use" comes first with the engine, and the computer's "Energy use" then folds to
        // a known key and adds no column.
        const std::string key = FoldForMatch(stat.Title);
        // W/S/C is passed over in each category, since adding it at its first sight would put it
        // right after the engine's titles; it is appended once after the loop.
        if (stat.Title == Wsc.Title || std::find(keys.begin(), keys.end(), key) != keys.end()) continue;
        keys.push_back(key);
        all.emplace_back(stat.Title);
      }
    all.emplace_back(Wsc.Title);
    return all;
  }();
  return names;
}

const std::string& StatColumnName(std::string_view Title) {
  for (const std::string& name : StatColumnNames())
    if (name == Title) return name;
  // Reached only when no spelling matched exactly: "Energy use" fails the first loop and gets
  // "Energy Use" from this one.
  const std::string key = FoldForMatch(Title);
  for (const std::string& name : StatColumnNames())
    if (FoldForMatch(name) == key) return name;
  // Static, so that the returned reference outlives the call. An empty string tells the caller
  // that no column has the title.
  static const std::string none;
  return none;
}

const TStatDescription* StatTitled(int Category, std::string_view Title) {
  // Folded once, ahead of the loop; the first description whose title folds alike is the answer.
  const std::string key = FoldForMatch(Title);
  for (const TStatDescription& stat : StatDescriptions(Category))
    if (FoldForMatch(stat.Title) == key) return &stat;
  return nullptr;
}

const TStatDescription* StatNamed(int Category, std::string_view Name) {
  // Names are compared exactly, unlike titles in StatTitled, and all names of a description are
  // tried, so each of the three W/S/C names leads to the same one.
  for (const TStatDescription& stat : StatDescriptions(Category))
    if (std::find(stat.Names.begin(), stat.Names.end(), Name) != stat.Names.end()) return &stat;
  return nullptr;
}

bool IsStatTitle(std::string_view Title) {
  for (int category = CategoryEngine; category <= CategoryMisc; ++category)
    if (StatTitled(category, Title) != nullptr) return true;
  return false;
}

bool TitleHasQuantity(std::string_view Title) {
  // The search goes on after a match without a quantity, because one title may be shown
  // differently in two categories: "Type" is power words in one and sensor words in another.
  for (int category = CategoryEngine; category <= CategoryMisc; ++category)
    if (const TStatDescription* stat = StatTitled(category, Title))
      if (stat->Shown == S::Number || stat->Shown == S::Tiles || stat->Shown == S::Seconds || stat->Shown == S::Slot)
        return true;
  return false;
}

std::string ShownText(const TStatDescription& Stat, const TItemInfo& Item, const TArrayMiscIconInfo& MiscIcons) {
  // Target and sensor kinds are drawn as icons, so their words come from the stored number; the
  // other kinds, power words included, take the cell's text.
  if (Stat.Shown == S::TargetWords) return std::string(TargetKindWord(Stored(Stat, Item)));
  if (Stat.Shown == S::SensorWords) return std::string(SensorKindWord(Stored(Stat, Item)));
  const TItemColumn* column = WindowColumn(Stat);
  // The cell's text is in code page 932 and is converted here. A description that is not an
  // element of the table has no column and gives an empty string.
  return column != nullptr ? Cp932ToUtf8(column->Cell(Item, MiscIcons).Text) : std::string();
}

std::optional<double> ShownQuantity(const TStatDescription& Stat, const TItemInfo& Item) {
  const std::uint16_t stored = Stored(Stat, Item);
  switch (Stat.Shown) {
    case S::Number:
      return stored;
    case S::Tiles:
      // Whole tiles: the n of "n(m)" drops the remainder.
      return static_cast<double>(static_cast<unsigned>(stored / static_cast<unsigned>(TilesPerRange)));
    case S::Seconds:
      // The divisor is a double, so the fraction survives: a stored 103 gives 1.03.
      return stored / HundredthsPerSecond;
    case S::Slot:
      if (stored == SlotOne) return 1;
      if (stored == SlotTwo) return 2;
      return std::nullopt;
    // These kinds are listed rather than left to a default, so a compiler that warns about
    // unhandled enumerators points here when TShownAs grows.
    case S::TargetWords:
    case S::SensorWords:
    case S::PowerWords:
    case S::Command:
    case S::Triple:
    case S::Text:
      break;
  }
  return std::nullopt;
}

// The units are written out by hand: a change to TilesPerRange, HundredthsPerSecond or the slot
// values has to be repeated in these words.
std::string_view StoredWords(const TStatDescription& Stat) {
  switch (Stat.Shown) {
    case S::Number: return "a whole number";
    case S::Tiles: return "twentieths of a tile";
    case S::Seconds: return "hundredths of a second";
    case S::Slot: return "7 or 8";
    case S::TargetWords: return "a target kind, 1 to 3";
    case S::SensorWords: return "a sensor kind, 1 or 2";
    case S::PowerWords: return "a power kind, 1 to 4";
    case S::Command: return "a slot of the command table";
    case S::Triple: return "three whole numbers";
    case S::Text: return "a code-page-932 text";
  }
  // Reached only for a value that is none of the enumerators.
  return {};
}

std::string_view ShownWords(const TStatDescription& Stat) {
  switch (Stat.Shown) {
    case S::Number: return "the number";
    case S::Tiles: return "n(m): n whole tiles, then the stored number; a bound reads n";
    case S::Seconds: return "seconds with two decimals (1.03s); a bound reads the seconds";
    case S::Slot: return "1 or 2";
    case S::TargetWords: return "an icon; in text ground, air or both";
    case S::SensorWords: return "an icon; in text optical or radar";
    case S::PowerWords: return "the kind's name";
    case S::Command: return "the command's caption and icon";
    case S::Triple: return "W/S/C";
    case S::Text: return "the name";
  }
  return {};
}

std::optional<std::string_view> SenseWord(const TStatDescription& Stat) {
  // W/S/C has three names and so no single sense.
  if (Stat.Names.size() != 1) return std::nullopt;
  switch (FieldSense(Stat.Names.front())) {
    case TFieldSense::HigherIsBetter: return "higher";
    case TFieldSense::LowerIsBetter: return "lower";
    case TFieldSense::None: break;
  }
  return std::nullopt;
}

std::vector<std::string> StoringLayouts(const TStatDescription& Stat) {
  std::vector<std::string> layouts;
  // The first name stands for all: W/S/C is placed by value_w alone.
  const TItemBodyField* field = Stat.Names.empty() ? nullptr : BodyField(Stat.Names.front());
  // The layouts run in the categories' order, engine to misc; every record
  // has a name.
  for (int category = CategoryEngine; category <= CategoryMisc; ++category)
    if (field == nullptr || ItemBodyCarries(static_cast<TItemLayout>(category), *field)) layouts.emplace_back(CategoryName(category));
  return layouts;
}

std::vector<TRecord> StatRecords(int Category) {
  std::vector<TRecord> records;
  // A category out of range has an empty span and so yields an empty list.
  for (const TStatDescription& stat : StatDescriptions(Category)) {
    const std::optional<std::string_view> sense = SenseWord(stat);
    const std::vector<std::string> layouts = StoringLayouts(stat);
    records.push_back({{"title", std::string(stat.Title)},
                       {"names", TLines(stat.Names.begin(), stat.Names.end())},
                       {"stored", std::string(StoredWords(stat))},
                       {"shown", std::string(ShownWords(stat))},
                       {"sense", sense ? TRecordValue(std::string(*sense)) : TNoValue{}},
                       {"layouts", TLines(layouts.begin(), layouts.end())}});
  }
  return records;
}
