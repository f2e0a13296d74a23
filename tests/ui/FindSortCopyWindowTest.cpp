// SPDX-License-Identifier: GPL-3.0-or-later
// The window's side of find, sort, copy and the reverse look-up: a find goes
// from the row on screen and its keys, the found row's highlight and the find
// bar's count; the grid is refilled from the sorted model, the clipboard gets
// the copied text, and the tooltip names the units.
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QShortcut>

#include "catalogue/ItemTableSort.h"
#include "platform/gui/Native.h"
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

// Weapons of code 4001, which units 1 and 8 mount: rows 2 and 3 of each are "Mk.II".
TGameFixture FindGame() {
  TGameFixture game;
  game.Items = {MakeItem(4001, 1, "Laser Mk.I", 7), MakeItem(4001, 2, "Laser Mk.II", 8), MakeItem(4001, 3, "Rail Mk.II", 9)};
  AddStandardSprites(game);
  return game;
}

// What a key combination does, through the window's own shortcut for it.
void PressShortcut(TControl& Control, const char* Keys) {
  QWidget& window = NativeWidget(Control);
  for (QShortcut* shortcut : window.findChildren<QShortcut*>())
    if (shortcut->key() == QKeySequence(QString::fromLatin1(Keys))) {
      emit shortcut->activated();
      return;
    }
  ADD_FAILURE() << "no shortcut " << Keys;
}

QRgb RowPixel(TFrmZarnV2ItemMain& Window, int Row) {
  // The left edge of the title column holds no text, whatever the font.
  const TRect cell = Grid(Window).CellRect(1, Row);
  return NativeViewport(Grid(Window))->grab().toImage().pixel(cell.Left + 2, cell.Top + 2);
}

TEST_F(WindowTest, FindStartsOnTheRowOnScreenF3AndShiftF3GoOnAndBackAndTheBarCounts) {
  TFrmZarnV2ItemMain& window = Start(FindGame());
  window.Show();
  UnitList(window).Pick(1);
  Button(window, "SpdBtnWeapon").Click();
  Grid(window).SetRow(3);  // "Rail Mk.II", the second of the four matches
  FindBarOf(window).SetText("mk.ii");
  struct TStep {
    const char* Keys;  // nullptr: Enter in the find bar
    int ListIndex, Row;
    const char* Status;
  } steps[] = {
      {nullptr, 1, 3, "2 of 4"},  // a new text: the row on screen itself
      {"F3", 8, 2, "3 of 4"},
      {"F3", 8, 3, "4 of 4"},
      {"F3", 1, 2, "1 of 4, wrapped to the first"},
      {"Shift+F3", 8, 3, "4 of 4, wrapped to the last"},
      {"Shift+F3", 8, 2, "3 of 4"},
  };
  for (const TStep& step : steps) {
    SCOPED_TRACE(step.Status);
    if (step.Keys)
      PressShortcut(window, step.Keys);
    else
      FindBarOf(window).Submit();
    EXPECT_EQ(UnitList(window).ItemIndex(), step.ListIndex);
    EXPECT_TRUE(Button(window, "SpdBtnWeapon").Down());
    EXPECT_EQ(Grid(window).Row(), step.Row);
    EXPECT_EQ(window.View().FoundRow(), step.Row);
    EXPECT_EQ(FindBarOf(window).Status(), step.Status);
    EXPECT_TRUE(FindBarOf(window).IsOpen());
    ASSERT_TRUE(window.View().LastFind().has_value());
    EXPECT_EQ(window.View().LastFind()->Text, "mk.ii");
  }
  EXPECT_TRUE(Messages.empty());
  FindBarOf(window).SetText("plasma");
  PressShortcut(window, "F3");
  EXPECT_EQ(FindBarOf(window).Status(), "no match");
  EXPECT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Grid(window).Row(), 2) << "no match moves nothing";
  EXPECT_EQ(window.View().LastFind()->Hit.Match, 3) << "the last search that found something";
}

// Whether running the step opened a modal dialog (closed again at once).
template <typename Step>
bool OpensADialog(Step&& AStep) {
  bool opened = false;
  QTimer::singleShot(0, [&] {
    if (QWidget* dialog = QApplication::activeModalWidget()) {
      opened = true;
      dialog->close();
    }
  });
  AStep();
  QApplication::processEvents();
  return opened;
}

