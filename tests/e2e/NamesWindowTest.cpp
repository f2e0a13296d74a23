// SPDX-License-Identifier: GPL-3.0-or-later
// The window with a name overlay, through the state dump: the unit list, the
// Name column and its tooltip in each of the three displays, the column's
// width following what it shows, find on the translation, the settings key,
// and a malformed overlay that leaves the game's names and says why.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/ProgramRun.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

std::string Str(const QJsonValue& value) { return value.toString().toStdString(); }

struct TNamesDemo {
  fs::path Dir;
  bool Written = false;
};

const TNamesDemo& Demo() {
  static const TNamesDemo demo = [] {
    TNamesDemo d;
#ifdef ZARN_DEMOGEN
    d.Dir = fs::path(ZARN_TEST_TMP) / "names-window-demo";
    fs::remove_all(d.Dir);
    d.Written = RunProgramAndWait(ZARN_DEMOGEN, {d.Dir.string()}).ExitStatus == 0;
#endif
    return d;
  }();
  return demo;
}

std::string Overlay() { return (Demo().Dir / "names-en.tsv").string(); }

class NamesWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
#ifndef ZARN_DEMOGEN
    GTEST_SKIP() << "the demo generator is not built";
#endif
    ASSERT_TRUE(Demo().Written);
  }
  // The dump after the options and actions, in a user's folders of the test's own.
  QJsonObject Dump(std::vector<std::string> args) {
    args.insert(args.begin(), {"--game-dir", Demo().Dir.string()});
    args.insert(args.end(), {"--dump-state", "-"});
    const TProgramResult result = RunProgramAndWait(
        ZARN_BINARY, args,
        {{"QT_QPA_PLATFORM", std::string("offscreen")}, {"XDG_CONFIG_HOME", Config.Path()}, {"HOME", Home.Path()}});
    EXPECT_EQ(result.ExitStatus, 0) << result.Err;
    return QJsonDocument::fromJson(QByteArray::fromStdString(result.Out)).object();
  }
  TTempDir Config, Home;
};

QJsonArray NameCell(const QJsonObject& dump, int row) {
  const QJsonObject cell = dump["grid"].toObject()["cells"].toArray()[row].toArray()[2].toObject();
  return {cell["text"], cell["text_widths"]};
}

// The window's width relation for a column: its widest line or icon, and the padding.
int FittingWidth(const QJsonObject& grid, int col) {
  constexpr int EmptyColumnContent = 60, ColumnPadding = 4;
  int widest = 0;
  for (const QJsonValue& row : grid["cells"].toArray()) {
    const QJsonObject cell = row.toArray()[col].toObject();
    for (const QJsonValue& width : cell["text_widths"].toArray()) widest = std::max(widest, width.toInt());
    if (cell["bitmap"].isObject()) widest = std::max(widest, cell["bitmap"].toObject()["width"].toInt());
  }
  return (widest == 0 ? EmptyColumnContent : widest) + ColumnPadding;
}

