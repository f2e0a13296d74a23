// SPDX-License-Identifier: GPL-3.0-or-later
// The item grid's contents: titles, cell formats, icons and their ownership.
#include "WindowHarness.h"
#include "catalogue/ItemTableSort.h"
#include "data/ZarnStream.h"
#include "platform/win/CodePage932.h"

namespace {

// Enough frames for the command icons checked below, whose highest number is 219. The sprite
// AddStandardSprites makes by default has 40 frames, which would leave slots 144, 168, 217 and 219
// empty.
constexpr int CommandFrames = 240;

// Code 4002 gives each of these weapons to unit 0, and icon 7 is shared, so rows differ only by
// the arguments. The constants reappear as fixed cells: 120 for fire power, 9 for energy use.
TItemInfo Weapon(std::uint8_t Tech, const char* Name, std::uint16_t Range, std::uint16_t CoolDown,
                 std::uint8_t Target) {
  TItemInfo item = MakeItem(4002, Tech, Name, 7);
  item.Range = Range;
  item.CoolDown = CoolDown;
  item.TargetKind = Target;
  item.FirePower = 120;
  item.EnergyUse = 9;
  // Three different values, so that a mix-up of their order shows in the "3/0/12" cell. The zero
  // must be printed too, not left blank.
  item.ValueW = 3;
  item.ValueS = 0;
  item.ValueC = 12;
  return item;
}

// Slot and Command are what the rows differ in. The efficiency of 75 is checked on the first row
// only.
TItemInfo Misc(std::uint8_t Tech, const char* Name, std::uint8_t Slot, std::uint8_t Command) {
  TItemInfo item = MakeItem(7001, Tech, Name, 8);
  item.Slot = Slot;
  item.CommandNo = Command;
  item.Efficiency = 75;
  return item;
}

// All items belong to unit 0, which is selected after start-up, so a test only has to click a
// category. Within a category the tech levels rise in the order of the list, so sorting by tech
// level keeps that order and the tests can address rows 1, 2, 3 directly. No item is an armour,
// which the test of the empty category relies on.
TGameFixture TableGame() {
  TGameFixture game;
  TItemInfo solar = MakeItem(2001, 1, "solar", 9);
  solar.PowerKind = 2;
  TItemInfo odd = MakeItem(2001, 2, "odd", 9);
  // A power kind without a caption: its Type cell must stay empty.
  odd.PowerKind = 5;
  TItemInfo sensor = MakeItem(6001, 1, "eye", 0);  // icon 0: no icon
  sensor.SensorKind = 1;
  sensor.Range = 150;
  game.Items = {
      Weapon(1, "w19", 19, 0, 0),
      Weapon(2, "w20", 20, 65535, 3),
      Weapon(3, "w150", 150, 5, 1),
      solar,
      odd,
      sensor,
      Misc(1, "slot7 pair", 7, 28),     // "I 搭載" / "O 降下", icons 168 and 144
      Misc(2, "slot8 single", 8, 3),    // "H 痕跡削除", icon 217
      Misc(3, "slot9 none", 9, 0),      // no command
      Misc(4, "same icons", 7, 43),     // icons 219 and 219: both drawn
  };
  // Must ask for the larger command sprite, because the Misc rows draw icons far beyond the
  // default frames.
  AddStandardSprites(game, CommandFrames);
  return game;
}

// Adds one for every cell that holds a bitmap, the title row included. Cols comes from the caller,
// who must pass no more columns than the grid has at that moment.
int ObjectCount(const TStringGrid& Grid, int Cols) {
  int count = 0;
  for (int r = 0; r < Grid.RowCount(); ++r)
    for (int c = 0; c < Cols; ++c) count += Grid.Objects(c, r) != nullptr;
  return count;
}

}  // namespace

