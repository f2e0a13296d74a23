// SPDX-License-Identifier: GPL-3.0-or-later
// items, units, mounts and commands on the demo install, each checked against
// what the catalogue layer itself says of the same files.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "catalogue/ItemTableModel.h"
#include "data/FileBytes.h"
#include "catalogue/UnitClasses.h"
#include "data/GameFiles.h"
#include "data/ZarnStream.h"
#include "platform/win/CodePage932.h"
#include "zarntool/ToolTestSupport.h"

namespace {

// The stats fields each body layout stores, by the names of the JSON.
const std::map<TItemLayout, std::set<std::string>>& StoredFields() {
  // The table is built once, on the first call. A record of layout None must show an empty stats
  // object, not a missing one. A layout without a row here makes at() throw in the callers. The
  // number of rows, 8 with None, is also how many layouts the items test expects to meet in the
  // demo.
  static const std::map<TItemLayout, std::set<std::string>> fields = {
      {TItemLayout::None, {}},
      {TItemLayout::Engine, {"value_w", "value_s", "value_c", "energy_use", "aux", "stat_a", "stat_b"}},
      {TItemLayout::Computer, {"value_w", "value_s", "value_c", "energy_use", "aux", "stat_a", "stat_b"}},
      {TItemLayout::Armor, {"value_w", "value_s", "value_c", "energy_use", "aux", "stat_a", "stat_b"}},
      {TItemLayout::Power, {"value_w", "value_s", "value_c", "energy_regen", "aux", "max_energy", "power_kind"}},
      {TItemLayout::Weapon,
       {"value_w", "value_s", "value_c", "energy_use", "aux", "fire_power", "range", "cool_down", "target_kind"}},
      {TItemLayout::Sensor, {"value_w", "value_s", "value_c", "energy_use", "aux", "sensor_kind", "range"}},
      {TItemLayout::Misc, {"value_w", "value_s", "value_c", "energy_use", "slot", "command_no", "efficiency"}},
  };
  return fields;
}

// Reads the member without asking whether the record's layout stores it, so callers that care must
// check StoredFields() first: "range" can be asked of an engine and still gives a number. A name
// missing from the map makes at() throw, so a new JSON stats field needs a row here as well as in
// StoredFields().
unsigned FieldValue(const TItemInfo& Item, const std::string& Name) {
  const std::map<std::string, unsigned> values = {
      {"value_w", Item.ValueW},         {"value_s", Item.ValueS},         {"value_c", Item.ValueC},
      {"energy_use", Item.EnergyUse},   {"fire_power", Item.FirePower},   {"range", Item.Range},
      {"cool_down", Item.CoolDown},     {"target_kind", Item.TargetKind}, {"energy_regen", Item.EnergyRegen},
      {"max_energy", Item.MaxEnergy},   {"power_kind", Item.PowerKind},   {"efficiency", Item.Efficiency},
      {"sensor_kind", Item.SensorKind}, {"slot", Item.Slot},              {"command_no", Item.CommandNo},
      {"stat_a", Item.StatA},           {"stat_b", Item.StatB},           {"aux", Item.Aux}};
  return values.at(Name);
}

// The order is the category number less one: category 1 is engine, 4 is weapon at position 3, 7 is
// misc. The same position picks the list in a unit's ItemLists, so reordering these names would
// compare the wrong lists.
const char* const CategoryKeys[] = {"engine", "power", "computer", "weapon", "armor", "sensor", "misc"};

// Shared by the items, mounts and where tests. Index is the record's position in the item file,
// not in the tool's answer, so a filtered answer must be passed with the index it is expected to
// hold. The expected values come from a catalogue the test loaded itself.
void ExpectItemMatches(const TJson& Json, const TLoadedCatalogue& Catalogue, std::size_t Index) {
  SCOPED_TRACE("item " + std::to_string(Index));
  const TItemInfo& item = Catalogue.Items.at(Index);
  EXPECT_EQ(Json["index"], Index);
  EXPECT_EQ(Json["code"], item.ItemCode);
  EXPECT_EQ(Json["name"], Cp932ToUtf8(item.Name));
  EXPECT_EQ(Json["icon"], item.IconNo);
  EXPECT_EQ(Json["tech_level"], item.TechLevel);
  // The assignment is looked up by item code. A code without one must give a JSON null for the
  // category, not an empty string or a left-out key that a reader might take for a category.
  const TItemAssignment* assignment = FindItemAssignment(item.ItemCode);
  if (assignment)
    EXPECT_EQ(Json["category"], CategoryKeys[assignment->Category - 1]);
  else
    EXPECT_TRUE(Json["category"].is_null());
  // The loop checks the values that are present; gathering the names as well lets the set
  // comparison below catch a field left out, or one shown that the layout does not store. A
  // sensor, for example, must show exactly its seven, with range but without cool_down.
  std::set<std::string> keys;
  for (const auto& [name, value] : Json["stats"].items()) {
    keys.insert(name);
    EXPECT_EQ(value, FieldValue(item, name)) << name;
  }
  EXPECT_EQ(keys, StoredFields().at(ItemLayoutOf(item.ItemCode)));
  // Compared as a list, so the unit numbers must come in the order UnitsHolding gives them,
  // without repeats it does not have.
  EXPECT_EQ(Json["units"].get<std::vector<int>>(), UnitsHolding(Catalogue.Units, static_cast<std::int32_t>(Index)));
}

}  // namespace

