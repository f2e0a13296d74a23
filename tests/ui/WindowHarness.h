// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the main window in-process on Qt's offscreen platform, on a game
// directory written by the test, with messages captured instead of shown.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>

#include "platform/gui/Application.h"
#include "platform/gui/Native.h"
#include "support/DemoFixture.h"
#include "support/GameFixture.h"
#include "ui/CompareWindow.h"
#include "ui/SpeedButtonNames.h"
#include "ui/SpriteBitmaps.h"
#include "ui/widgets/BuildPane.h"
#include "ui/widgets/FindBar.h"
#include "ui/widgets/NoticeBar.h"
#include "ui/ZarnV2ItemMain.h"

inline TApplication& TestApplication() {
  static TApplication* application = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "zarn-window-tests";
    static char* argv[] = {name, nullptr};
    return new TApplication(argc, argv);
  }();
  return *application;
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    SetMessageSink([this](const std::string& Text) { Messages.push_back(Text); });
  }
  void TearDown() override {
    Window.reset();
    SetMessageSink(nullptr);
  }
  // Writes the game and runs start-up on it.
  TFrmZarnV2ItemMain& Start(const TGameFixture& Game) {
    Game.Write();
    Window = std::make_unique<TFrmZarnV2ItemMain>(Game.Dir());
    Window->DoCreate();
    return *Window;
  }
  // Start-up on the demo install, the window shown, its weapons pressed.
  TFrmZarnV2ItemMain& StartDemoOnWeapons();

  std::unique_ptr<TFrmZarnV2ItemMain> Window;
  std::vector<std::string> Messages;
};

// The window's components, found by their code names as a script names them
// (click:SpdBtnWeapon): what a test sees of what the window shows. A name the
// window lacks fails the test.
template <typename T>
T& Component(const TFrmZarnV2ItemMain& Window, const std::string& Name) {
  T* component = Window.FindComponent<T>(Name);
  if (component == nullptr) throw std::logic_error("the window has no component " + Name);
  return *component;
}
inline TStringGrid& Grid(const TFrmZarnV2ItemMain& Window) { return Component<TStringGrid>(Window, "StgItem"); }
inline TComboBox& UnitList(const TFrmZarnV2ItemMain& Window) { return Component<TComboBox>(Window, "ComUnit"); }
inline TImage& Picture(const TFrmZarnV2ItemMain& Window) { return Component<TImage>(Window, "ImgUnit"); }
inline TFindBar& FindBarOf(const TFrmZarnV2ItemMain& Window) { return Component<TFindBar>(Window, "FindBar"); }
inline TNoticeBar& Notice(const TFrmZarnV2ItemMain& Window) { return Component<TNoticeBar>(Window, "ReloadNotice"); }
inline TBuildPane& Pane(const TFrmZarnV2ItemMain& Window) { return Component<TBuildPane>(Window, "BuildPane"); }
// The comparison window, once it has been opened; null before.
inline TFrmCompare* CompareWindowOf(const TFrmZarnV2ItemMain& Window) {
  return Window.FindComponent<TFrmCompare>("FrmCompare");
}
// The comparison window's components, by their names likewise.
inline TStringGrid& CompareGrid(const TFrmCompare& Compare) {
  TStringGrid* grid = Compare.FindComponent<TStringGrid>("StgCompare");
  if (grid == nullptr) throw std::logic_error("the comparison window has no StgCompare");
  return *grid;
}
inline TComboBox& CompareList(const TFrmCompare& Compare, const std::string& Name) {
  TComboBox* list = Compare.FindComponent<TComboBox>(Name);
  if (list == nullptr) throw std::logic_error("the comparison window has no " + Name);
  return *list;
}
inline TSpeedButton& CompareCategoryButton(const TFrmCompare& Compare, int Category) {
  TSpeedButton* button = Compare.FindComponent<TSpeedButton>("CompareButton" + std::to_string(Category));
  if (button == nullptr) throw std::logic_error("the comparison window has no button for " + std::to_string(Category));
  return *button;
}
inline TSpeedButton& Button(const TFrmZarnV2ItemMain& Window, const std::string& Name) {
  return Component<TSpeedButton>(Window, Name);
}
// The speed buttons by category (1..7) and by unit class (0..3), and all eleven
// in the order of the component table.
inline TSpeedButton& CategoryButton(const TFrmZarnV2ItemMain& Window, int Category) {
  return Button(Window, std::string(SpeedButtonNames.at(static_cast<std::size_t>(Category - 1))));
}
inline TSpeedButton& ClassButton(const TFrmZarnV2ItemMain& Window, int UnitClass) {
  return Button(Window, std::string(SpeedButtonNames.at(FirstClassButton + static_cast<std::size_t>(UnitClass))));
}
inline std::vector<TSpeedButton*> SpeedButtonsOf(const TFrmZarnV2ItemMain& Window) {
  std::vector<TSpeedButton*> buttons;
  for (std::string_view name : SpeedButtonNames) buttons.push_back(&Button(Window, std::string(name)));
  return buttons;
}
inline TFrmZarnV2ItemMain& WindowTest::StartDemoOnWeapons() {
  Window = std::make_unique<TFrmZarnV2ItemMain>(DemoInstallDir());
  Window->DoCreate();
  Window->Show();
  Button(*Window, "SpdBtnWeapon").Click();
  return *Window;
}

