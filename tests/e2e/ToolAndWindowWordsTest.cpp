// SPDX-License-Identifier: GPL-3.0-or-later
// zarntool's items name what the window shows for them: the sprite it looks up
// for the icon and the cells of the item's row under their column titles. Both
// programs run on the demo install; the window is read through its state dump.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "catalogue/UnitClasses.h"
#include "e2e/ProgramRun.h"
#include "support/DemoFixture.h"
#include "support/Json.h"
#include "support/TempDir.h"

// Named, not anonymous: the suite's files share one unity build.
namespace tool_and_window_words_e2e {

namespace fs = std::filesystem;

constexpr const char* ClassButtons[UnitClassCount] = {"SpdBtnUnitsINF", "SpdBtnUnitsMOB", "SpdBtnUnitsAVI",
                                                      "SpdBtnUnitsSPE"};
constexpr const char* CategoryButtons[CategoryCount + 1] = {
    "", "SpdBtnEngine", "SpdBtnPower", "SpdBtnComputer", "SpdBtnWeapon", "SpdBtnArmor", "SpdBtnSensor", "SpdBtnMisc"};

// The entry name of an icon number, as the game names its item sprites: the
// number modulo 10000, three digits after a hyphen up to 999, four from there.
TJson SpriteOf(int IconNo) {
  const int n = IconNo % 10000;
  if (n < 1 || n > 1176) return nullptr;
  char name[16];
  std::snprintf(name, sizeof name, n <= 999 ? "ITEM-%03d.XPF" : "ITEM%d.XPF", n);
  return name;
}

TEST(ToolAndWindowWords, ItemsNameTheWindowsSpriteAndCells) {
#if !defined(ZARN_TOOL)
  GTEST_SKIP() << "zarntool is not built";
#else
  const std::string& demo = DemoInstallDir();
  const TProgramResult tool = RunProgramAndWait(ZARN_TOOL, {"--game-dir", demo, "--format", "json", "items"});
  ASSERT_EQ(tool.ExitStatus, 0) << tool.Err;
  const TJson items = ParseJson(tool.Out);
  ASSERT_TRUE(items.is_array());
  ASSERT_FALSE(items.empty());

  const TTempDir out;
  // One view of every category, of units of every class.
  const struct {
    int Unit, Category;
  } views[] = {{0, 1}, {3, 2}, {16, 3}, {27, 4}, {18, 5}, {40, 6}, {18, 7}, {33, 7}};
  int rowsChecked = 0;
  for (const auto& view : views) {
    SCOPED_TRACE("unit " + std::to_string(view.Unit) + " category " + std::to_string(view.Category));
    int k = 0;
    while (view.Unit >= UnitClassStart[static_cast<std::size_t>(k + 1)]) ++k;
    const std::string actions = std::string("click:") + ClassButtons[k] + ",pick:" +
                                std::to_string(view.Unit - UnitClassStart[static_cast<std::size_t>(k)]) +
                                ",click:" + CategoryButtons[view.Category];
    const std::string dumpFile = out / "state.json";
    const TProgramResult window = RunProgramAndWait(
        ZARN_BINARY, {"--game-dir", demo, "--do", actions, "--dump-state", dumpFile},
        {{"QT_QPA_PLATFORM", std::string("offscreen")}});
    ASSERT_EQ(window.ExitStatus, 0) << window.Err;
    const TJson dump = ReadJsonObject(dumpFile);
    const TJson& grid = dump.at("grid");
    const TJson& cells = grid.at("cells");
    const TJson& titles = cells.at(0);
    const TJson& rows = grid.at("rows_info");
    for (std::size_t row = 0; row < rows.size(); ++row) {
      const int index = rows[row].at("item").get<int>();
      if (index < 0) continue;  // the "Nothing" row
      ASSERT_LT(static_cast<std::size_t>(index), items.size());
      const TJson& item = items[static_cast<std::size_t>(index)];
      const TJson& shown = cells.at(row + 1);
      // The sprite by the game's naming rule; the window found it and drew its icon.
      EXPECT_EQ(item.at("sprite"), SpriteOf(item.at("icon").get<int>())) << index;
      EXPECT_EQ(item.at("sprite").is_null(), shown.at(0).at("bitmap").is_null()) << index;
      // Every column from "Tech Lv" on, with the window's text.
      const TJson& named = item.at("cells");
      ASSERT_EQ(named.size(), titles.size() - 1) << index;
      for (std::size_t col = 1; col < titles.size(); ++col) {
        const std::string title = titles[col].at("text").get<std::string>();
        ASSERT_TRUE(named.contains(title)) << title;
        EXPECT_EQ(named.at(title).get<std::string>(), shown.at(col).at("text").get<std::string>())
            << title << ", item " << index;
      }
      ++rowsChecked;
    }
  }
  EXPECT_GT(rowsChecked, 20);
  // An item that no unit mounts has no category, and so no cells.
  int unmounted = 0;
  for (const TJson& item : items) {
    if (!item.at("category").is_null()) continue;
    ++unmounted;
    EXPECT_TRUE(item.at("cells").empty());
  }
  EXPECT_GT(unmounted, 0) << "the demo should hold an item no unit mounts";
#endif
}

}  // namespace tool_and_window_words_e2e
