// SPDX-License-Identifier: GPL-3.0-or-later
// The class buttons, the unit list, the category buttons and the unit picture.
#include <QApplication>
#include <QKeyEvent>

#include "platform/gui/Native.h"
#include "WindowHarness.h"
#include "data/ZarnStream.h"

namespace {

// One weapon for each of a few units, named after the unit, so the grid tells which unit is shown.
TGameFixture SelectionGame() {
  // Item codes tie a weapon to its unit: 4002 belongs to roster index 0, 4101 to 15 and 4502 to
  // 27. Units without a weapon here must show "Nothing". The engines make a category that was lost
  // on the way visible, because their names would appear instead.
  TGameFixture game;
  game.Items = {
      MakeItem(4002, 1, "weapon of 0", 1),  MakeItem(4101, 1, "weapon of 15", 2),
      MakeItem(4502, 1, "weapon of 27", 3), MakeItem(1001, 1, "engine of INF", 4),
      MakeItem(1101, 2, "engine of MOB", 4),
  };
  AddStandardSprites(game);
  return game;
}

// The colour the fixture paints a unit's picture in, derived from the roster index: unit 0 is {0,
// 255, 64}, unit 15 is {75, 180, 64}, unit 34 is {170, 85, 64}.
TRgb UnitColour(int RosterIndex) {
  return {RosterIndex * 5, 255 - RosterIndex * 5, 64};
}

// Samples a single point, which is enough because the fixture's pictures are of one colour. The
// tolerance of 8 allows for the losses of JPEG coding and of the bitmap's colour depth.
void ExpectPictureOf(const TFrmZarnV2ItemMain& Window, TRgb Colour) {
  const TRgb seen = PixelRgb(Picture(Window).Picture(), 100, 100);
  EXPECT_NEAR(seen.R, Colour.R, 8);
  EXPECT_NEAR(seen.G, Colour.G, 8);
  EXPECT_NEAR(seen.B, Colour.B, 8);
}

}  // namespace

// Picks unit 3 first, so that index 0 after the class change is a real return and not just the
// starting state. The ten MOB units take roster indices 15 to 24, so list index 0 is unit 15.
TEST_F(WindowTest, AClassChangeKeepsTheCategoryAndReturnsToTheFirstUnit) {
  TFrmZarnV2ItemMain& window = Start(SelectionGame());
  Button(window, "SpdBtnWeapon").Click();
  EXPECT_EQ(Grid(window).Cells(2, 1), "weapon of 0");
  UnitList(window).Pick(3);
  Button(window, "SpdBtnUnitsMOB").Click();
  EXPECT_TRUE(Button(window, "SpdBtnUnitsMOB").Down());
  EXPECT_FALSE(Button(window, "SpdBtnUnitsINF").Down());
  EXPECT_TRUE(Button(window, "SpdBtnWeapon").Down());
  ASSERT_EQ(UnitList(window).Count(), 10);
  EXPECT_EQ(UnitList(window).Item(0), window.View().Game()->Units()[15].Name);
  EXPECT_EQ(UnitList(window).Item(9), window.View().Game()->Units()[24].Name);
  EXPECT_EQ(UnitList(window).ItemIndex(), 0);
  EXPECT_EQ(Grid(window).Cells(2, 1), "weapon of 15");
  ExpectPictureOf(window, UnitColour(15));
}

// AVI starts at roster index 25, hence 25 + 2 = 27 and 25 + 9 = 34. A unit without items in the
// category still gets its own picture.
TEST_F(WindowTest, PickingAUnitKeepsTheCategory) {
  TFrmZarnV2ItemMain& window = Start(SelectionGame());
  Button(window, "SpdBtnUnitsAVI").Click();
  Button(window, "SpdBtnWeapon").Click();
  UnitList(window).Pick(2);  // the third AVI unit is roster index 27
  EXPECT_EQ(Grid(window).Cells(2, 1), "weapon of 27");
  ExpectPictureOf(window, UnitColour(27));
  UnitList(window).Pick(9);  // roster index 34 has no weapon code
  EXPECT_EQ(Grid(window).Cells(2, 1), "Nothing");
  ExpectPictureOf(window, UnitColour(34));
}