TEST(ZarnToolCatalogue, ItemsAreTheItemFileInFileOrder) {
  const TLoadedCatalogue catalogue = LoadCatalogueOf(DemoDir());
  const TJson items = ToolJson(DemoDir(), {"items"});
  ASSERT_EQ(items.size(), catalogue.Items.size());
  // Guards against a demo file that would leave part of the stats check untried: records of all
  // eight layouts, None included, must have passed through ExpectItemMatches.
  std::set<TItemLayout> layoutsSeen;
  for (std::size_t i = 0; i < items.size(); ++i) {
    ExpectItemMatches(items[i], catalogue, i);
    layoutsSeen.insert(ItemLayoutOf(catalogue.Items[i].ItemCode));
  }
  EXPECT_EQ(layoutsSeen.size(), StoredFields().size()) << "the demo should hold every body layout";
}

TEST(ZarnToolCatalogue, UnitsHoldTheViewersListsInDisplayOrder) {
  const TLoadedCatalogue catalogue = LoadCatalogueOf(DemoDir());
  const TJson units = ToolJson(DemoDir(), {"units"});
  ASSERT_EQ(units.size(), static_cast<std::size_t>(UnitCount));
  for (int u = 0; u < UnitCount; ++u) {
    SCOPED_TRACE("unit " + std::to_string(u));
    const TUnitInfo& unit = catalogue.Units[static_cast<std::size_t>(u)];
    const TJson& json = units[static_cast<std::size_t>(u)];
    EXPECT_EQ(json["index"], u);
    EXPECT_EQ(json["name"], Cp932ToUtf8(unit.Name));
    EXPECT_EQ(json["picture"], unit.PictureFile);
    // Walks up until the next class starts beyond this unit. Were the starts 0, 5 and 9, unit 6
    // would pass 5, stop at 9 and be of class 1. For units of the last class the walk needs a
    // closing start greater than the last unit number.
    int unitClass = 0;
    while (u >= UnitClassStart[static_cast<std::size_t>(unitClass + 1)]) ++unitClass;
    EXPECT_EQ(json["class"], std::string(UnitClassNames[static_cast<std::size_t>(unitClass)]));
    // The exact count rules out a category beyond the known ones; the loop then finds the known
    // ones by name and compares the lists with their order, which is the order of display.
    ASSERT_EQ(json["items"].size(), static_cast<std::size_t>(CategoryCount));
    for (int c = 0; c < CategoryCount; ++c)
      EXPECT_EQ(json["items"][CategoryKeys[c]].get<std::vector<std::int32_t>>(),
                unit.ItemLists[static_cast<std::size_t>(c)])
          << CategoryKeys[c];
  }
}