// Clicks through categories 1 to 7; the titles of category n are at index n - 1. The column count
// is asserted before any cell is read, so a wrong count stops the test instead of comparing cells
// that may not exist.
TEST_F(WindowTest, EveryCategoryHasItsColumnTitles) {
  TFrmZarnV2ItemMain& window = Start(TableGame());
  const std::vector<std::vector<std::string>> titles = {
      {"", "Tech Lv", "Name", "Health", "Power", "Energy Use", "W/S/C"},
      {"", "Tech Lv", "Name", "Max Energy", "Energy Regen", "Type", "W/S/C"},
      {"", "Tech Lv", "Name", "Max Complexity", "XP Bonus", "Energy use", "W/S/C"},
      {"", "Tech Lv", "Name", "Fire Power", "Range", "Cool Down", "Energy Use", "Target", "W/S/C"},
      {"", "Tech Lv", "Name", "Health", "Armor", "Energy Use", "W/S/C"},
      {"", "Tech Lv", "Name", "Range", "Energy Use", "Type", "W/S/C"},
      {"", "Tech Lv", "Name", "Eff", "Energy Use", "Slot", "Icon", "W/S/C"},
  };
  for (int category = 1; category <= 7; ++category) {
    CategoryButton(window, category).Click();
    const auto& expected = titles[category - 1];
    ASSERT_EQ(Grid(window).ColCount(), static_cast<int>(expected.size())) << category;
    for (std::size_t c = 0; c < expected.size(); ++c)
      EXPECT_EQ(Grid(window).Cells(static_cast<int>(c), 0), expected[c]) << category << "/" << c;
    EXPECT_EQ(Grid(window).RowHeights(0), 32);
  }
}

// An empty category still has two rows: the titles and one row that repeats "Nothing" in each of
// the seven armour columns, without bitmaps.
TEST_F(WindowTest, AUnitWithoutItemsOfTheCategoryShowsNothing) {
  TFrmZarnV2ItemMain& window = Start(TableGame());
  Button(window, "SpdBtnArmor").Click();
  ASSERT_EQ(Grid(window).RowCount(), 2);
  for (int c = 0; c < 7; ++c) {
    EXPECT_EQ(Grid(window).Cells(c, 1), "Nothing");
    EXPECT_EQ(Grid(window).Objects(c, 1), nullptr);
  }
  EXPECT_EQ(Grid(window).RowHeights(1), 64);
}

// A range is shown as its whole twentieths with the raw value in brackets: 19 gives 0(19), 20
// gives 1(20), 150 gives 7(150). Cool-downs are hundredths of a second, so 65535, the largest
// 16-bit value, reads 655.35s and 5 reads 0.05s. Target kind 0 has no bitmap, kind 1 one of 20
// pixels, kind 3 one of 40.
TEST_F(WindowTest, WeaponCellsShowRangesCoolDownsAndTargetIcons) {
  TFrmZarnV2ItemMain& window = Start(TableGame());
  Button(window, "SpdBtnWeapon").Click();
  const TStringGrid& grid = Grid(window);
  ASSERT_EQ(grid.RowCount(), 4);
  struct Row {
    const char *name, *range, *coolDown;
    int targetWidth;  // -1: no bitmap
  } rows[] = {{"w19", "0(19)", "0.00s", -1}, {"w20", "1(20)", "655.35s", 40}, {"w150", "7(150)", "0.05s", 20}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(rows[i].name);
    EXPECT_EQ(grid.Cells(2, i + 1), rows[i].name);
    EXPECT_EQ(grid.Cells(1, i + 1), std::to_string(i + 1));
    EXPECT_EQ(grid.Cells(3, i + 1), "120");
    EXPECT_EQ(grid.Cells(4, i + 1), rows[i].range);
    EXPECT_EQ(grid.Cells(5, i + 1), rows[i].coolDown);
    EXPECT_EQ(grid.Cells(6, i + 1), "9");
    // The target is told by the bitmap alone, so the cell's text stays empty for every kind.
    EXPECT_EQ(grid.Cells(7, i + 1), "");
    EXPECT_EQ(grid.Cells(8, i + 1), "3/0/12");
    const TBitmap* target = grid.Objects(7, i + 1);
    if (rows[i].targetWidth < 0) {
      EXPECT_EQ(target, nullptr);
    } else {
      ASSERT_NE(target, nullptr);
      EXPECT_EQ(target->Width(), rows[i].targetWidth);
      // The width leads back to the kind (40 is kind 3, 20 is kind 1), so each cell is compared
      // with the very icon it was copied from.
      EXPECT_NE(target, window.TargetIcon(rows[i].targetWidth == 40 ? 3 : 1)) << "a copy, not the icon";
    }
    // Every row has its item icon (icon 7 of the fixture, 32 x 32).
    ASSERT_NE(grid.Objects(0, i + 1), nullptr);
    EXPECT_EQ(grid.Objects(0, i + 1)->Width(), 32);
    EXPECT_EQ(grid.Objects(0, i + 1)->Pixel16(16, 16), FrameColour(7));
  }
  // A fill leaves the selection on the first data row, since row 0 holds the titles.
  EXPECT_EQ(grid.Col(), 0);
  EXPECT_EQ(grid.Row(), 1);
}

