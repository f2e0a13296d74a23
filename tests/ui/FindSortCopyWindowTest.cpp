// The window's side of find, sort, copy and the reverse look-up: the grid is
// refilled from the sorted model, the clipboard gets the copied text, and the
// tooltip names the units.
#include <QApplication>
#include <QClipboard>

#include "WindowHarness.h"
#include "platform/win/CodePage932.h"

namespace {

TGameFixture SortGame() {
  TGameFixture game;
  TItemInfo a = MakeItem(4001, 1, "a", 7), b = MakeItem(4001, 2, "b", 8), c = MakeItem(4001, 3, "c", 9);
  a.Range = 100, b.Range = 40, c.Range = 60;  // 5(100), 2(40), 3(60)
  game.Items = {a, b, c};
  AddStandardSprites(game);
  return game;
}

TEST_F(WindowTest, AHeaderClickSortsTheGridAndItsBitmapsMoveWithTheirRows) {
  TFrmZarnV2ItemMain& window = Start(SortGame());
  window.SpdBtnUnitsINF->Click();
  window.ComUnit->Pick(1);  // unit 1 mounts code 4001
  window.SpdBtnWeapon->Click();
  TStringGrid& grid = *window.StgItem;
  ASSERT_EQ(grid.RowCount(), 4);
  struct TStep {
    int Column;
    bool Descending;
    std::vector<std::string> Names;
  } steps[] = {{4, false, {"b", "c", "a"}}, {4, true, {"a", "c", "b"}}, {1, false, {"a", "b", "c"}}};
  for (const TStep& step : steps) {
    grid.ClickFixedCell(step.Column, 0);
    ASSERT_TRUE(window.ItemTableSort.has_value());
    EXPECT_EQ(window.ItemTableSort->Column, step.Column);
    EXPECT_EQ(window.ItemTableSort->Descending, step.Descending);
    for (int row = 1; row <= 3; ++row) {
      EXPECT_EQ(grid.Cells(2, row), step.Names[static_cast<std::size_t>(row - 1)]);
      // Each row's icon is its own item's sprite (icon numbers 7, 8, 9 for a, b, c).
      ASSERT_NE(grid.Objects(0, row), nullptr);
      EXPECT_EQ(grid.Objects(0, row)->Pixel16(4, 4), FrameColour(7 + (step.Names[static_cast<std::size_t>(row - 1)][0] - 'a')));
    }
  }
  window.SpdBtnWeapon->Click();
  EXPECT_FALSE(window.ItemTableSort.has_value()) << "a new fill shows the tech-level order";
  EXPECT_EQ(grid.Cells(2, 1), "a");
}

TEST_F(WindowTest, CopyPutsTheTableOnTheClipboardAndTheTooltipNamesTheUnits) {
  TFrmZarnV2ItemMain& window = Start(SortGame());
  window.ComUnit->Pick(1);
  window.SpdBtnWeapon->Click();
  window.CopyItemTable();
  const std::string copied = QApplication::clipboard()->text().toStdString();
  EXPECT_EQ(copied, window.ItemTableText());
  EXPECT_EQ(copied.substr(0, copied.find('\n')), "\tTech Lv\tName\tFire Power\tRange\tCool Down\tEnergy Use\tTarget\tW/S/C");
  EXPECT_NE(copied.find("\n7\t1\ta\t"), std::string::npos) << copied;

  // Code 4001: units 1 and 8, by name, in roster order.
  EXPECT_EQ(window.StgItemCellHint(2, 1), "Mounted by:\n" + window.Game->Units()[1].Name + "\n" + window.Game->Units()[8].Name);
  EXPECT_FALSE(window.StgItemCellHint(4, 0).empty()) << "a title says how to sort";
  EXPECT_EQ(window.StgItemCellHint(2, 4), "");
  window.SpdBtnArmor->Click();  // nothing to mount: the "Nothing" row has no tooltip
  EXPECT_EQ(window.StgItemCellHint(2, 1), "");
}

}  // namespace
