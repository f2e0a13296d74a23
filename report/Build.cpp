// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/Build.h"

#include <algorithm>

#include "catalogue/ItemQuery.h"
#include "platform/win/CodePage932.h"
#include "report/CatalogueRecords.h"
#include "report/ItemFields.h"
#include "report/Queries.h"
#include "report/StatDescriptions.h"

namespace {

// The power's numbers, beside the total Energy Use.
constexpr std::string_view EnergyUseTitle = "Energy Use", EnergyRegenTitle = "Energy Regen", MaxEnergyTitle = "Max Energy";
// Compared with a statistic's title in SummariseBuild to keep the tech level out of the sums, and
// reused to word the "Highest Tech Lv" row.
constexpr std::string_view TechLevelTitle = "Tech Lv";
// The three numbers of W/S/C, each summed on its own.
constexpr std::array<std::pair<std::string_view, std::string_view>, 3> WscParts = {
    {{"W", "value_w"}, {"S", "value_s"}, {"C", "value_c"}}};
// The words between the numbers of the energy line.
constexpr const char* EnergyJoint = " \u00b7 ";

// Gives the refusals worded in this file one kind, BadQuery, whatever kind of error the lookup
// behind them reported.
TFailed<TError> Refused(std::string Words) { return ReadFailed(TErrorKind::BadQuery, std::move(Words)); }

// An exact match on the field's name, or null when no stats field has it; SummariseBuild then
// leaves that part out. The pointer refers into what ItemStatsFields() yields, so it is good only
// as long as that is.
const TItemField* BuildStatsField(std::string_view Name) {
  for (const TItemField& field : ItemStatsFields())
    if (field.Name == Name) return &field;
  return nullptr;
}

// Item must already be in range, so PickRefusal words an index outside the item file without
// calling this. Names are stored in code page 932 and are converted here because messages are
// UTF-8.
std::string ItemWords(const TGameModel& Game, std::size_t Item) {
  return "#" + std::to_string(Item) + " " + Cp932ToUtf8(Game.Items()[Item].Name);
}

// Unit is used as an index with no check, so it must be one of the model's units.
std::string UnitWords(const TGameModel& Game, int Unit) {
  return std::to_string(Unit) + " " + Cp932ToUtf8(Game.Units()[static_cast<std::size_t>(Unit)].Name);
}

// A linear search through the unit's own list for this category. Categories count from 1 and the
// lists from 0, hence the - 1; neither Unit nor Category is checked.
bool UnitMounts(const TGameModel& Game, int Unit, int Category, std::size_t Item) {
  const std::vector<std::int32_t>& list = Game.Units()[static_cast<std::size_t>(Unit)].ItemLists[static_cast<std::size_t>(Category - 1)];
  return std::find(list.begin(), list.end(), static_cast<std::int32_t>(Item)) != list.end();
}

// The picks in category order, with their categories.
std::vector<std::pair<int, std::size_t>> PicksOf(const TBuild& Build) {
  std::vector<std::pair<int, std::size_t>> picks;
  // Relies on the categories being consecutive numbers from CategoryEngine to CategoryMisc. Empty
  // slots are passed over, and the order given here is the order of the sums, the pick rows and a
  // rebased build's dropped items.
  for (int category = CategoryEngine; category <= CategoryMisc; ++category)
    if (const std::optional<std::size_t>& pick = Build.Picks[static_cast<std::size_t>(category - 1)])
      picks.emplace_back(category, *pick);
  return picks;
}

// Adds one pick's number to the sum with this title, starting that sum at its first use, so sums
// stay in the order they are first met. An engine with Health 100 and an armor with Health 50
// leave one entry: Value 150, with both categories.
void AddTo(std::vector<TBuildSum>& Sums, std::string_view Title, std::vector<std::string_view> Names, std::int64_t Value,
           int Category) {
  auto sum = std::find_if(Sums.begin(), Sums.end(), [&](const TBuildSum& S) { return S.Title == Title; });
  if (sum == Sums.end()) {
    // The new entry starts at 0 and without categories, because the two lines at the end add the
    // value and the category for new and old entries alike.
    Sums.push_back({std::string(Title), std::move(Names), 0, {}});
    // Growing the vector may invalidate the iterator from the search, so it is taken again.
    sum = Sums.end() - 1;
  } else {
    // Picks of different categories may store the same statistic under different JSON names; each
    // name is listed once.
    for (const std::string_view name : Names)
      if (std::find(sum->Names.begin(), sum->Names.end(), name) == sum->Names.end()) sum->Names.push_back(name);
  }
  sum->Value += Value;
  // One entry per contribution: SummariseBuild reads the length of this list to tell a real sum
  // from a single number.
  sum->Categories.push_back(Category);
}

// A missing number becomes an explicit no-value, so the key stays in the record instead of
// vanishing.
TRecordValue NumberOr(const std::optional<std::int64_t>& Value) {
  return Value ? TRecordValue(*Value) : TRecordValue(TNoValue{});
}

}  // namespace