TEST_F(NamesWindowTest, TheThreeDisplaysShowTheirNamesInTheListTheNameColumnAndTheTooltip) {
  const QJsonObject plain = Dump({});
  const std::string unit0 = Str(plain["unit_list"].toObject()["items"].toArray()[0]);
  const std::string item0 = Str(NameCell(plain, 1)[0]);
  ASSERT_EQ(unit0, "ヒューマノイド");
  EXPECT_EQ(plain["names"].toObject()["display"], "game");
  EXPECT_TRUE(plain["names"].toObject()["file"].isNull());

  struct TCase {
    const char* Display;  // "" for none asked: --names starts in translation
    std::string Unit, Item, TooltipStart;
  } cases[] = {
      {"", "Humanoid", "Light Engine", item0 + "\n\nMounted by:\nHumanoid"},
      {"translation", "Humanoid", "Light Engine", item0 + "\n\nMounted by:\nHumanoid"},
      {"both", "Humanoid / " + unit0, "Light Engine\r\n" + item0, "Mounted by:\nHumanoid / " + unit0},
      {"game", unit0, item0, "Mounted by:\n" + unit0},
  };
  int widthOfTranslation = 0;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Display);
    std::vector<std::string> args = {"--names", Overlay()};
    if (*c.Display != '\0') args.insert(args.end(), {"--do", std::string("names:") + c.Display});
    const QJsonObject dump = Dump(args);
    const QJsonObject names = dump["names"].toObject();
    EXPECT_EQ(Str(names["display"]), *c.Display != '\0' ? c.Display : "translation");
    EXPECT_EQ(Str(names["file"]), Overlay());
    EXPECT_TRUE(names["error"].isNull());
    EXPECT_EQ(Str(dump["unit_list"].toObject()["items"].toArray()[0]), c.Unit);
    EXPECT_EQ(Str(NameCell(dump, 1)[0]), c.Item);
    EXPECT_EQ(NameCell(dump, 1)[1].toArray().size(), *c.Display == 'b' ? 2 : 1);
    const QJsonObject grid = dump["grid"].toObject();
    EXPECT_TRUE(Str(grid["rows_info"].toArray()[0].toObject()["tooltip"]).starts_with(c.TooltipStart))
        << Str(grid["rows_info"].toArray()[0].toObject()["tooltip"]);
    // Every column as wide as what it shows now.
    for (int col = 0; col < grid["col_count"].toInt(); ++col)
      EXPECT_EQ(grid["col_widths"].toArray()[col].toInt(), FittingWidth(grid, col)) << "column " << col;
    if (std::string(c.Display) == "translation") widthOfTranslation = grid["col_widths"].toArray()[2].toInt();
  }
  // The demo's English names are wider than its Japanese ones here.
  EXPECT_GT(widthOfTranslation, plain["grid"].toObject()["col_widths"].toArray()[2].toInt());
}

TEST_F(NamesWindowTest, FindMatchesTheTranslationAndTheGameName) {
  for (const char* display : {"translation", "game"}) {
    SCOPED_TRACE(display);
    const QJsonObject dump = Dump({"--names", Overlay(), "--do", std::string("names:") + display + ",find:reinforced LEGS"});
    const QJsonObject find = dump["find"].toObject();
    ASSERT_FALSE(find.isEmpty());
    EXPECT_GE(find["of"].toInt(), 1);
    const QJsonObject grid = dump["grid"].toObject();
    const int row = grid["row"].toInt();
    EXPECT_EQ(grid["rows_info"].toArray()[row - 1].toObject()["item"].toInt(), 1);
  }
}

TEST_F(NamesWindowTest, TheSettingsKeyStartsTranslatedAndAMalformedFileLeavesTheGameNamesWithANotice) {
  fs::create_directories(fs::path(Config.Path()) / "ZarnV2Item");
  std::ofstream(fs::path(Config.Path()) / "ZarnV2Item" / "ZarnV2.ini", std::ios::binary)
      << "[Path]\r\nnames=" << Overlay() << "\r\n";
  const QJsonObject set = Dump({});
  EXPECT_EQ(Str(set["names"].toObject()["display"]), "translation");
  EXPECT_EQ(Str(set["unit_list"].toObject()["items"].toArray()[0]), "Humanoid");

  const TTempDir work;
  const std::string bad = work.File("bad.tsv");
  std::ofstream(bad, std::ios::binary) << "kind\tkey\tsource\ttext\nunit\t0\tヒューマノイド\tHumanoid\ncolour\t1\tA\tB\n";
  const QJsonObject dump = Dump({"--names", bad});  // the command line wins over the setting
  const std::string error = Str(dump["names"].toObject()["error"]);
  EXPECT_NE(error.find("bad.tsv cannot be used: line 3: unknown kind \"colour\""), std::string::npos) << error;
  EXPECT_EQ(Str(dump["unit_list"].toObject()["items"].toArray()[0]), "ヒューマノイド");
  EXPECT_EQ(Str(NameCell(dump, 1)[0]), "ライトエンジン");
  // The notice takes its line above the table, which moves down for it.
  EXPECT_GT(dump["grid"].toObject()["top"].toInt(), set["grid"].toObject()["top"].toInt());
}

}  // namespace
