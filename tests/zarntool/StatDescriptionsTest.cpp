// SPDX-License-Identifier: GPL-3.0-or-later
// The statistic descriptions against the window's item table: the same
// titles in the same order, the same shown texts, the quantity the window's
// filter reads, and JSON names that really are the numbers behind each cell.
#include <gtest/gtest.h>

#include "catalogue/ItemTableCopy.h"
#include "catalogue/ItemTableModel.h"
#include "catalogue/ItemTableSort.h"
#include "platform/win/CodePage932.h"
#include "report/ItemFields.h"
#include "report/StatDescriptions.h"
#include "zarntool/Game.h"
#include "zarntool/ToolTestSupport.h"

namespace {

const TGameModel& Demo() {
  static const auto game = OpenGame(DemoDir().string(), TGameScope::CatalogueOnly);
  return *game;
}

std::vector<std::size_t> ItemsOf(int Category) {
  std::vector<std::size_t> items;
  for (std::size_t i = 0; i < Demo().Items().size(); ++i)
    if (ItemCategory(Demo().Items()[i]) == Category) items.push_back(i);
  return items;
}

std::vector<TItemTableCell> Cells(const TItemInfo& Item, int Category) {
  TArrayItemInfo items{Item};
  return MakeItemTableRow(items, Demo().MiscIcons(), Category, 0).Cells;
}

TItemBodyField const* BodyField(std::string_view Name) {
  for (const TItemBodyField& field : ItemBodyFields)
    if (Name == field.Name()) return &field;
  return nullptr;
}

void SetStored(TItemInfo& Item, const TItemBodyField& Field, unsigned Value) {
  if (Field.ByteMember() != nullptr)
    Item.*Field.ByteMember() = static_cast<std::uint8_t>(Value);
  else
    Item.*Field.WordMember() = static_cast<std::uint16_t>(Value);
}

}  // namespace

TEST(StatDescriptions, TitlesAreTheWindowsInItsOrder) {
  for (int category = CategoryEngine; category <= CategoryMisc; ++category) {
    const std::vector<std::string>& window = ItemTableTitles(category);
    std::vector<std::string> described;
    for (const TStatDescription& stat : StatDescriptions(category)) described.emplace_back(stat.Title);
    EXPECT_EQ(described, std::vector<std::string>(window.begin() + ItemIconColumn + 1, window.end()))
        << CategoryName(category);
    for (const TStatDescription& stat : StatDescriptions(category)) {
      EXPECT_EQ(StatTitled(category, stat.Title), &stat);
      for (const std::string_view name : stat.Names) EXPECT_EQ(StatNamed(category, name), &stat) << name;
      // The category's own layout stores what its window shows.
      const std::vector<std::string> layouts = StoringLayouts(stat);
      EXPECT_NE(std::find(layouts.begin(), layouts.end(), CategoryName(category)), layouts.end()) << stat.Title;
    }
  }
  EXPECT_EQ(StatNamed(CategoryEngine, "aux"), nullptr);
  EXPECT_EQ(StatTitled(CategoryComputer, "energy use"), StatNamed(CategoryComputer, "energy_use"));
  EXPECT_TRUE(StatDescriptions(0).empty());
  EXPECT_TRUE(StatDescriptions(CategoryMisc + 1).empty());
}

// Every demo item of every category: the shown text is the window's cell
// text, or the word for the kind icon the window draws; the quantity is the
// first number the window's filter reads from the cell.
TEST(StatDescriptions, ShownValuesAreTheWindowsCells) {
  for (int category = CategoryEngine; category <= CategoryMisc; ++category) {
    const std::vector<std::size_t> items = ItemsOf(category);
    ASSERT_FALSE(items.empty()) << CategoryName(category);
    const std::span<const TStatDescription> stats = StatDescriptions(category);
    for (const std::size_t i : items) {
      const TItemInfo& item = Demo().Items()[i];
      const std::vector<TItemTableCell> cells = Cells(item, category);
      TItemTableRow row{0, cells};
      for (std::size_t s = 0; s < stats.size(); ++s) {
        const TStatDescription& stat = stats[s];
        const int column = static_cast<int>(s) + ItemIconColumn + 1;
        const TItemTableCell& cell = cells[static_cast<std::size_t>(column)];
        SCOPED_TRACE(std::string(CategoryName(category)) + " #" + std::to_string(i) + " " + std::string(stat.Title));
        const std::string shown = ShownText(stat, item, Demo().MiscIcons());
        if (cell.Icon.Kind == TCellIconKind::Target)
          EXPECT_EQ(shown, TargetKindWord(cell.Icon.Number));
        else if (cell.Icon.Kind == TCellIconKind::Sensor)
          EXPECT_EQ(shown, SensorKindWord(cell.Icon.Number));
        else
          EXPECT_EQ(shown, Cp932ToUtf8(cell.Text));
        if (stat.Shown == TShownAs::TargetWords || stat.Shown == TShownAs::SensorWords) {
          EXPECT_FALSE(shown.empty());
        }
        const std::optional<double> quantity = ShownQuantity(stat, item);
        const TSortKey key = CellSortKey(row, column);
        if (quantity) {
          ASSERT_TRUE(key.HasNumbers);
          EXPECT_DOUBLE_EQ(*quantity, key.Numbers.front());
          EXPECT_TRUE(RowPassesFilter(row, {column, *quantity, *quantity}));
        }
      }
    }
  }
}

// Each stored number named by a description changes that column's cell and
// no other: Health is stat_a for an engine, Max Complexity for a computer.
TEST(StatDescriptions, JsonNamesAreTheNumbersBehindTheCells) {
  for (int category = CategoryEngine; category <= CategoryMisc; ++category) {
    const TItemInfo& item = Demo().Items()[ItemsOf(category).front()];
    const std::vector<TItemTableCell> before = Cells(item, category);
    const std::span<const TStatDescription> stats = StatDescriptions(category);
    for (std::size_t s = 0; s < stats.size(); ++s) {
      const std::size_t column = s + ItemIconColumn + 1;
      for (const std::string_view name : stats[s].Names) {
        SCOPED_TRACE(std::string(CategoryName(category)) + " " + std::string(stats[s].Title) + " " + std::string(name));
        const TItemBodyField* field = BodyField(name);
        if (name == "name") {
          ASSERT_EQ(field, nullptr);
          continue;
        }
        ASSERT_NE(field, nullptr);
        EXPECT_TRUE(field->Get(item) == 0 || ItemBodyCarries(ItemLayoutOf(item.ItemCode), *field));
        // Some other values show the same (two power kinds read the same
        // word): the first value that shows otherwise.
        bool changed = false;
        for (unsigned step = 1; step <= 8 && !changed; ++step) {
          TItemInfo other = item;
          SetStored(other, *field, field->Get(item) + step);
          const std::vector<TItemTableCell> after = Cells(other, category);
          for (std::size_t c = 0; c < after.size(); ++c)
            if (c != column) {
              EXPECT_EQ(after[c], before[c]) << "column " << c;
            }
          changed = after[column] != before[column];
        }
        EXPECT_TRUE(changed);
      }
    }
  }
}