// The CSV of the units says what the window's item table says: every cell
// with text is the table model's text under the column's title.
TEST(ZarnToolCatalogue, UnitsCsvCellsAreTheItemTableTexts) {
  // MakeItemTable works from the items, the units and the command table together, so the expected
  // texts need all three loaded here; the command table is read out of the game's executable.
  const TLoadedCatalogue catalogue = LoadCatalogueOf(DemoDir());
  TArrayMiscIconInfo commands;
  LoadMiscIconInfo(commands, MapFile((DemoDir() / GameExeName).string())->Bytes());
  const TProgramResult result = RunTool({"--game-dir", DemoDir().string(), "--format", "csv", "units"});
  ASSERT_EQ(result.ExitStatus, 0) << result.Err;
  const auto records = ParseCsv(result.Out);
  ASSERT_FALSE(records.empty());
  const std::vector<std::string>& header = records[0];
  // Cells are found by their column's title, so the test does not depend on where a column stands
  // in the file. Should a title occur twice, the first one counts.
  auto column = [&](const std::string& Title) {
    for (std::size_t i = 0; i < header.size(); ++i)
      if (header[i] == Title) return i;
    ADD_FAILURE() << "no column " << Title;
    return header.size();
  };
  // Counts the data records met so far and is also the index of the current one: it is raised
  // before use, because record 0 is the header. The loops therefore fix the order of the CSV as
  // unit, then category, then place in the list, and an empty list takes up no record.
  std::size_t rows = 0;
  std::set<int> categoriesSeen;
  for (int u = 0; u < UnitCount; ++u)
    for (int c = 1; c <= CategoryCount; ++c) {
      const auto& list = catalogue.Units[static_cast<std::size_t>(u)].ItemLists[static_cast<std::size_t>(c - 1)];
      // The table model numbers categories from 1 while ItemLists starts at 0, hence c here and c
      // - 1 for the list above.
      const TItemTable shown = MakeItemTable(catalogue.Items, catalogue.Units, commands, u, c);
      for (std::size_t p = 0; p < list.size(); ++p) {
        ++rows;
        // Fatal, so that a CSV with too few records stops the test before the index is used. Too
        // many records are caught by the count after the loops.
        ASSERT_LT(rows, records.size());
        const std::vector<std::string>& record = records[rows];
        ASSERT_EQ(record.size(), header.size());
        EXPECT_EQ(record[column("unit")], std::to_string(u));
        EXPECT_EQ(record[column("category")], CategoryKeys[c - 1]);
        EXPECT_EQ(record[column("item")], std::to_string(list[p]));
        const std::vector<std::string>& titles = ItemTableTitles(c);
        ASSERT_LT(p, shown.Rows.size());
        // The window's row and the list's entry must be the same item before their cells are worth
        // comparing; otherwise a difference in sorting would look like wrong texts.
        EXPECT_EQ(shown.Rows[p].Item, list[p]);
        const auto& cells = shown.Rows[p].Cells;
        // Starts at 1: the window's first column is not compared, as in the test of the text
        // columns further down.
        for (std::size_t col = 1; col < titles.size(); ++col) {
          // A cell the window leaves empty makes no demand on the CSV, which has one set of
          // columns for all categories and so may lack a counterpart.
          if (cells[col].Text.empty()) continue;
          // "Energy use" of computers shares the column of every other "Energy Use".
          const std::string title = titles[col] == "Energy use" ? "Energy Use" : titles[col];
          EXPECT_EQ(record[column(title)], Cp932ToUtf8(cells[col].Text)) << title << ", unit " << u;
          // Noted only after a cell with text was compared, so the final count proves that no
          // category passed merely by having empty cells or no items.
          categoriesSeen.insert(c);
        }
      }
    }
  EXPECT_EQ(records.size(), rows + 1);
  EXPECT_EQ(categoriesSeen.size(), static_cast<std::size_t>(CategoryCount));
}