TEST_F(WindowTest, FindKeepsTheUsersSortOnScreenTheKeyboardInItsTextAndSaysNoMatchInTheBarOnly) {
  TFrmZarnV2ItemMain& window = Start(FindGame());
  window.Show();
  NativeWidget(window).activateWindow();
  UnitList(window).Pick(1);
  Button(window, "SpdBtnWeapon").Click();
  Grid(window).ClickFixedCell(2, 0);
  Grid(window).ClickFixedCell(2, 0);  // by name, descending: Rail Mk.II, Laser Mk.II, Laser Mk.I
  ASSERT_EQ(Grid(window).Cells(2, 1), "Rail Mk.II");
  Grid(window).SetRow(1);
  window.OpenFindBar();
  FindBarOf(window).SetText("mk.ii");
  struct TStep {
    int ListIndex, Row;
    const char* Name;
    bool Sorted;  // the user's sort still on
  } steps[] = {
      {1, 1, "Rail Mk.II", true},    // the row on screen, in the sorted table
      {8, 2, "Laser Mk.II", false},  // another unit: shown as a pick shows it
      {8, 3, "Rail Mk.II", false},
  };
  for (const TStep& step : steps) {
    SCOPED_TRACE(std::to_string(step.ListIndex) + " " + step.Name);
    FindBarOf(window).Submit();
    EXPECT_EQ(UnitList(window).ItemIndex(), step.ListIndex);
    EXPECT_EQ(Grid(window).Row(), step.Row);
    EXPECT_EQ(Grid(window).Cells(2, step.Row), step.Name);
    EXPECT_EQ(window.View().Sort().has_value(), step.Sorted);
    QWidget* focus = NativeWidget(window).focusWidget();  // the window's own, active or not
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(qobject_cast<QLineEdit*>(focus) != nullptr && NativeWidget(FindBarOf(window)).isAncestorOf(focus))
        << "the keyboard stays in the find text, not " << focus->metaObject()->className();
  }
  // Sorted again, on unit 8: a match in the table on screen keeps the sort,
  // also when a filter that hid it gives way.
  Grid(window).ClickFixedCell(2, 0);
  window.SetItemFilter(TItemFilter{1, std::nullopt, 1});  // tech level 1: Laser Mk.I only
  FindBarOf(window).SetText("rail");
  FindBarOf(window).Submit();
  EXPECT_EQ(UnitList(window).ItemIndex(), 8);
  EXPECT_FALSE(window.View().Filter().has_value());
  ASSERT_TRUE(window.View().Sort().has_value());
  EXPECT_EQ(window.View().Sort()->Column, 2);
  EXPECT_EQ(Grid(window).Cells(2, Grid(window).Row()), "Rail Mk.II");
  EXPECT_EQ(Grid(window).Cells(2, 3), "Rail Mk.II") << "ascending by name";

  // No match: said in the bar, and a window without a sink opens no dialog over it.
  SetMessageSink(nullptr);
  FindBarOf(window).SetText("plasma");
  EXPECT_FALSE(OpensADialog([&] { FindBarOf(window).Submit(); }));
  EXPECT_EQ(FindBarOf(window).Status(), "no match");
  EXPECT_EQ(Grid(window).Cells(2, Grid(window).Row()), "Rail Mk.II") << "nothing moved";
}

TEST_F(WindowTest, TheFoundRowIsHighlightedUntilTheNextAction) {
  TFrmZarnV2ItemMain& window = Start(FindGame());
  window.Show();
  const QRgb black = qRgb(0, 0, 0);
  struct TCase {
    const char* Action;
    void (*Perform)(TFrmZarnV2ItemMain&);
  } cases[] = {
      {"a key in the grid",
       [](TFrmZarnV2ItemMain& W) {
         QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
         QApplication::sendEvent(&NativeWidget(Grid(W)), &down);
       }},
      {"a sort", [](TFrmZarnV2ItemMain& W) { Grid(W).ClickFixedCell(4, 0); }},
      {"a category", [](TFrmZarnV2ItemMain& W) { Button(W, "SpdBtnWeapon").Click(); }},
      {"a unit", [](TFrmZarnV2ItemMain& W) { UnitList(W).Pick(8); }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Action);
    Button(window, "SpdBtnEngine").Click();
    ASSERT_TRUE(window.FindItem("laser mk.ii"));
    ASSERT_EQ(window.View().FoundRow(), 2);
    EXPECT_NE(RowPixel(window, 2), black);
    EXPECT_EQ(RowPixel(window, 1), black) << "only the found row";
    EXPECT_EQ(RowPixel(window, 3), black);
    c.Perform(window);
    EXPECT_EQ(window.View().FoundRow(), 0);
    for (int row = 1; row < Grid(window).RowCount(); ++row) EXPECT_EQ(RowPixel(window, row), black) << row;
  }
}

