// SPDX-License-Identifier: GPL-3.0-or-later
// The window with a name overlay, through the state dump: the unit list, the
// Name column and its tooltip in each of the three displays, the column's
// width following what it shows, the Misc table's command captions, find on
// the translation, the settings key,
// and a malformed overlay that leaves the game's names and says why.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "e2e/ProgramRun.h"
#include "support/DemoFixture.h"
#include "support/StateDump.h"
#include "support/TempDir.h"

// Named, not anonymous: the suite's files share one unity build.
namespace names_window_e2e {

namespace fs = std::filesystem;

std::string Overlay() { return (fs::path(DemoInstallDir()) / "names-en.tsv").string(); }

class NamesWindowTest : public ::testing::Test {
 protected:
  // The dump after the options and actions, in a user's folders of the test's own.
  TJson Dump(std::vector<std::string> Args) {
    Args.insert(Args.begin(), {"--game-dir", DemoInstallDir()});
    Args.insert(Args.end(), {"--dump-state", "-"});
    const TProgramResult result = RunProgramAndWait(
        ZARN_BINARY, Args,
        {{"QT_QPA_PLATFORM", std::string("offscreen")}, {"XDG_CONFIG_HOME", Config.Path()}, {"HOME", Home.Path()}});
    EXPECT_EQ(result.ExitStatus, 0) << result.Err;
    return ParseJson(result.Out);
  }
  TTempDir Config, Home;
};

// The text of the Name column's cell in that row, and the widths of its lines.
TJson NameCell(const TJson& Dump, std::size_t Row) {
  const TJson& cell = Dump.at("grid").at("cells").at(Row).at(2);
  return TJson::array({cell.at("text"), cell.at("text_widths")});
}

// The window's width relation for a column: its widest line or icon, and the padding.
int FittingWidth(const TJson& Grid, std::size_t Col) {
  constexpr int EmptyColumnContent = 60, ColumnPadding = 4;
  int widest = 0;
  for (const TJson& row : Grid.at("cells")) {
    const TJson& cell = row.at(Col);
    for (const TJson& width : cell.at("text_widths")) widest = std::max(widest, width.get<int>());
    if (cell.at("bitmap").is_object()) widest = std::max(widest, cell.at("bitmap").at("width").get<int>());
  }
  return (widest == 0 ? EmptyColumnContent : widest) + ColumnPadding;
}

TEST_F(NamesWindowTest, TheThreeDisplaysShowTheirNamesInTheListTheNameColumnAndTheTooltip) {
  const TJson plain = Dump({});
  const std::string unit0 = Str(plain.at("unit_list").at("items").at(0));
  const std::string item0 = Str(NameCell(plain, 1)[0]);
  ASSERT_EQ(unit0, "ヒューマノイド");
  EXPECT_EQ(plain.at("names").at("display"), "game");
  EXPECT_TRUE(plain.at("names").at("file").is_null());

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
    const TJson dump = Dump(args);
    const TJson& names = dump.at("names");
    EXPECT_EQ(Str(names.at("display")), *c.Display != '\0' ? c.Display : "translation");
    EXPECT_EQ(Str(names.at("file")), Overlay());
    EXPECT_TRUE(names.at("error").is_null());
    EXPECT_EQ(Str(dump.at("unit_list").at("items").at(0)), c.Unit);
    EXPECT_EQ(Str(NameCell(dump, 1)[0]), c.Item);
    EXPECT_EQ(NameCell(dump, 1)[1].size(), *c.Display == 'b' ? 2u : 1u);
    const TJson& grid = dump.at("grid");
    const std::string tooltip = Str(grid.at("rows_info").at(0).at("tooltip"));
    EXPECT_TRUE(tooltip.starts_with(c.TooltipStart)) << tooltip;
    // Every column as wide as what it shows now.
    const std::size_t columns = grid.at("col_count").get<std::size_t>();
    ASSERT_GT(columns, 2u);
    for (std::size_t col = 0; col < columns; ++col)
      EXPECT_EQ(grid.at("col_widths").at(col).get<int>(), FittingWidth(grid, col)) << "column " << col;
    if (std::string(c.Display) == "translation") widthOfTranslation = grid.at("col_widths").at(2).get<int>();
  }
  // The demo's English names are wider than its Japanese ones here.
  EXPECT_GT(widthOfTranslation, plain.at("grid").at("col_widths").at(2).get<int>());
}