TEST(ZarnToolCatalogue, CommandsAreTheViewersCommandTable) {
  TArrayMiscIconInfo table;
  LoadMiscIconInfo(table, MapFile((DemoDir() / GameExeName).string())->Bytes());
  const TJson commands = ToolJson(DemoDir(), {"commands"});
  ASSERT_EQ(commands.size(), static_cast<std::size_t>(MiscIconCount));
  int pairs = 0;
  for (int slot = 0; slot < MiscIconCount; ++slot) {
    SCOPED_TRACE("slot " + std::to_string(slot));
    const TMiscIconInfo& entry = table[static_cast<std::size_t>(slot)];
    const TJson& json = commands[static_cast<std::size_t>(slot)];
    // The table marks an absent command or icon with 255, which the JSON must give as null; any
    // other byte, 0 included, is a real number and stays one.
    auto number = [](std::uint8_t Value) { return Value == 255 ? TJson(nullptr) : TJson(Value); };
    EXPECT_EQ(json["slot"], slot);
    EXPECT_EQ(json["first"], number(entry.FirstCommand));
    EXPECT_EQ(json["second"], number(entry.SecondCommand));
    EXPECT_EQ(json["first_icon"], number(entry.FirstIcon));
    EXPECT_EQ(json["second_icon"], number(entry.SecondIcon));
    std::string caption;
    // The JSON splits a caption into lines, and the table keeps them in one string. Joining puts
    // the line break between lines only, so "A" and "B" become "A\r\nB", a single line gets no
    // break, and an empty list must match an empty caption.
    for (const TJson& line : json["caption"]) caption += (caption.empty() ? "" : "\r\n") + line.get<std::string>();
    EXPECT_EQ(caption, Cp932ToUtf8(entry.Caption));
    // Without a caption of two lines in the demo, the splitting would not be tried at all, so the
    // test insists on finding one.
    pairs += json["caption"].size() == 2 ? 1 : 0;
  }
  EXPECT_GT(pairs, 0) << "the demo's table should hold two-line captions";
}

// Reverse look-up: by record index, by code in hex and in decimal, and by
// names written otherwise than the file writes them.
TEST(ZarnToolCatalogue, MountsFindsItemsAndTheirUnits) {
  const TLoadedCatalogue catalogue = LoadCatalogueOf(DemoDir());
  // Gives the matching records in file order. The results of mounts are compared with this
  // position by position, so the tool must keep that order too.
  auto indexesWhere = [&](auto Wanted) {
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < catalogue.Items.size(); ++i)
      if (Wanted(catalogue.Items[i])) found.push_back(i);
    return found;
  };
  // A plain search for the bytes of the text in UTF-8, with no folding of case or width. The
  // expected side must therefore be spelled as the file has it, "Mk.II" for the query "mk.ii" and
  // full-width "ソーラー" for the half-width one; the folding is the tool's to do.
  auto nameHolds = [](const char* Text) {
    return [Text](const TItemInfo& Item) { return Cp932ToUtf8(Item.Name).find(Text) != std::string::npos; };
  };
  // Taking the code from record 12 lets the hex and decimal queries be tested without a fixed
  // code. The number is padded to four digits: 4001 would be written 0x0FA1.
  const std::uint16_t code = catalogue.Items.at(12).ItemCode;
  char hex[16];
  std::snprintf(hex, sizeof hex, "0x%04X", code);
  struct TCase {
    std::string Query;
    std::vector<std::size_t> Expected;
  } cases[] = {
      {"#12", {12}},
      {hex, indexesWhere([code](const TItemInfo& Item) { return Item.ItemCode == code; })},
      {std::to_string(code), indexesWhere([code](const TItemInfo& Item) { return Item.ItemCode == code; })},
      {"ｿｰﾗｰ", indexesWhere(nameHolds("ソーラー"))},
      {"mk.ii", indexesWhere(nameHolds("Mk.II"))},
      // An icon's sprite name: every item whose icon number reduces to 8.
      {"ITEM-008", indexesWhere([](const TItemInfo& Item) { return Item.IconNo % 10000 == 8; })},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Query);
    // A code or a name may fit several records, and an answer with only the first would pass
    // unnoticed if the demo held just one. "#12" names one record by its nature, and a sprite may
    // belong to one, so those two are let off.
    if (c.Query[0] != '#' && c.Query.rfind("ITEM-", 0) != 0) {
      EXPECT_GT(c.Expected.size(), 1u) << "the demo should hold several matches";
    }
    EXPECT_FALSE(c.Expected.empty());
    const TJson found = ToolJson(DemoDir(), {"mounts", c.Query});
    ASSERT_EQ(found.size(), c.Expected.size());
    for (std::size_t k = 0; k < found.size(); ++k) {
      ExpectItemMatches(found[k]["item"], catalogue, c.Expected[k]);
      // Here the units are objects with an index and a name, unlike the bare numbers inside "item"
      // that ExpectItemMatches has checked. Both must tell the same units in the same order.
      std::vector<int> units;
      for (const TJson& unit : found[k]["units"]) {
        units.push_back(unit["index"]);
        EXPECT_EQ(unit["name"], Cp932ToUtf8(catalogue.Units[unit["index"].get<std::size_t>()].Name));
      }
      EXPECT_EQ(units, UnitsHolding(catalogue.Units, static_cast<std::int32_t>(c.Expected[k])));
    }
  }
}