// Works in two passes: the first adds every summable number of every pick to a working list, the
// second takes the energy total from that list and keeps only the entries that more than one pick
// fed. The picks' indexes are used unchecked, so they must be valid for Game.
TBuildSummary SummariseBuild(const TGameModel& Game, const TBuild& Build) {
  TBuildSummary summary;
  std::vector<TBuildSum> all;
  for (const auto& [category, index] : PicksOf(Build)) {
    const TItemInfo& item = Game.Items()[index];
    for (const TStatDescription& stat : StatDescriptions(category)) {
      // One description covers three numbers here, so they are read straight from the item's
      // fields and added under three titles. They count as contributions whatever their value,
      // zero included.
      if (stat.Shown == TShownAs::Triple) {
        for (const auto& [title, name] : WscParts)
          if (const TItemField* field = BuildStatsField(name)) AddTo(all, title, {name}, field->Get(item), category);
        continue;
      }
      // The tech level is a plain number too, but adding levels would mean nothing; the highest is
      // found below instead.
      if (stat.Shown != TShownAs::Number || stat.Title == TechLevelTitle) continue;
      const std::optional<double> value = ShownQuantity(stat, item);
      // A pick without this quantity must not join the categories, or a lone value from another
      // pick would pass for a sum.
      if (!value) continue;
      // The cast drops any fraction: 12.7 would count as 12.
      const std::int64_t whole = static_cast<std::int64_t>(*value);
      // The computer's "Energy use" is the others' Energy Use.
      AddTo(all, StatColumnName(stat.Title), stat.Names, whole, category);
      // Assigned, not added: were several picks to show this title, the last in category order
      // would stand. The number also went into the working list, where a single contribution is
      // filtered out later.
      if (stat.Title == EnergyRegenTitle) summary.EnergyRegen = whole;
      if (stat.Title == MaxEnergyTitle) summary.MaxEnergy = whole;
    }
    // The comparison is strict, so the first of equal levels keeps its category: levels 5, 7, 7
    // give 7 and the category of the second pick. Both fields are set together, which lets
    // BuildRows read the category whenever the level is there.
    if (!summary.TechLevel || item.TechLevel > *summary.TechLevel) {
      summary.TechLevel = item.TechLevel;
      summary.TechLevelCategory = category;
    }
  }
  for (TBuildSum& sum : all) {
    // Must come before the move below, which empties the entry. It also catches an Energy Use that
    // a single pick stores, which never reaches Sums; the categories are copied because the entry
    // may still be needed there.
    if (sum.Title == EnergyUseTitle) {
      summary.EnergyUse = sum.Value;
      summary.EnergyUseCategories = sum.Categories;
    }
    if (sum.Categories.size() > 1) summary.Sums.push_back(std::move(sum));
  }
  return summary;
}

// The two optional parts are tested separately, each bringing its own joint, so no separator is
// left hanging. A build without picks reads "Energy Use 0".
std::string EnergyLine(const TBuildSummary& Summary) {
  std::string line = std::string(EnergyUseTitle) + " " + std::to_string(Summary.EnergyUse);
  if (Summary.EnergyRegen) line += EnergyJoint + std::string(EnergyRegenTitle) + " " + std::to_string(*Summary.EnergyRegen);
  if (Summary.MaxEnergy) line += EnergyJoint + std::string(MaxEnergyTitle) + " " + std::to_string(*Summary.MaxEnergy);
  return line;
}