// Cells hold code page 932 bytes, not UTF-8, so the caption is checked both raw and converted. Its
// four half-width characters take one byte each.
TEST_F(WindowTest, PowerKindsAndSensorKinds) {
  TFrmZarnV2ItemMain& window = Start(TableGame());
  Button(window, "SpdBtnPower").Click();
  EXPECT_EQ(Grid(window).Cells(5, 1), "\xBF\xB0\xD7\xB0");  // ｿｰﾗｰ for kind 2
  EXPECT_EQ(Cp932ToUtf8(Grid(window).Cells(5, 1)), "ｿｰﾗｰ");
  EXPECT_EQ(Grid(window).Cells(5, 2), "");
  Button(window, "SpdBtnSensor").Click();
  // Sensors use the same range format as weapons: 150 / 20 is 7.
  EXPECT_EQ(Grid(window).Cells(3, 1), "7(150)");
  ASSERT_NE(Grid(window).Objects(5, 1), nullptr);
  EXPECT_EQ(Grid(window).Objects(5, 1)->Pixel16(2, 2), window.SensorIcon(1)->Pixel16(2, 2));
  EXPECT_EQ(Grid(window).Objects(0, 1), nullptr) << "icon number 0 gives no icon";
}

// Slots 7 and 8 are shown as 1 and 2, and slot 9 as an empty cell. The four rows then cover a
// command with two icons, one with a single icon, none, and one whose two icons have the same
// number.
TEST_F(WindowTest, MiscCellsShowSlotsAndCommands) {
  TFrmZarnV2ItemMain& window = Start(TableGame());
  Button(window, "SpdBtnMisc").Click();
  const TStringGrid& grid = Grid(window);
  ASSERT_EQ(grid.RowCount(), 5);
  EXPECT_EQ(grid.Cells(5, 1), "1");
  EXPECT_EQ(grid.Cells(5, 2), "2");
  EXPECT_EQ(grid.Cells(5, 3), "");
  EXPECT_EQ(grid.Cells(3, 1), "75");
  // The pair: two captions, two icons side by side on a doubled bitmap.
  EXPECT_EQ(Cp932ToUtf8(grid.Cells(6, 1)), "I 搭載\r\nO 降下");
  const TBitmap* pair = grid.Objects(6, 1);
  ASSERT_NE(pair, nullptr);
  // Two icons of 24 pixels. Column 5 lies in the left one, column 30 is column 6 of the right one.
  ASSERT_EQ(pair->Width(), 48);
  EXPECT_EQ(pair->Pixel16(5, 5), FrameColour(168));
  EXPECT_EQ(pair->Pixel16(30, 5), FrameColour(144));
  // One command, one icon.
  EXPECT_EQ(Cp932ToUtf8(grid.Cells(6, 2)), "H 痕跡削除");
  ASSERT_NE(grid.Objects(6, 2), nullptr);
  EXPECT_EQ(grid.Objects(6, 2)->Width(), 24);
  EXPECT_EQ(grid.Objects(6, 2)->Pixel16(5, 5), FrameColour(217));
  // No command: nothing at all.
  EXPECT_EQ(grid.Cells(6, 3), "");
  EXPECT_EQ(grid.Objects(6, 3), nullptr);
  // Without the executable both icons of entry 43 are the same frame, both drawn.
  ASSERT_NE(grid.Objects(6, 4), nullptr);
  EXPECT_EQ(grid.Objects(6, 4)->Width(), 48);
  EXPECT_EQ(grid.Objects(6, 4)->Pixel16(30, 5), FrameColour(219));
}

