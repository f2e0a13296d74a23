// SPDX-License-Identifier: GPL-3.0-or-later
// The build pane on the demo install: it takes its room from the grid and
// gives it back, a click on a slot shows that category, Del empties the
// chosen slot, and the copied text names every pick and the summary.
#include <QApplication>
#include <QKeyEvent>
#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>

#include "platform/gui/Native.h"
#include "WindowHarness.h"
#include "platform/win/CodePage932.h"
#include "support/DemoFixture.h"
#include "ui/widgets/BuildPane.h"

namespace build_pane_ui {

// Unit 0's picks, one per category, in category order.
constexpr std::size_t Picks[] = {0, 12, 22, 39, 122, 133, 238};
// The pane's rows: the title, then a slot each (as it lays them out).
constexpr int PaneRow = 20, PanePad = 4;

class BuildPaneTest : public WindowTest {};

TEST_F(BuildPaneTest, ThePaneTakesItsRoomFromTheGridAndItsSlotsAct) {
  TFrmZarnV2ItemMain& w = StartDemoOnWeapons();
  ASSERT_TRUE(w.Ready());
  for (const std::size_t item : Picks) ASSERT_FALSE(w.AddToBuild(item)) << item;
  const int gridHeight = Grid(w).Height();

  w.ToggleBuildPane();
  ASSERT_TRUE(w.BuildPaneShown());
  TBuildPane& pane = Pane(w);
  // Below the grid, none of it hidden under the other.
  EXPECT_GE(pane.Top(), Grid(w).Top() + Grid(w).Height());
  EXPECT_LT(Grid(w).Height(), gridHeight);
  EXPECT_GE(pane.Height(), PanePad + 8 * PaneRow);

  // A click on the sensor slot (the sixth) shows the sensors; the build stays.
  PressAt(pane, QPointF(PanePad + 10, PanePad + 6 * PaneRow + PaneRow / 2));
  EXPECT_TRUE(Button(w, "SpdBtnSensor").Down());
  EXPECT_FALSE(Button(w, "SpdBtnWeapon").Down());
  EXPECT_EQ(pane.ChosenSlot(), 5);
  ASSERT_TRUE(w.View().Build());
  EXPECT_EQ(w.View().Build()->Picks[5], std::optional<std::size_t>(133));

  // Del empties the chosen slot, and only it.
  QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
  QApplication::sendEvent(&NativeWidget(pane), &del);
  for (std::size_t c = 0; c < std::size(Picks); ++c)
    EXPECT_EQ(w.View().Build()->Picks[c], c == 5 ? std::nullopt : std::optional<std::size_t>(Picks[c])) << c;

  // What Ctrl+C copies: every pick's name on its category's line, the power's line.
  const std::string text = w.View().BuildText();
  for (std::size_t c = 0; c < std::size(Picks); ++c) {
    if (c == 5) continue;
    EXPECT_NE(text.find(Cp932ToUtf8(w.View().ShownItemName(static_cast<int>(Picks[c]), true))), std::string::npos) << c;
  }
  EXPECT_NE(text.find("sensor\t-\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Energy Regen"), std::string::npos) << text;

  // Hidden again, the grid has its height back.
  w.ToggleBuildPane();
  EXPECT_FALSE(w.BuildPaneShown());
  EXPECT_EQ(Grid(w).Height(), gridHeight);
}

}  // namespace build_pane_ui

namespace build_pane_ui {

TEST_F(BuildPaneTest, ARowsContextMenuPutsTheCurrentRowsItemInTheBuild) {
  TFrmZarnV2ItemMain& w = StartDemoOnWeapons();
  ASSERT_TRUE(w.Ready());
  Grid(w).SetRow(2);
  const int item = w.View().ItemOfTableRow(1);
  ASSERT_GE(item, 0);
  // A right click on a row, not on the titles, offers the entry.
  const TRect cell = Grid(w).CellRect(2, 2);
  const QPoint at(cell.Left + 3, cell.Top + 3);
  QContextMenuEvent onRow(QContextMenuEvent::Mouse, at, NativeViewport(Grid(w))->mapToGlobal(at));
  QApplication::sendEvent(NativeViewport(Grid(w)), &onRow);
  QMenu* menu = NativeWidget(Grid(w)).findChild<QMenu*>();
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(menu->isVisible());
  ASSERT_EQ(menu->actions().size(), 1);
  EXPECT_TRUE(menu->actions()[0]->text().startsWith(QStringLiteral("Add to build\tCtrl+B")));
  menu->actions()[0]->trigger();
  menu->hide();
  ASSERT_TRUE(w.View().Build());
  EXPECT_EQ(w.View().Build()->Picks[CategoryWeapon - 1], std::optional<std::size_t>(static_cast<std::size_t>(item)));

  // On the titles the right click is the filter's: no menu.
  const TRect title = Grid(w).CellRect(2, 0);
  const QPoint onTitle(title.Left + 3, title.Top + 3);
  QContextMenuEvent atTitle(QContextMenuEvent::Mouse, onTitle, NativeViewport(Grid(w))->mapToGlobal(onTitle));
  QApplication::sendEvent(NativeViewport(Grid(w)), &atTitle);
  EXPECT_FALSE(menu->isVisible());
}

}  // namespace build_pane_ui