// The order of the checks matters: the index is tested before the item is read, and the category
// is known before the unit's list for it is searched. Unit itself is not checked. A value means
// refused, so callers that use the result as a condition take true as "cannot mount".
std::optional<std::string> PickRefusal(const TGameModel& Game, int Unit, std::size_t Item) {
  if (Item >= Game.Items().size())
    return "no item #" + std::to_string(Item) + " (the item file has " + std::to_string(Game.Items().size()) + ")";
  const std::optional<int> category = ItemCategory(Game.Items()[Item]);
  if (!category) return ItemWords(Game, Item) + " is mounted by no unit";
  if (!UnitMounts(Game, Unit, *category, Item))
    return "unit " + UnitWords(Game, Unit) + " cannot mount " + ItemWords(Game, Item) + " (" + CategoryName(*category) + ")";
  return std::nullopt;
}

// Build is taken by value, so the caller's build stays as it was, on success and on refusal.
TReadResult<TBuild> WithPick(const TGameModel& Game, TBuild Build, std::size_t Item) {
  if (std::optional<std::string> refusal = PickRefusal(Game, Build.Unit, Item)) return Refused(std::move(*refusal));
  // The category can be read without a test because PickRefusal has already refused items that
  // have none.
  const int category = *ItemCategory(Game.Items()[Item]);
  Build.Picks[static_cast<std::size_t>(category - 1)] = Item;
  return Build;
}

// Starts from an empty build and copies over what the new unit accepts, each pick in the slot it
// had; the old build is not changed. Unit must be a valid index.
TRebasedBuild RebaseBuild(const TGameModel& Game, const TBuild& Build, int Unit) {
  TRebasedBuild rebased;
  rebased.Build.Unit = Unit;
  for (const auto& [category, item] : PicksOf(Build)) {
    if (PickRefusal(Game, Unit, item)) rebased.Dropped.push_back(item);
    else rebased.Build.Picks[static_cast<std::size_t>(category - 1)] = item;
  }
  return rebased;
}

// Reads the texts in order and stops at the first one refused, so no partly filled build is
// returned.
TReadResult<TBuild> ReadBuild(const TGameModel& Game, std::string_view Unit, const std::vector<std::string>& Items) {
  TBuild build;
  // The unit comes first because the matches of every item text are narrowed by what this unit can
  // mount.
  build.Unit = TRY(UnitNamed(Game, Unit));
  for (const std::string& text : Items) {
    TReadResult<std::vector<std::size_t>> found = MountsMatches(Game, text);
    if (!found) {
      // A no-match message is passed on as it is; other errors get the item text in front, so that
      // the reader knows which of several items is meant.
      if (found.Error().Kind == TErrorKind::NoMatch) return Refused(found.Error().Detail);
      return Refused("item \"" + text + "\": " + found.Error().Detail);
    }
    // A name that several items share (a Mk.II of every category, say)
    // means the one this unit can mount; only one may be left.
    std::vector<std::size_t> mountable;
    for (const std::size_t index : *found)
      if (!PickRefusal(Game, build.Unit, index)) mountable.push_back(index);
    if (mountable.empty()) {
      // With a single match the exact reason can be given. The refusal is there to read, since
      // this same index has just failed the same test.
      if (found->size() == 1) return Refused(*PickRefusal(Game, build.Unit, found->front()));
      return Refused("unit " + UnitWords(Game, build.Unit) + " can mount none of the " + std::to_string(found->size()) +
                     " items that \"" + text + "\" matches");
    }
    // Nothing is chosen for the caller: the message lists the candidates by index and name, so
    // that the next query can be narrower.
    if (mountable.size() > 1) {
      std::string list;
      for (const std::size_t index : mountable) list += (list.empty() ? "" : ", ") + ItemWords(Game, index);
      return Refused("\"" + text + "\" matches more than one item unit " + UnitWords(Game, build.Unit) + " can mount: " + list);
    }
    const std::size_t item = mountable.front();
    const int category = *ItemCategory(Game.Items()[item]);
    // Unlike WithPick, which replaces, a filled slot is refused here, since picking the later item
    // would silently drop the earlier one. Naming the same item twice is refused as well.
    const std::optional<std::size_t>& taken = build.Picks[static_cast<std::size_t>(category - 1)];
    if (taken)
      return Refused("two " + std::string(CategoryName(category)) + " items: " + ItemWords(Game, *taken) + " and " +
                     ItemWords(Game, item) + " (a build takes one item per category)");
    build.Picks[static_cast<std::size_t>(category - 1)] = item;
  }
  return build;
}