TEST_F(WindowTest, AHeaderClickSortsTheGridAndItsBitmapsMoveWithTheirRows) {
  TFrmZarnV2ItemMain& window = Start(SortGame());
  Button(window, "SpdBtnUnitsINF").Click();
  UnitList(window).Pick(1);  // unit 1 mounts code 4001
  Button(window, "SpdBtnWeapon").Click();
  TStringGrid& grid = Grid(window);
  ASSERT_EQ(grid.RowCount(), 4);
  struct TStep {
    int Column;
    bool Descending;
    std::vector<std::string> Names;
  } steps[] = {{4, false, {"b", "c", "a"}}, {4, true, {"a", "c", "b"}}, {1, false, {"a", "b", "c"}}};
  for (const TStep& step : steps) {
    grid.ClickFixedCell(step.Column, 0);
    ASSERT_TRUE(window.View().Sort().has_value());
    EXPECT_EQ(window.View().Sort()->Column, step.Column);
    EXPECT_EQ(window.View().Sort()->Descending, step.Descending);
    for (int row = 1; row <= 3; ++row) {
      EXPECT_EQ(grid.Cells(2, row), step.Names[static_cast<std::size_t>(row - 1)]);
      // Each row's icon is its own item's sprite (icon numbers 7, 8, 9 for a, b, c).
      ASSERT_NE(grid.Objects(0, row), nullptr);
      EXPECT_EQ(grid.Objects(0, row)->Pixel16(4, 4), FrameColour(7 + (step.Names[static_cast<std::size_t>(row - 1)][0] - 'a')));
    }
  }
  Button(window, "SpdBtnWeapon").Click();
  EXPECT_FALSE(window.View().Sort().has_value()) << "a new fill shows the tech-level order";
  EXPECT_EQ(grid.Cells(2, 1), "a");
}

TEST_F(WindowTest, ColumnTitlesExplainTheirCellsWhereTheFormDoesNotSayIt) {
  TFrmZarnV2ItemMain& window = Start(SortGame());
  UnitList(window).Pick(1);
  struct TCase {
    const char* Category;  // the category button's name
    int Column;
    const char* Explains;  // nullptr: the title says it all
  } cases[] = {
      {"SpdBtnWeapon", 0, "icon number"},
      {"SpdBtnWeapon", 4, "Range n(m)"},
      {"SpdBtnWeapon", 7, "kind of target"},
      {"SpdBtnWeapon", 8, "W/S/C"},
      {"SpdBtnSensor", 3, "Range n(m)"},
      {"SpdBtnSensor", 5, "sensor's kind"},
      {"SpdBtnWeapon", 2, nullptr},
      {"SpdBtnPower", 5, nullptr},  // "Type" of a power plant is a word, not an icon
  };
  for (const TCase& c : cases) {
    Button(window, c.Category).Click();
    const std::string hint = CellHint(window, c.Column, 0);
    SCOPED_TRACE(Grid(window).Cells(c.Column, 0) + ": " + hint);
    if (c.Explains) {
      EXPECT_NE(hint.find(c.Explains), std::string::npos);
    } else {
      EXPECT_EQ(hint.rfind("Click:", 0), 0u) << "no explanation before the sort help";
    }
    EXPECT_NE(hint.find("Click: sort"), std::string::npos);
  }
}

TEST_F(WindowTest, CopyPutsTheTableOnTheClipboardAndTheTooltipNamesTheUnits) {
  TFrmZarnV2ItemMain& window = Start(SortGame());
  UnitList(window).Pick(1);
  Button(window, "SpdBtnWeapon").Click();
  window.CopyItemTable();
  const std::string copied = QApplication::clipboard()->text().toStdString();
  EXPECT_EQ(copied, window.ItemTableText());
  EXPECT_EQ(copied.substr(0, copied.find('\n')), "\tTech Lv\tName\tFire Power\tRange\tCool Down\tEnergy Use\tTarget\tW/S/C");
  EXPECT_NE(copied.find("\n7\t1\ta\t"), std::string::npos) << copied;

  // Code 4001: units 1 and 8, by name, in roster order.
  EXPECT_EQ(CellHint(window, 2, 1), "Mounted by:\n" + window.View().Game()->Units()[1].Name + "\n" + window.View().Game()->Units()[8].Name);
  EXPECT_FALSE(CellHint(window, 4, 0).empty()) << "a title says how to sort";
  EXPECT_EQ(CellHint(window, 2, 4), "");
  Button(window, "SpdBtnArmor").Click();  // nothing to mount: the "Nothing" row has no tooltip
  EXPECT_EQ(CellHint(window, 2, 1), "");
}

}  // namespace