// Both buttons are already down when clicked and must stay down. The category button keeps the
// chosen unit 14, whereas the class button fills the list anew and goes back to unit 0.
TEST_F(WindowTest, ClickingThePressedButtonsRebuildsAndReturnsToTheFirstUnit) {
  TFrmZarnV2ItemMain& window = Start(SelectionGame());
  UnitList(window).Pick(14);
  Button(window, "SpdBtnEngine").Click();
  EXPECT_TRUE(Button(window, "SpdBtnEngine").Down());
  EXPECT_EQ(UnitList(window).ItemIndex(), 14);
  ExpectPictureOf(window, UnitColour(14));
  Button(window, "SpdBtnUnitsINF").Click();
  EXPECT_TRUE(Button(window, "SpdBtnUnitsINF").Down());
  EXPECT_EQ(UnitList(window).ItemIndex(), 0);
  ExpectPictureOf(window, UnitColour(0));
}

// Pictures are looked up in archive 9 before archive 10, the reverse of the item icons, where
// archive 10 wins.
TEST_F(WindowTest, APictureInBothArchivesComesFromArchiveNine) {
  TGameFixture game = SelectionGame();
  // Unit 0's picture: archive 9 red, archive 10 blue. Unit 1's only in archive 10.
  for (auto& entry : game.Archives[ArchiveZarn])
    if (entry.Name == "G004.JPG") entry.Data = SolidJpeg(276, 344, 250, 0, 0);
  game.Add(ArchiveZarn2, "G004.JPG", SolidJpeg(276, 344, 0, 0, 250));
  for (auto& entry : game.Archives[ArchiveZarn])
    if (entry.Name == "G001.JPG") entry.Name = "G001.OLD";
  // The lower-case name also checks that entries are found whatever the case of their letters.
  game.Add(ArchiveZarn2, "g001.jpg", SolidJpeg(276, 344, 0, 250, 0));
  TFrmZarnV2ItemMain& window = Start(game);
  ExpectPictureOf(window, {250, 0, 0});
  UnitList(window).Pick(1);
  ExpectPictureOf(window, {0, 250, 0});
}

// The steps build on each other. Unit 0 is drawn at start-up, unit 1 draws nothing over it, and
// unit 2 covers only the top left 100 x 50 pixels. So (10, 10) shows the new blue and (200, 300)
// still the green of unit 0: the picture is neither cleared nor stretched.
TEST_F(WindowTest, MissingAndSmallPicturesLeaveWhatWasDrawnBefore) {
  TGameFixture game = SelectionGame();
  for (auto& entry : game.Archives[ArchiveZarn]) {
    if (entry.Name == "G001.JPG") entry.Name = "NOPE.JPG";                      // unit 1: missing
    if (entry.Name == "G044.JPG") entry.Data = SolidJpeg(100, 50, 0, 0, 250);  // unit 2: small
  }
  TFrmZarnV2ItemMain& window = Start(game);
  UnitList(window).Pick(1);
  ExpectPictureOf(window, UnitColour(0));
  UnitList(window).Pick(2);
  const TRgb inside = PixelRgb(Picture(window).Picture(), 10, 10);
  EXPECT_NEAR(inside.B, 250, 8);
  const TRgb outside = PixelRgb(Picture(window).Picture(), 200, 300);
  EXPECT_NEAR(outside.G, 255, 8) << "unit 0's picture still shows beyond the small one";
}