namespace {

TRecord PickRecord(const TGameModel& Game, int Category, std::size_t Index) {
  const TItemInfo& item = Game.Items()[Index];
  TRecord record = {{"category", std::string(CategoryName(Category))},
                    {"item", static_cast<std::int64_t>(Index)},
                    {"name", Cp932ToUtf8(item.Name)},
                    {"icon", std::int64_t{item.IconNo}},
                    {"tech_level", std::int64_t{item.TechLevel}}};
  // The key exists only with a name overlay; within one, an item without a translation gets a
  // no-value. Position 3 is right after "name", so it must move if fields are added before that.
  if (const TTranslatedNames* names = Game.Names()) {
    const std::string* translated = names->Item(Index);
    record.insert(record.begin() + 3, {"translated_name", translated != nullptr ? TRecordValue(*translated) : TNoValue{}});
  }
  return record;
}

TLines SumCategoryNames(const std::vector<int>& Categories) {
  TLines names;
  for (const int category : Categories) names.emplace_back(CategoryName(category));
  return names;
}

// One row of the tables. A pick row names its item; a summary row a
// statistic, its value and the picks it comes from.
constexpr std::int64_t PicksBlock = 0, SummaryBlock = 1;

// Builds both the rows and, with Shape, the header of the same columns with empty cells, so that
// the two cannot drift apart. For a shape, Category and Index are ignored.
TRecord PickRow(const TGameModel& Game, int Category, std::size_t Index, bool Shape) {
  // A shape reads no item at all, so it works with an empty item file too.
  const TItemInfo* item = Shape ? nullptr : &Game.Items()[Index];
  // The argument is evaluated before the call even for a shape, which is why the icon and tech
  // level below test the pointer themselves.
  auto number = [&](std::int64_t Value) { return item != nullptr ? TRecordValue(Value) : TRecordValue(std::string()); };
  TRecord row = {{"part", std::string(Shape ? "" : "pick"), TShownIn::CsvOnly},
                 {"block", PicksBlock, TShownIn::Block},
                 {"category", std::string(Shape ? "" : CategoryName(Category)), TShownIn::Everywhere, "Category"},
                 {"item", number(static_cast<std::int64_t>(Index)), TShownIn::Everywhere, "#"},
                 {"name", item != nullptr ? Cp932ToUtf8(item->Name) : std::string(), TShownIn::Everywhere, "Name"},
                 {"icon", number(item != nullptr ? item->IconNo : 0), TShownIn::Everywhere, "Icon No."},
                 {"tech_level", number(item != nullptr ? item->TechLevel : 0), TShownIn::Everywhere, "Tech Lv"}};
  if (const TTranslatedNames* names = Game.Names()) {
    const std::string* translated = item != nullptr ? names->Item(Index) : nullptr;
    // Position 5 follows "name", after part, block, category and item. A missing translation is an
    // empty cell here, where PickRecord gives a no-value.
    row.insert(row.begin() + 5, {"translated_name", translated != nullptr ? *translated : std::string(),
                                 TShownIn::Everywhere, "Translation"});
  }
  return row;
}

// Joins the category names with single spaces; an empty From leaves the cell empty. The block
// number differs from that of the pick rows, which sets the two apart in text.
TRecord SummaryRow(std::string Part, std::string Statistic, TRecordValue Value, const std::vector<int>& From) {
  std::string words;
  for (const int category : From) words += (words.empty() ? "" : " ") + std::string(CategoryName(category));
  return {{"part", std::move(Part), TShownIn::CsvOnly},
          {"block", SummaryBlock, TShownIn::Block},
          {"statistic", std::move(Statistic), TShownIn::Everywhere, "Statistic"},
          {"value", std::move(Value), TShownIn::Everywhere, "Value"},
          {"from", std::move(words), TShownIn::Everywhere, "From"}};
}

}  // namespace