// The Misc table's Icon column shows the command captions translated line
// by line: in "both" a one-line caption above the game's, a pair's lines
// each beside the game's.
TEST_F(NamesWindowTest, TheMiscIconColumnTranslatesTheCaptionsLineByLine) {
  // The overlay's command lines by source.
  std::map<std::string, std::string> texts;
  {
    std::ifstream in(Overlay(), std::ios::binary);
    for (std::string line; std::getline(in, line);)
      if (line.starts_with("command\t")) {
        const std::size_t source = line.find('\t', 8) + 1, text = line.rfind('\t');
        texts[line.substr(source, text - source)] = line.substr(text + 1);
      }
  }
  const auto captions = [&](const std::vector<std::string>& Args) {
    std::vector<std::string> all = {"--names", Overlay(), "--do", "click:SpdBtnMisc"};
    all.back() += Args.empty() ? "" : "," + Args.front();
    const TJson dump = Dump(all);
    const TJson& cells = dump.at("grid").at("cells");
    std::size_t column = 0;
    while (column < cells.at(0).size() && Str(cells.at(0).at(column).at("text")) != "Icon") ++column;
    std::vector<std::string> shown;
    for (std::size_t row = 1; row < cells.size(); ++row) shown.push_back(Str(cells.at(row).at(column).at("text")));
    return shown;
  };
  const std::vector<std::string> game = captions({"names:game"});
  const std::vector<std::string> translation = captions({});
  const std::vector<std::string> both = captions({"names:both"});
  ASSERT_EQ(translation.size(), game.size());
  ASSERT_EQ(both.size(), game.size());
  int pairs = 0, singles = 0;
  for (std::size_t r = 0; r < game.size(); ++r) {
    SCOPED_TRACE(game[r]);
    if (game[r].empty()) continue;
    const std::size_t lineBreak = game[r].find("\r\n");
    if (lineBreak == std::string::npos) {
      ++singles;
      EXPECT_EQ(translation[r], texts.at(game[r]));
      EXPECT_EQ(both[r], texts.at(game[r]) + "\r\n" + game[r]);
    } else {
      ++pairs;
      const std::string first = game[r].substr(0, lineBreak), second = game[r].substr(lineBreak + 2);
      EXPECT_EQ(translation[r], texts.at(first) + "\r\n" + texts.at(second));
      EXPECT_EQ(both[r], texts.at(first) + " / " + first + "\r\n" + texts.at(second) + " / " + second);
    }
  }
  EXPECT_GT(singles, 0);
  EXPECT_GT(pairs, 0);
}

TEST_F(NamesWindowTest, FindMatchesTheTranslationAndTheGameName) {
  for (const char* display : {"translation", "game"}) {
    SCOPED_TRACE(display);
    const TJson dump = Dump({"--names", Overlay(), "--do", std::string("names:") + display + ",find:reinforced LEGS"});
    const TJson& find = dump.at("find");
    ASSERT_TRUE(find.is_object() && !find.empty()) << find;
    EXPECT_GE(find.at("of").get<int>(), 1);
    const TJson& grid = dump.at("grid");
    const int row = grid.at("row").get<int>();
    ASSERT_GE(row, 1);
    EXPECT_EQ(grid.at("rows_info").at(static_cast<std::size_t>(row - 1)).at("item").get<int>(), 1);
  }
}

TEST_F(NamesWindowTest, TheSettingsKeyStartsTranslatedAndAMalformedFileLeavesTheGameNamesWithANotice) {
  fs::create_directories(fs::path(Config.Path()) / "ZarnV2Item");
  std::ofstream(fs::path(Config.Path()) / "ZarnV2Item" / "ZarnV2.ini", std::ios::binary)
      << "[Path]\r\nnames=" << Overlay() << "\r\n";
  const TJson set = Dump({});
  EXPECT_EQ(Str(set.at("names").at("display")), "translation");
  EXPECT_EQ(Str(set.at("unit_list").at("items").at(0)), "Humanoid");

  const TTempDir work;
  const std::string bad = work.File("bad.tsv");
  std::ofstream(bad, std::ios::binary) << "kind\tkey\tsource\ttext\nunit\t0\tヒューマノイド\tHumanoid\ncolour\t1\tA\tB\n";
  const TJson dump = Dump({"--names", bad});  // the command line wins over the setting
  const std::string error = Str(dump.at("names").at("error"));
  EXPECT_NE(error.find("bad.tsv cannot be used: line 3: unknown kind \"colour\""), std::string::npos) << error;
  EXPECT_EQ(Str(dump.at("unit_list").at("items").at(0)), "ヒューマノイド");
  EXPECT_EQ(Str(NameCell(dump, 1)[0]), "ライトエンジン");
  // The notice takes its line above the table, which moves down for it.
  EXPECT_GT(dump.at("grid").at("top").get<int>(), set.at("grid").at("top").get<int>());
}

}  // namespace names_window_e2e