// A left button pressed on a component, At in its own coordinates.
inline void PressAt(TControl& Control, QPointF At) {
  QWidget& widget = NativeWidget(Control);
  QMouseEvent press(QEvent::MouseButtonPress, At, widget.mapToGlobal(At), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&widget, &press);
}

// The tooltip the grid shows over a cell (code page 932; empty: none).
inline std::string CellHint(const TFrmZarnV2ItemMain& Window, int Col, int Row) {
  const TStringGrid& grid = Grid(Window);
  return grid.OnCellHint ? grid.OnCellHint(Col, Row) : std::string();
}

// The name must outlive the record until an item array takes a copy of it.
inline TItemInfo MakeItem(std::uint16_t Code, std::uint8_t Tech, std::string_view Name, std::uint16_t Icon) {
  TItemInfo item;
  item.ItemCode = Code;
  item.TechLevel = Tech;
  item.Name = Name;
  item.IconNo = Icon;
  return item;
}

// 5-6-5 pixel of a pf16bit bitmap, R, G, B of a pf24bit one.
struct TRgb {
  int R, G, B;
};
// An item's icon as the window draws it in the icon column: the model's
// picture for the IconNo, as a bitmap of its own; null when there is none.
inline std::unique_ptr<TBitmap> ItemIconBitmap(const TFrmZarnV2ItemMain& Window, std::uint16_t IconNo) {
  const std::optional<TSpriteImage> icon = Window.View().Game()->ItemIcon(IconNo);
  return icon ? NewBitmapOf(*icon) : nullptr;
}

inline TRgb PixelRgb(const TBitmap& Bitmap, int X, int Y) {
  const std::uint8_t* p = Bitmap.ScanLine(Y) + 3 * X;
  return {p[0], p[1], p[2]};
}

// A right click on a column's title, and the entry of the menu it pops up
// whose caption starts with Entry chosen ("Filter…", "Chart"); false, with
// the menu closed, when it offers none such (or no menu pops up).
inline bool RightClickTitle(TStringGrid& Grid, int Col, const QString& Entry = QStringLiteral("Filter")) {
  const TRect title = Grid.CellRect(Col, 0);
  const QPointF at(title.Left + 5, title.Top + 5);
  QMouseEvent press(QEvent::MouseButtonPress, at, NativeViewport(Grid)->mapToGlobal(at), Qt::RightButton, Qt::RightButton,
                    Qt::NoModifier);
  QApplication::sendEvent(NativeViewport(Grid), &press);
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  if (menu == nullptr) return false;
  QAction* chosen = nullptr;
  for (QAction* action : menu->actions())
    if (action->text().startsWith(Entry)) chosen = action;
  menu->close();
  if (chosen == nullptr) return false;
  chosen->trigger();
  return true;
}