TRecord BuildRecord(const TGameModel& Game, const TBuild& Build) {
  const TBuildSummary summary = SummariseBuild(Game, Build);
  std::vector<TRecord> picks;
  for (const auto& [category, index] : PicksOf(Build)) picks.push_back(PickRecord(Game, category, index));
  std::vector<TRecord> sums;
  for (const TBuildSum& sum : summary.Sums)
    sums.push_back({{"title", sum.Title},
                    {"names", TLines(sum.Names.begin(), sum.Names.end())},
                    {"value", sum.Value},
                    {"categories", SumCategoryNames(sum.Categories)}});
  return {{"unit", TGroup{UnitReference(Game, Build.Unit)}},
          {"picks", ListOf(std::move(picks))},
          {"sums", ListOf(std::move(sums))},
          {"energy", TGroup{{{"energy_use", summary.EnergyUse},
                             {"energy_regen", NumberOr(summary.EnergyRegen)},
                             {"max_energy", NumberOr(summary.MaxEnergy)},
                             {"text", EnergyLine(summary)}}}},
          {"tech_level", summary.TechLevel ? TRecordValue(std::int64_t{*summary.TechLevel}) : TNoValue{}}};
}

std::vector<TRecord> BuildRows(const TGameModel& Game, const TBuild& Build) {
  const TBuildSummary summary = SummariseBuild(Game, Build);
  std::vector<TRecord> rows;
  for (const auto& [category, index] : PicksOf(Build)) rows.push_back(PickRow(Game, category, index, false));
  for (const TBuildSum& sum : summary.Sums) rows.push_back(SummaryRow("sum", sum.Title, sum.Value, sum.Categories));
  const std::vector<int> power = {CategoryPower};
  // The power's numbers stand beside the total Energy Use, also when only one pick stores one.
  const bool summed = std::any_of(summary.Sums.begin(), summary.Sums.end(),
                                  [](const TBuildSum& Sum) { return Sum.Title == EnergyUseTitle; });
  // When Energy Use is already among the sums, a second row would repeat it. Otherwise it gets its
  // own row if a pick stores one or a regen stands beside it: one pick with 48 gives a row of 48,
  // a regen without any use gives 0, and a build with neither gives no row.
  if (!summed && (summary.EnergyRegen || !summary.EnergyUseCategories.empty()))
    rows.push_back(SummaryRow("energy", std::string(EnergyUseTitle), summary.EnergyUse, summary.EnergyUseCategories));
  if (summary.EnergyRegen) rows.push_back(SummaryRow("energy", std::string(EnergyRegenTitle), *summary.EnergyRegen, power));
  if (summary.MaxEnergy) rows.push_back(SummaryRow("energy", std::string(MaxEnergyTitle), *summary.MaxEnergy, power));
  if (summary.TechLevel)
    rows.push_back(SummaryRow("highest", "Highest " + std::string(TechLevelTitle), std::int64_t{*summary.TechLevel},
                              {*summary.TechLevelCategory}));
  return rows;
}

TRecord BuildShape(const TGameModel& Game) {
  TRecord shape = PickRow(Game, CategoryEngine, 0, true);
  // Part and block are already in the pick columns and would appear twice. The fields can be moved
  // out because the row is a temporary that lives until the loop ends.
  for (TRecordField& field : SummaryRow("", "", std::string(), {}))
    if (field.Name != "part" && field.Name != "block") shape.push_back(std::move(field));
  return shape;
}

TRecord BuildStateRecord(const TGameModel& Game, const TBuild& Build) {
  TGroup picks;
  // Goes over the slots directly instead of through PicksOf, because empty categories must appear
  // here too, with a no-value.
  for (int category = CategoryEngine; category <= CategoryMisc; ++category) {
    const std::optional<std::size_t>& pick = Build.Picks[static_cast<std::size_t>(category - 1)];
    picks.Members.push_back({CategoryName(category), pick ? TRecordValue(static_cast<std::int64_t>(*pick)) : TNoValue{}});
  }
  return {{"unit", std::int64_t{Build.Unit}}, {"picks", std::move(picks)}, {"summary", TGroup{BuildRecord(Game, Build)}}};
}