TEST(ZarnToolCatalogue, WhereKeepsTheRecordsThatHoldEveryCondition) {
  const TLoadedCatalogue catalogue = LoadCatalogueOf(DemoDir());
  // A stats field counts only where the record's layout stores it.
  auto stored = [](const TItemInfo& Item, const std::string& Name) {
    // The members of TItemInfo can be read for any record, so without this test a predicate such
    // as Range < 100 would also take engines, which store no range.
    return StoredFields().at(ItemLayoutOf(Item.ItemCode)).count(Name) > 0;
  };
  // 0 for a code the assignment does not know.
  auto categoryOf = [](const TItemInfo& Item) {
    const TItemAssignment* assignment = FindItemAssignment(Item.ItemCode);
    return assignment == nullptr ? 0 : assignment->Category;
  };
  // Each case pairs the conditions with the same rule written in C++. Upper and lower case can
  // matter: "Range >= 12" counts tiles and so means a stored 12 * 20 = 240, while "range >= 12"
  // means the stored 12. "Cool Down < 2" likewise means a stored value below 200.
  struct TCase {
    std::vector<std::string> Where;
    std::function<bool(std::size_t, const TItemInfo&)> Holds;
  } cases[] = {
      {{"range>=150"}, [&](std::size_t, const TItemInfo& I) { return stored(I, "range") && I.Range >= 150; }},
      // != does not take the records that lack the field: engines store no range.
      {{"range!=0"}, [&](std::size_t, const TItemInfo& I) { return stored(I, "range") && I.Range != 0; }},
      {{"tech_level<=3"}, [](std::size_t, const TItemInfo& I) { return I.TechLevel <= 3; }},
      {{"fire_power>100", "tech_level<8"},
       [&](std::size_t, const TItemInfo& I) { return stored(I, "fire_power") && I.FirePower > 100 && I.TechLevel < 8; }},
      {{"code=4001"}, [](std::size_t, const TItemInfo& I) { return I.ItemCode == 4001; }},
      {{"index<10", "index>=5"}, [](std::size_t N, const TItemInfo&) { return N >= 5 && N < 10; }},
      {{"icon>10000"}, [](std::size_t, const TItemInfo& I) { return I.IconNo > 10000; }},
      {{"max_energy<4.5e2"}, [&](std::size_t, const TItemInfo& I) { return stored(I, "max_energy") && I.MaxEnergy < 450; }},
      // Spaces around the operator, as people write it.
      {{"range > 300"}, [&](std::size_t, const TItemInfo& I) { return stored(I, "range") && I.Range > 300; }},
      {{" tech_level <= 3 "}, [](std::size_t, const TItemInfo& I) { return I.TechLevel <= 3; }},
      // Sensors store a range too: the category keeps them apart.
      {{"category=weapon", "range >= 150"},
       [&](std::size_t, const TItemInfo& I) { return categoryOf(I) == 4 && I.Range >= 150; }},
      {{"category = 6"}, [&](std::size_t, const TItemInfo& I) { return categoryOf(I) == 6; }},
      {{"category=MISC"}, [&](std::size_t, const TItemInfo& I) { return categoryOf(I) == 7; }},
      // A record that no unit mounts has no category, so it matches neither = nor !=.
      {{"category!=engine"}, [&](std::size_t, const TItemInfo& I) { return categoryOf(I) > 1; }},
      // A window's title compares what the window shows; a JSON name, what the file stores.
      {{"Cool Down < 2"}, [&](std::size_t, const TItemInfo& I) { return categoryOf(I) == 4 && I.CoolDown < 200; }},
      {{"cool_down < 200"}, [&](std::size_t, const TItemInfo& I) { return stored(I, "cool_down") && I.CoolDown < 200; }},
      // A range's first number: whole tiles of 20.
      {{"Range >= 12"},
       [&](std::size_t, const TItemInfo& I) { return (categoryOf(I) == 4 || categoryOf(I) == 6) && I.Range >= 240; }},
      {{"range >= 12"}, [&](std::size_t, const TItemInfo& I) { return stored(I, "range") && I.Range >= 12; }},
      // Health is stat_a of an engine and an armor, not of a computer (its Max Complexity).
      {{"Health > 200"},
       [&](std::size_t, const TItemInfo& I) { return (categoryOf(I) == 1 || categoryOf(I) == 5) && I.StatA > 200; }},
      {{"energy use <= 5"}, [&](std::size_t, const TItemInfo& I) {
         // Category 0 has no window table and 2 is power, which stores energy_regen instead.
         // Computers, category 3, do count although their title is spelled "Energy use": the title
         // is matched without regard to case.
         return categoryOf(I) != 0 && categoryOf(I) != 2 && I.EnergyUse <= 5;
       }},
      {{"Slot = 2"}, [&](std::size_t, const TItemInfo& I) { return categoryOf(I) == 7 && I.Slot == 8; }},
  };
  for (const TCase& c : cases) {
    std::vector<std::string> args = {"items"};
    // Every condition gets a --where of its own, and a record must meet them all: "index<10" with
    // "index>=5" leaves records 5 to 9.
    for (const std::string& where : c.Where) args.insert(args.end(), {"--where", where});
    SCOPED_TRACE(args.back());
    std::vector<std::size_t> expected;
    for (std::size_t i = 0; i < catalogue.Items.size(); ++i)
      if (c.Holds(i, catalogue.Items[i])) expected.push_back(i);
    // A case that keeps nothing, or keeps everything, would also pass with a filter that does not
    // work, so the expected answer must be a true part of the file.
    EXPECT_FALSE(expected.empty()) << "the demo should hold records for every case";
    EXPECT_LT(expected.size(), catalogue.Items.size());
    const TJson items = ToolJson(DemoDir(), args);
    std::vector<std::size_t> found;
    for (const TJson& item : items) found.push_back(item["index"]);
    EXPECT_EQ(found, expected);
    // The indexes settle which records were kept; one record compared in full is enough to show
    // that a filtered answer has the same form as an unfiltered one.
    if (!found.empty()) ExpectItemMatches(items[0], catalogue, found[0]);
  }
}

