// SPDX-License-Identifier: GPL-3.0-or-later
// zarntool's items name what the window shows for them: the sprite it looks up
// for the icon and the cells of the item's row under their column titles. Both
// programs run on the demo install; the window is read through its state dump.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "catalogue/UnitClasses.h"
#include "e2e/ProgramRun.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* ClassButtons[UnitClassCount] = {"SpdBtnUnitsINF", "SpdBtnUnitsMOB", "SpdBtnUnitsAVI",
                                                      "SpdBtnUnitsSPE"};
constexpr const char* CategoryButtons[CategoryCount + 1] = {
    "", "SpdBtnEngine", "SpdBtnPower", "SpdBtnComputer", "SpdBtnWeapon", "SpdBtnArmor", "SpdBtnSensor", "SpdBtnMisc"};

QJsonDocument ReadJson(const std::string& text) { return QJsonDocument::fromJson(QByteArray::fromStdString(text)); }

std::string Str(const QJsonValue& value) { return value.toString().toStdString(); }

// The entry name of an icon number, as the game names its item sprites: the
// number modulo 10000, three digits after a hyphen up to 999, four from there.
QJsonValue SpriteOf(int iconNo) {
  const int n = iconNo % 10000;
  if (n < 1 || n > 1176) return QJsonValue::Null;
  char name[16];
  std::snprintf(name, sizeof name, n <= 999 ? "ITEM-%03d.XPF" : "ITEM%d.XPF", n);
  return QString(name);
}

TEST(ToolAndWindowWords, ItemsNameTheWindowsSpriteAndCells) {
#if !defined(ZARN_DEMOGEN) || !defined(ZARN_TOOL)
  GTEST_SKIP() << "the demo generator or zarntool is not built";
#else
  const fs::path demo = fs::path(ZARN_TEST_TMP) / "tool-and-window-demo";
  fs::remove_all(demo);
  ASSERT_EQ(RunProgramAndWait(ZARN_DEMOGEN, {demo.string()}).ExitStatus, 0);
  const TProgramResult tool = RunProgramAndWait(ZARN_TOOL, {"--game-dir", demo.string(), "--format", "json", "items"});
  ASSERT_EQ(tool.ExitStatus, 0) << tool.Err;
  const QJsonArray items = ReadJson(tool.Out).array();
  ASSERT_FALSE(items.isEmpty());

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
        ZARN_BINARY, {"--game-dir", demo.string(), "--do", actions, "--dump-state", dumpFile},
        {{"QT_QPA_PLATFORM", std::string("offscreen")}});
    ASSERT_EQ(window.ExitStatus, 0) << window.Err;
    std::ifstream in(dumpFile, std::ios::binary);
    const QJsonObject grid =
        ReadJson({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}).object()["grid"].toObject();
    const QJsonArray cells = grid["cells"].toArray();
    const QJsonArray titles = cells[0].toArray();
    const QJsonArray rows = grid["rows_info"].toArray();
    for (int row = 0; row < rows.size(); ++row) {
      const int index = rows[row].toObject()["item"].toInt(-1);
      if (index < 0) continue;  // the "Nothing" row
      ASSERT_LT(index, items.size());
      const QJsonObject item = items[index].toObject();
      const QJsonArray shown = cells[row + 1].toArray();
      // The sprite by the game's naming rule; the window found it and drew its icon.
      EXPECT_EQ(item["sprite"], SpriteOf(item["icon"].toInt())) << index;
      EXPECT_EQ(item["sprite"].isNull(), shown[0].toObject()["bitmap"].isNull()) << index;
      // Every column from "Tech Lv" on, with the window's text.
      const QJsonObject named = item["cells"].toObject();
      ASSERT_EQ(named.size(), titles.size() - 1) << index;
      for (int col = 1; col < titles.size(); ++col) {
        const QString title = titles[col].toObject()["text"].toString();
        ASSERT_TRUE(named.contains(title)) << Str(title);
        EXPECT_EQ(Str(named[title]), Str(shown[col].toObject()["text"])) << Str(title) << ", item " << index;
      }
      ++rowsChecked;
    }
  }
  EXPECT_GT(rowsChecked, 20);
  // An item that no unit mounts has no category, and so no cells.
  int unmounted = 0;
  for (const QJsonValue& value : items) {
    const QJsonObject item = value.toObject();
    if (!item["category"].isNull()) continue;
    ++unmounted;
    EXPECT_TRUE(item["cells"].toObject().isEmpty());
  }
  EXPECT_GT(unmounted, 0) << "the demo should hold an item no unit mounts";
#endif
}

}  // namespace
