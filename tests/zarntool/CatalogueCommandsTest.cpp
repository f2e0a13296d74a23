// SPDX-License-Identifier: GPL-3.0-or-later
// items, units, mounts and commands on the demo install, each checked against
// what the catalogue layer itself says of the same files.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "catalogue/ItemTableModel.h"
#include "catalogue/UnitClasses.h"
#include "data/GameFiles.h"
#include "data/ZarnStream.h"
#include "platform/win/CodePage932.h"
#include "zarntool/ToolTestSupport.h"

namespace {

// The stats fields each body layout stores, by the names of the JSON.
const std::map<TItemLayout, std::set<std::string>>& StoredFields() {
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

unsigned FieldValue(const TItemInfo& item, const std::string& name) {
  const std::map<std::string, unsigned> values = {
      {"value_w", item.ValueW},         {"value_s", item.ValueS},         {"value_c", item.ValueC},
      {"energy_use", item.EnergyUse},   {"fire_power", item.FirePower},   {"range", item.Range},
      {"cool_down", item.CoolDown},     {"target_kind", item.TargetKind}, {"energy_regen", item.EnergyRegen},
      {"max_energy", item.MaxEnergy},   {"power_kind", item.PowerKind},   {"efficiency", item.Efficiency},
      {"sensor_kind", item.SensorKind}, {"slot", item.Slot},              {"command_no", item.CommandNo},
      {"stat_a", item.StatA},           {"stat_b", item.StatB},           {"aux", item.Aux}};
  return values.at(name);
}

const char* const CategoryKeys[] = {"engine", "power", "computer", "weapon", "armor", "sensor", "misc"};

void ExpectItemMatches(const TJson& json, const TLoadedCatalogue& catalogue, std::size_t index) {
  SCOPED_TRACE("item " + std::to_string(index));
  const TItemInfo& item = catalogue.Items.at(index);
  EXPECT_EQ(json["index"], index);
  EXPECT_EQ(json["code"], item.ItemCode);
  EXPECT_EQ(json["name"], Cp932ToUtf8(item.Name));
  EXPECT_EQ(json["icon"], item.IconNo);
  EXPECT_EQ(json["tech_level"], item.TechLevel);
  const TItemAssignment* assignment = FindItemAssignment(item.ItemCode);
  if (assignment)
    EXPECT_EQ(json["category"], CategoryKeys[assignment->Category - 1]);
  else
    EXPECT_TRUE(json["category"].is_null());
  std::set<std::string> keys;
  for (const auto& [name, value] : json["stats"].items()) {
    keys.insert(name);
    EXPECT_EQ(value, FieldValue(item, name)) << name;
  }
  EXPECT_EQ(keys, StoredFields().at(ItemLayoutOf(item.ItemCode)));
  EXPECT_EQ(json["units"].get<std::vector<int>>(), UnitsHolding(catalogue.Units, static_cast<std::int32_t>(index)));
}

}  // namespace

TEST(ZarnToolCatalogue, ItemsAreTheItemFileInFileOrder) {
  const TLoadedCatalogue catalogue = LoadCatalogueOf(DemoDir());
  const TJson items = ToolJson(DemoDir(), {"items"});
  ASSERT_EQ(items.size(), catalogue.Items.size());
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
    int unitClass = 0;
    while (u >= UnitClassStart[static_cast<std::size_t>(unitClass + 1)]) ++unitClass;
    EXPECT_EQ(json["class"], std::string(UnitClassNames[static_cast<std::size_t>(unitClass)]));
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
  const TLoadedCatalogue catalogue = LoadCatalogueOf(DemoDir());
  TArrayMiscIconInfo commands;
  LoadMiscIconInfo(commands, GameExePath(DemoDir().string() + "/"));
  const TProgramResult result = RunTool({"--game-dir", DemoDir().string(), "--format", "csv", "units"});
  ASSERT_EQ(result.ExitStatus, 0) << result.Err;
  const auto records = ParseCsv(result.Out);
  ASSERT_FALSE(records.empty());
  const std::vector<std::string>& header = records[0];
  auto column = [&](const std::string& title) {
    for (std::size_t i = 0; i < header.size(); ++i)
      if (header[i] == title) return i;
    ADD_FAILURE() << "no column " << title;
    return header.size();
  };
  std::size_t rows = 0;
  std::set<int> categoriesSeen;
  for (int u = 0; u < UnitCount; ++u)
    for (int c = 1; c <= CategoryCount; ++c) {
      const auto& list = catalogue.Units[static_cast<std::size_t>(u)].ItemLists[static_cast<std::size_t>(c - 1)];
      const TItemTable shown = MakeItemTable(catalogue.Items, catalogue.Units, commands, u, c);
      for (std::size_t p = 0; p < list.size(); ++p) {
        ++rows;
        ASSERT_LT(rows, records.size());
        const std::vector<std::string>& record = records[rows];
        ASSERT_EQ(record.size(), header.size());
        EXPECT_EQ(record[column("unit")], std::to_string(u));
        EXPECT_EQ(record[column("category")], CategoryKeys[c - 1]);
        EXPECT_EQ(record[column("item")], std::to_string(list[p]));
        const std::vector<std::string>& titles = ItemTableTitles(c);
        ASSERT_LT(p, shown.Rows.size());
        EXPECT_EQ(shown.Rows[p].Item, list[p]);
        const auto& cells = shown.Rows[p].Cells;
        for (std::size_t col = 1; col < titles.size(); ++col) {
          if (cells[col].Text.empty()) continue;
          // "Energy use" of computers shares the column of every other "Energy Use".
          const std::string title = titles[col] == "Energy use" ? "Energy Use" : titles[col];
          EXPECT_EQ(record[column(title)], Cp932ToUtf8(cells[col].Text)) << title << ", unit " << u;
          categoriesSeen.insert(c);
        }
      }
    }
  EXPECT_EQ(records.size(), rows + 1);
  EXPECT_EQ(categoriesSeen.size(), static_cast<std::size_t>(CategoryCount));
}

TEST(ZarnToolCatalogue, CommandsAreTheViewersCommandTable) {
  TArrayMiscIconInfo table;
  LoadMiscIconInfo(table, GameExePath(DemoDir().string() + "/"));
  const TJson commands = ToolJson(DemoDir(), {"commands"});
  ASSERT_EQ(commands.size(), static_cast<std::size_t>(MiscIconCount));
  int pairs = 0;
  for (int slot = 0; slot < MiscIconCount; ++slot) {
    SCOPED_TRACE("slot " + std::to_string(slot));
    const TMiscIconInfo& entry = table[static_cast<std::size_t>(slot)];
    const TJson& json = commands[static_cast<std::size_t>(slot)];
    auto number = [](std::uint8_t value) { return value == 255 ? TJson(nullptr) : TJson(value); };
    EXPECT_EQ(json["slot"], slot);
    EXPECT_EQ(json["first"], number(entry.FirstCommand));
    EXPECT_EQ(json["second"], number(entry.SecondCommand));
    EXPECT_EQ(json["first_icon"], number(entry.FirstIcon));
    EXPECT_EQ(json["second_icon"], number(entry.SecondIcon));
    std::string caption;
    for (const TJson& line : json["caption"]) caption += (caption.empty() ? "" : "\r\n") + line.get<std::string>();
    EXPECT_EQ(caption, Cp932ToUtf8(entry.Caption));
    pairs += json["caption"].size() == 2 ? 1 : 0;
  }
  EXPECT_GT(pairs, 0) << "the demo's table should hold two-line captions";
}

// Reverse look-up: by record index, by code in hex and in decimal, and by
// names written otherwise than the file writes them.
TEST(ZarnToolCatalogue, MountsFindsItemsAndTheirUnits) {
  const TLoadedCatalogue catalogue = LoadCatalogueOf(DemoDir());
  auto indexesWhere = [&](auto wanted) {
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < catalogue.Items.size(); ++i)
      if (wanted(catalogue.Items[i])) found.push_back(i);
    return found;
  };
  auto nameHolds = [](const char* text) {
    return [text](const TItemInfo& item) { return Cp932ToUtf8(item.Name).find(text) != std::string::npos; };
  };
  const std::uint16_t code = catalogue.Items.at(12).ItemCode;
  char hex[16];
  std::snprintf(hex, sizeof hex, "0x%04X", code);
  struct TCase {
    std::string Query;
    std::vector<std::size_t> Expected;
  } cases[] = {
      {"#12", {12}},
      {hex, indexesWhere([code](const TItemInfo& item) { return item.ItemCode == code; })},
      {std::to_string(code), indexesWhere([code](const TItemInfo& item) { return item.ItemCode == code; })},
      {"ｿｰﾗｰ", indexesWhere(nameHolds("ソーラー"))},
      {"mk.ii", indexesWhere(nameHolds("Mk.II"))},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Query);
    if (c.Query[0] != '#') {
      EXPECT_GT(c.Expected.size(), 1u) << "the demo should hold several matches";
    }
    const TJson found = ToolJson(DemoDir(), {"mounts", c.Query});
    ASSERT_EQ(found.size(), c.Expected.size());
    for (std::size_t k = 0; k < found.size(); ++k) {
      ExpectItemMatches(found[k]["item"], catalogue, c.Expected[k]);
      std::vector<int> units;
      for (const TJson& unit : found[k]["units"]) {
        units.push_back(unit["index"]);
        EXPECT_EQ(unit["name"], Cp932ToUtf8(catalogue.Units[unit["index"].get<std::size_t>()].Name));
      }
      EXPECT_EQ(units, UnitsHolding(catalogue.Units, static_cast<std::int32_t>(c.Expected[k])));
    }
  }
}

TEST(ZarnToolCatalogue, InfoTellsWhatWasFound) {
  const TJson info = ToolJson(DemoDir(), {"info"});
  EXPECT_EQ(info["found_by"], "option");
  EXPECT_EQ(info["game_dir"], DemoDir().string() + "/");
  EXPECT_EQ(info["items"], LoadCatalogueOf(DemoDir()).Items.size());
  EXPECT_EQ(info["command_table"], true);
  ASSERT_EQ(info["archives"].size(), ArchiveFileNames.size());
  for (std::size_t a = 0; a < ArchiveFileNames.size(); ++a) {
    const TReadResult<TZarnStream> archive = TZarnStream::Open((DemoDir() / ArchiveFileNames[a]).string());
    ASSERT_TRUE(archive.Ok());
    EXPECT_EQ(info["archives"][a]["file"], ArchiveFileNames[a]);
    EXPECT_EQ(info["archives"][a]["entries"], archive->Index().size());
  }
}