TEST(ZarnToolCatalogue, CompareListsWhatAnyOfTheUnitsMountsAndWhoDoes) {
  const TLoadedCatalogue catalogue = LoadCatalogueOf(DemoDir());
  // Two units and four are the smallest and largest numbers compare accepts. They are kept as
  // strings, since they serve as arguments first and are turned into numbers for the look-ups.
  for (const std::vector<std::string>& units : std::vector<std::vector<std::string>>{{"0", "1"}, {"15", "16", "17", "18"}}) {
    std::vector<std::string> args = {"compare"};
    args.insert(args.end(), units.begin(), units.end());
    SCOPED_TRACE(args[1] + "," + args[2]);
    const TJson compared = ToolJson(DemoDir(), args);
    ASSERT_EQ(compared["units"].size(), units.size());
    ASSERT_EQ(compared["categories"].size(), 7u);
    for (int category = 1; category <= 7; ++category) {
      const TJson& rows = compared["categories"][CategoryKeys[category - 1]];
      // Every item of any unit's list, each once, in tech-level order.
      std::set<int> expected;
      for (const std::string& u : units)
        for (const std::int32_t item : catalogue.Units[std::stoul(u)].ItemLists[category - 1]) expected.insert(item);
      // The set catches an item listed twice, which a unit-by-unit listing would produce for
      // shared items. lastLevel starts below 0 so that a first row of level 0 passes, and equal
      // levels may follow each other in any order.
      std::set<int> seen;
      int lastLevel = -1;
      for (const TJson& row : rows) {
        const int item = row["item"]["index"];
        EXPECT_TRUE(seen.insert(item).second) << "item " << item << " twice";
        EXPECT_GE(row["item"]["tech_level"].get<int>(), lastLevel);
        lastLevel = row["item"]["tech_level"];
        ASSERT_EQ(row["mounts"].size(), units.size());
        // The flags in "mounts" stand in the order of the units on the command line, not by unit
        // number, so each is checked against the list of the unit given in that place.
        for (std::size_t k = 0; k < units.size(); ++k) {
          const auto& list = catalogue.Units[std::stoul(units[k])].ItemLists[category - 1];
          EXPECT_EQ(row["mounts"][k].get<bool>(), std::find(list.begin(), list.end(), item) != list.end());
        }
      }
      // Together with the check for repeats this makes the rows exactly the union of the units'
      // lists: nothing missing, nothing added.
      EXPECT_EQ(seen, expected);
    }
  }
  // One category by name, units by name (full width or half width), the text naming them.
  const TJson misc = ToolJson(DemoDir(), {"compare", "ﾋｭｰﾏﾉｲﾄﾞ", "1", "--category", "misc"});
  // The half-width name must lead to unit 0, as its full-width form would.
  EXPECT_EQ(misc["units"][0]["index"], 0);
  ASSERT_EQ(misc["categories"].size(), 1u);
  EXPECT_TRUE(misc["categories"].contains("misc"));
  const TProgramResult text = RunTool({"--game-dir", DemoDir().string(), "compare", "0", "1", "--category", "7"});
  EXPECT_EQ(text.ExitStatus, 0);
  EXPECT_NE(text.Out.find(Cp932ToUtf8(catalogue.Units[1].Name)), std::string::npos);
  // The text was asked for by category number 7 and the JSON by the name misc, over the same two
  // units. Finding the JSON's first item in the text shows that both ways of naming the category
  // lead to the same rows.
  EXPECT_NE(text.Out.find(misc["categories"]["misc"][0]["item"]["name"].get<std::string>()), std::string::npos);
}