// The weapon grid has nine columns and the engine grid seven, so the switch drops column 7 with
// its target bitmaps. Those have to be freed although no later fill writes to their cells.
TEST_F(WindowTest, AWeaponFillFollowedByAnEngineFillLeavesNoBitmapBehind) {
  TFrmZarnV2ItemMain& window = Start(TableGame());
  Button(window, "SpdBtnWeapon").Click();
  ASSERT_EQ(Grid(window).ColCount(), 9);
  // Three item icons alone would give 3; more than that proves the target bitmaps are counted as
  // well.
  ASSERT_GT(ObjectCount(Grid(window), 9), 3);
  // A filter that lets no row through clears the grid down to the row that says so.
  constexpr int TechLevelColumn = 1;
  // Tech levels are 8-bit numbers, at most 255, so none can reach 1000 and no row passes.
  window.SetItemFilter(TItemFilter{TechLevelColumn, 1000.0, std::nullopt});
  EXPECT_EQ(Grid(window).ColCount(), 9) << "clearing keeps the column count";
  EXPECT_EQ(Grid(window).RowCount(), 2);
  EXPECT_EQ(ObjectCount(Grid(window), 9), 0);
  // The filter has to go first, or the weapon grid would stay without bitmaps and the change to
  // engines would have nothing to free.
  window.SetItemFilter(std::nullopt);
  Button(window, "SpdBtnWeapon").Click();
  Button(window, "SpdBtnEngine").Click();
  EXPECT_EQ(Grid(window).ColCount(), 7);
  // A few hundred selections, then the window closes: the leak check of the
  // sanitizer build proves every cell bitmap was freed.
  for (int i = 0; i < 150; ++i) {
    // Runs through the seven categories in turn; every tenth round also moves on to the next of
    // the four classes.
    CategoryButton(window, 1 + i % 7).Click();
    if (i % 10 == 0) ClassButton(window, (i / 10) % 4).Click();
  }
}

// Icon numbers are reduced modulo 10000, so 11176 finds entry 1176 and 60007 finds 007, while
// 10000 becomes 0, which means no icon. Numbers below 1000 are written with a dash and three
// digits, the others with four digits. No sprite is added for 1177, so it gives null.
TEST_F(WindowTest, IconNumbersReduceAndChooseTheirArchive) {
  TGameFixture game;
  struct Case {
    std::uint16_t iconNo;
    const char* entry;  // nullptr: no icon
  } cases[] = {{0, nullptr},       {10000, nullptr},      {1177, nullptr},       {11176, "ITEM1176.XPF"},
               {999, "ITEM-999.XPF"}, {1000, "ITEM1000.XPF"}, {7, "ITEM-007.XPF"}, {60007, "ITEM-007.XPF"}};
  for (const Case& c : cases)
    if (c.entry != nullptr) game.Add(ArchiveZarn, c.entry, SolidSprite(8, 8, {0x1234}));
  // In both archives: archive 10 wins; an empty entry in archive 10 counts as missing.
  game.Add(ArchiveZarn, "ITEM-050.XPF", SolidSprite(8, 8, {0x1111}));
  game.Add(ArchiveZarn2, "ITEM-050.XPF", SolidSprite(8, 8, {0x2222}));
  game.Add(ArchiveZarn2, "ITEM-051.XPF", {});
  game.Add(ArchiveZarn, "ITEM-051.XPF", SolidSprite(8, 8, {0x3333}));
  game.Items = {MakeItem(1001, 1, "x", 1)};
  TFrmZarnV2ItemMain& window = Start(game);
  for (const Case& c : cases) {
    std::unique_ptr<TBitmap> icon = ItemIconBitmap(window, c.iconNo);
    EXPECT_EQ(icon != nullptr, c.entry != nullptr) << c.iconNo;
    if (icon) {
      EXPECT_EQ(icon->Pixel16(1, 1), 0x1234) << c.iconNo;
    }
  }
  EXPECT_EQ(ItemIconBitmap(window, 50)->Pixel16(1, 1), 0x2222);
  EXPECT_EQ(ItemIconBitmap(window, 51)->Pixel16(1, 1), 0x3333);
}