// The replaced data begins like a JPEG but cannot be decoded. The failure must cost only the
// picture: the selection goes on to fill the grid, size its columns and restore the cursor, and
// the user gets exactly one message.
TEST_F(WindowTest, ADamagedPictureIsReportedKeepsThePictureAndStillShowsTheUnitsItems) {
  TGameFixture game = SelectionGame();
  for (auto& entry : game.Archives[ArchiveZarn])
    if (entry.Name == "G015.JPG" || entry.Name == "G009.JPG") entry.Data = {0xFF, 0xD8, 0xFF, 0x00, 1, 2, 3};
  TFrmZarnV2ItemMain& window = Start(game);
  Button(window, "SpdBtnWeapon").Click();
  ASSERT_EQ(Grid(window).Cells(2, 1), "weapon of 0");
  // Drops whatever start-up reported, so the count below belongs to the click alone.
  Messages.clear();
  Button(window, "SpdBtnUnitsMOB").Click();  // unit 15's picture is damaged
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_FALSE(Messages[0].empty());
  ExpectPictureOf(window, UnitColour(0));
  EXPECT_EQ(Grid(window).Cells(2, 1), "weapon of 15") << "the unit's own items, not the previous unit's";
  EXPECT_EQ(window.View().ItemTable().Unit, 15);
  // The column is as wide as its widest text plus 4 pixels, so a width left over from "weapon of
  // 0" would show here.
  EXPECT_EQ(Grid(window).ColWidths(2), Grid(window).Canvas().TextExtent("weapon of 15").cx + 4)
      << "the columns sized for it";
  EXPECT_EQ(ScreenCursor(), crDefault);
  // List index 3 of the MOB class is roster index 15 + 3 = 18.
  UnitList(window).Pick(3);  // the next unit works again (18 has no weapon here)
  EXPECT_EQ(Grid(window).Cells(2, 1), "Nothing");
  EXPECT_EQ(ScreenCursor(), crDefault);
}

// Unlike damaged data, a picture that merely ends too early is no error: no message appears and
// the decoded part is drawn.
TEST_F(WindowTest, APictureCutShortShowsWhatWasDecoded) {
  TGameFixture game = SelectionGame();
  for (auto& entry : game.Archives[ArchiveZarn])
    if (entry.Name == "G001.JPG") entry.Data.resize(entry.Data.size() * 2 / 3);
  TFrmZarnV2ItemMain& window = Start(game);
  Messages.clear();
  UnitList(window).Pick(1);
  EXPECT_TRUE(Messages.empty());
  ExpectPictureOf(window, UnitColour(1));
}

namespace {

// Delivers the events straight to the native widget, whichever widget has the focus. sendEvent
// returns only after the handlers have run, so callers can check the result at once, and it takes
// no ownership, so the events may live on the stack.
void PressKey(TControl& Control, Qt::Key Key) {
  QWidget& widget = NativeWidget(Control);
  QKeyEvent press(QEvent::KeyPress, Key, Qt::NoModifier);
  QApplication::sendEvent(&widget, &press);
  QKeyEvent release(QEvent::KeyRelease, Key, Qt::NoModifier);
  QApplication::sendEvent(&widget, &release);
}

// Each step starts from where the one before ended. INF begins at roster index 0, so list index
// and unit number are equal here, and End leads to 14, the last of fifteen units.
TEST_F(WindowTest, KeysInTheUnitListStepOneUnitEachAndKeepTheKeyboard) {
  TFrmZarnV2ItemMain& window = Start(SelectionGame());
  window.Show();
  Button(window, "SpdBtnWeapon").Click();
  UnitList(window).SetFocus();  // what Ctrl+L does
  struct TStep {
    Qt::Key Key;
    int Unit;
  } steps[] = {{Qt::Key_Down, 1}, {Qt::Key_Down, 2}, {Qt::Key_Down, 3}, {Qt::Key_Up, 2}, {Qt::Key_End, 14}};
  for (const TStep& step : steps) {
    SCOPED_TRACE(step.Unit);
    PressKey(UnitList(window), step.Key);
    EXPECT_EQ(UnitList(window).ItemIndex(), step.Unit);
    EXPECT_EQ(window.View().ItemTable().Unit, step.Unit) << "each step shows its unit";
    // Asks the window for its own focus widget, not the application, so the check does not depend
    // on the window being the active one.
    EXPECT_EQ(NativeWidget(window).focusWidget(), &NativeWidget(UnitList(window))) << "the keyboard stays in the list";
  }
  // A pick from the dropped-down list hands the keyboard to the grid, as ever.
  UnitList(window).Pick(0);
  EXPECT_EQ(NativeWidget(window).focusWidget(), &NativeWidget(Grid(window)));
}

}  // namespace