TEST(ZarnToolCatalogue, BadConditionsAndUnitsAreMalformedCommandLines) {
  struct TCase {
    std::vector<std::string> Args;
    const char* Says;
  } cases[] = {
      {{"items", "--where", "range=>5"}, "is not a condition"},
      {{"items", "--where", "colour<3"}, "no field \"colour\""},
      {{"items", "--where", "Target=1"}, "shows no number"},
      {{"items", "--where", "W/S/C>1"}, "shows no number"},
      {{"items", "--where", "range>"}, "is not a condition"},
      // NUMBER is decimal, as every face reads a bound.
      {{"items", "--where", "range>=0x10"}, "is not a condition"},
      {{"items", "--where", "range>=1 0"}, "is not a condition"},
      {{"items", "--where", "category=cannon"}, "category=NAME"},
      {{"items", "--where", "category<4"}, "category=NAME"},
      {{"compare", "0"}, "compare needs two to four units\nusage: zarntool [--game-dir DIR | --demo] [--names FILE] [--format text|csv|json] [--bom] compare UNIT UNIT"},
      {{"compare", "0", "1", "2", "3", "4"}, "compare UNIT UNIT"},
      {{"compare", "0", "45"}, "no unit 45"},
      {{"compare", "ノイド", "1"}, "matches more than one unit: 0 ヒューマノイド, 2 バズノイド"},
      {{"compare", "nobody", "1"}, "no unit matches \"nobody\""},
      {{"compare", "0", "1", "--category", "8"}, "no category \"8\""},
  };
  // All of these must end with status 2, the one for a malformed command line, where a missing
  // archive entry gives 1. The message is searched for as a part of the error output, so its
  // surroundings may change, but nothing may reach standard output, where a script could take it
  // for data.
  for (const TCase& c : cases) {
    std::vector<std::string> args = {"--game-dir", DemoDir().string()};
    args.insert(args.end(), c.Args.begin(), c.Args.end());
    SCOPED_TRACE(c.Args.back());
    const TProgramResult result = RunTool(args);
    EXPECT_EQ(result.ExitStatus, 2);
    EXPECT_NE(result.Err.find(c.Says), std::string::npos) << result.Err;
    EXPECT_TRUE(result.Out.empty());
  }
}

TEST(ZarnToolCatalogue, InfoTellsWhatWasFound) {
  const TJson info = ToolJson(DemoDir(), {"info"});
  EXPECT_EQ(info["found_by"], "option");
  // The folder is reported with a closing slash, which DemoDir() does not have.
  EXPECT_EQ(info["game_dir"], DemoDir().string() + "/");
  EXPECT_EQ(info["items"], LoadCatalogueOf(DemoDir()).Items.size());
  EXPECT_EQ(info["command_table"], true);
  // The archives are reported in the order of ArchiveFileNames, and the count is checked first
  // because the loop indexes both by the same number. Every archive is opened again here, so the
  // entry counts do not rest on the tool's own word.
  ASSERT_EQ(info["archives"].size(), ArchiveFileNames.size());
  for (std::size_t a = 0; a < ArchiveFileNames.size(); ++a) {
    const TReadResult<TZarnStream> archive = OpenZarnStreamFile((DemoDir() / ArchiveFileNames[a]).string());
    ASSERT_TRUE(archive.Ok());
    EXPECT_EQ(info["archives"][a]["file"], ArchiveFileNames[a]);
    EXPECT_EQ(info["archives"][a]["entries"], archive->Index().size());
  }
}

// Text and CSV speak the window's language: per category its columns in its
// order under its titles, the values as it shows them, and no JSON name of a
// stored number (stat_a is Health for an engine, Max Complexity for a computer).
TEST(ZarnToolCatalogue, TextAndCsvShowTheWindowsColumnsAndValues) {
  const TProgramResult text = RunTool({"--game-dir", DemoDir().string(), "items"});
  ASSERT_EQ(text.ExitStatus, 0) << text.Err;
  const std::vector<std::string> lines = SplitLines(text.Out);
  std::set<std::string> seen;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0 && !lines[i - 1].empty()) continue;  // a block's header follows a blank line
    // "#  Code  Category  Tech Lv  Name  ...  Units": the titles between Category and Units.
    std::vector<std::string> titles;
    // Columns are parted by two or more spaces, titles have single ones inside, so "Tech Lv" stays
    // whole. At the last title no gap is found: substr then takes the rest of the line and the
    // loop ends.
    for (std::size_t at = 0; at < lines[i].size();) {
      const std::size_t end = lines[i].find("  ", at);
      titles.push_back(lines[i].substr(at, end - at));
      if (end == std::string::npos) break;
      at = lines[i].find_first_not_of(' ', end);
    }
    ASSERT_GT(titles.size(), 4u) << lines[i];
    // The block of items no unit mounts has no Category column: every cell of it is empty.
    const std::size_t at = lines[i].find("Category");
    if (at == std::string::npos) continue;
    // The header names no category, so it is read from the first row beneath, at the place where
    // the word "Category" starts in the header, up to the next space.
    const std::string category = lines.at(i + 1).substr(at, lines[i + 1].find(' ', at) - at);
    const auto known = std::find(std::begin(CategoryKeys), std::end(CategoryKeys), category);
    ASSERT_NE(known, std::end(CategoryKeys)) << category;
    // The position in CategoryKeys is raised by one, as ItemTableTitles counts from 1: weapon at
    // position 3 asks for 4.
    const std::vector<std::string>& window = ItemTableTitles(static_cast<int>(known - std::begin(CategoryKeys)) + 1);
    // Leaves out "#", "Code" and "Category" in front and "Units" at the end, which are the tool's
    // own columns. What remains must equal the window's titles after its first, in number, order
    // and spelling.
    EXPECT_EQ(std::vector<std::string>(titles.begin() + 3, titles.end() - 1),
              std::vector<std::string>(window.begin() + 1, window.end()))
        << lines[i];
    seen.insert(*known);
  }
  // Seven blocks with a category must have been compared, so a header that was skipped by mistake
  // cannot go unnoticed.
  EXPECT_EQ(seen.size(), 7u);
  EXPECT_NE(text.Out.find("s  "), std::string::npos);  // a cool-down in seconds
  const TProgramResult csv = RunTool({"--game-dir", DemoDir().string(), "--format", "csv", "units"});
  ASSERT_EQ(csv.ExitStatus, 0) << csv.Err;
  for (const std::string& output : {text.Out, csv.Out}) {
    for (const char* name : {"stat_a", "stat_b", "cool_down", "target_kind"}) EXPECT_EQ(output.find(name), std::string::npos) << name;
  }
  const auto records = ParseCsv(csv.Out);
  const auto& header = records.at(0);
  // When no column is called Target the search ends at the header's size, which the next check
  // turns into a failure before the number is used.
  const std::size_t target = static_cast<std::size_t>(std::find(header.begin(), header.end(), "Target") - header.begin());
  ASSERT_LT(target, header.size());
  std::set<std::string> words;
  for (std::size_t r = 1; r < records.size(); ++r) words.insert(records[r].at(target));
  // An exact set: the three words must each occur in the demo, and nothing else may, such as a
  // bare target number. The empty text belongs to records whose category has no target to show.
  EXPECT_EQ(words, (std::set<std::string>{"", "ground", "air", "both"}));
}
