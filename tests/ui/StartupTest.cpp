// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up of the main window: the failures, the layout after start-up, the
// glyph strips and the icon sets.
#include <algorithm>
#include <filesystem>

#include "WindowHarness.h"
#include "data/ZarnStream.h"
#include "platform/win/CodePage932.h"

namespace {

// Two engines of unit 0 with tech levels 3 and 1, listed in the wrong order on purpose: the grid
// has to sort them, so "Engine B" comes first.
TGameFixture StandardGame() {
  TGameFixture game;
  game.Items = {MakeItem(1001, 3, "Engine A", 5), MakeItem(1001, 1, "Engine B", 6)};
  AddStandardSprites(game);
  return game;
}

// A sprite whose every pixel tells where it is, so that a copied block shows its offset.
TBytes PositionSprite(std::uint16_t Width, std::uint16_t Height, int Frames) {
  // Each pixel packs the frame into bits 13 to 15, the row into bits 8 to 12 and the column into
  // bits 0 to 7. Frame 5, row 3, column 10 gives 0xA000 | 0x0300 | 0x0A = 0xA30A. The values
  // repeat after 8 frames, 32 rows and 256 columns, so only nearer mistakes are certain to show.
  TXPFSprite sprite;
  sprite.Width = Width;
  sprite.Height = Height;
  for (int f = 0; f < Frames; ++f) {
    TXPFFrameImage frame = SolidFrame(Width, Height, 0);
    for (int y = 0; y < Height; ++y)
      for (int x = 0; x < Width; ++x)
        frame.Pixels[y * Width + x] = static_cast<std::uint16_t>(((f & 7) << 13) | ((y & 31) << 8) | (x & 0xFF));
    sprite.Frames.push_back(frame);
  }
  return EncodeXPF(sprite);
}
// Has to pack the same bits as PositionSprite; change both together or the glyph checks compare
// against the wrong values.
std::uint16_t PositionPixel(int Frame, int X, int Y) {
  return static_cast<std::uint16_t>(((Frame & 7) << 13) | ((Y & 31) << 8) | (X & 0xFF));
}

}  // namespace

// A failed start-up still leaves a window object, but one that is not ready, with an empty unit
// list and no glyphs. It cannot close itself at once: the close is posted, so the window
// disappears only when messages are processed.
TEST_F(WindowTest, StartupFailuresShowTheirMessageAndPostAClose) {
  struct Case {
    const char* what;
    std::vector<std::string> leaveOut;
    bool writeItems;
    const char* message;
  } cases[] = {
      {"an archive is missing", {"tez.dat"}, true, "Zarnのデータファイルが見つかりません。"},
      {"the item file is missing", {}, false, "アイテムデータの読み込みに失敗しました。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Messages.clear();
    TGameFixture game = StandardGame();
    game.LeaveOut = c.leaveOut;
    game.WriteItems = c.writeItems;
    TFrmZarnV2ItemMain& window = Start(game);
    ASSERT_EQ(Messages.size(), 1u);
    // The window reports in code page 932, so the UTF-8 text of the table is converted before the
    // comparison.
    EXPECT_EQ(Messages[0], Utf8ToCp932(c.message));
    EXPECT_FALSE(window.Ready());
    EXPECT_EQ(UnitList(window).Count(), 0);
    EXPECT_EQ(Button(window, "SpdBtnEngine").Glyph(), nullptr);
    window.Show();
    // Runs the message queue, which delivers the posted close request.
    TestApplication().ProcessMessages();
    EXPECT_FALSE(window.Visible()) << "the posted close request closes the window";
    EXPECT_EQ(window.View().Game(), nullptr) << "a failed start-up keeps none of the game open";
    // The window goes before its game leaves scope, and the next case starts with a fresh one.
    Window.reset();
  }
}

// Start-up selects the INF class, its first unit and the engine category without any click. The
// list holds the fifteen INF units, roster indices 0 to 14.
TEST_F(WindowTest, AfterStartupTheFirstInfantryUnitShowsItsEngines) {
  TFrmZarnV2ItemMain& window = Start(StandardGame());
  ASSERT_TRUE(window.Ready());
  EXPECT_TRUE(Messages.empty());
  EXPECT_TRUE(Button(window, "SpdBtnEngine").Down());
  EXPECT_TRUE(Button(window, "SpdBtnUnitsINF").Down());
  for (TSpeedButton* other : {&Button(window, "SpdBtnPower"), &Button(window, "SpdBtnMisc"), &Button(window, "SpdBtnUnitsMOB")})
    EXPECT_FALSE(other->Down());
  ASSERT_EQ(UnitList(window).Count(), 15);
  EXPECT_EQ(UnitList(window).ItemIndex(), 0);
  EXPECT_EQ(UnitList(window).Item(0), window.View().Game()->Units()[0].Name);
  EXPECT_EQ(UnitList(window).Item(14), window.View().Game()->Units()[14].Name);
  // Engines of unit 0, sorted by tech level.
  ASSERT_EQ(Grid(window).RowCount(), 3);
  // Tech level 1 comes before 3, although the fixture lists "Engine A" first.
  EXPECT_EQ(Grid(window).Cells(2, 1), "Engine B");
  EXPECT_EQ(Grid(window).Cells(2, 2), "Engine A");
  EXPECT_EQ(Grid(window).Cells(3, 0), "Health");
  EXPECT_EQ(Grid(window).Col(), 0);
  EXPECT_EQ(Grid(window).Row(), 1);
  // The picture is unit 0's (red 0, green 255, blue 64 in the fixture).
  const TRgb centre = PixelRgb(Picture(window).Picture(), 138, 172);
  EXPECT_NEAR(centre.R, 0, 8);
  EXPECT_NEAR(centre.G, 255, 8);
  EXPECT_NEAR(centre.B, 64, 8);
}

// Scripts, the dump and these tests reach a component by its code name, and
// only as what it is.
TEST_F(WindowTest, EachComponentIsFoundByItsCodeNameAsWhatItIs) {
  // FindComponent gives null both for an unknown name and for a known name asked for as the wrong
  // type, so the callers need no cast of their own.
  TFrmZarnV2ItemMain& window = Start(StandardGame());
  for (std::string_view name : SpeedButtonNames) {
    const TSpeedButton* button = window.FindComponent<TSpeedButton>(std::string(name));
    ASSERT_NE(button, nullptr) << name;
    EXPECT_EQ(button->Name(), name);
  }
  EXPECT_NE(window.FindComponent<TComboBox>("ComUnit"), nullptr);
  EXPECT_NE(window.FindComponent<TImage>("ImgUnit"), nullptr);
  EXPECT_NE(window.FindComponent<TStringGrid>("StgItem"), nullptr);
  EXPECT_NE(window.FindComponent<TFindBar>("FindBar"), nullptr);
  EXPECT_NE(window.FindComponent<TNoticeBar>("ReloadNotice"), nullptr);
  EXPECT_NE(window.FindComponent<TBuildPane>("BuildPane"), nullptr);
  EXPECT_EQ(window.FindComponent<TComboBox>("StgItem"), nullptr) << "a grid is no list";
  EXPECT_EQ(window.FindComponent<TStringGrid>("StgCompare"), nullptr) << "no comparison window before the first";
  EXPECT_EQ(window.FindComponent<TSpeedButton>("SpdBtnNone"), nullptr);
  window.OpenComparison({0, 1});
  // The comparison window exists only after OpenComparison. A search covers one window's
  // components, so each grid is found from its own window and not from the other.
  TFrmCompare* compare = CompareWindowOf(window);
  ASSERT_NE(compare, nullptr) << "the comparison window is the main window's own";
  EXPECT_NE(compare->FindComponent<TStringGrid>("StgCompare"), nullptr);
  EXPECT_EQ(compare->FindComponent<TStringGrid>("StgItem"), nullptr) << "the main window's grid is not the comparison's";
}

// The class buttons touch: each is 69 pixels wide, so the lefts run 8, 77, 146, 215.
TEST_F(WindowTest, ButtonsAreLaidOutSideBySideAndTheMinimumSizeFollows) {
  TFrmZarnV2ItemMain& window = Start(StandardGame());
  const int categoryLefts[7] = {8, 90, 174, 287, 393, 476, 574};
  const int classLefts[4] = {8, 77, 146, 215};
  for (int n = 1; n <= 7; ++n) {
    EXPECT_EQ(CategoryButton(window, n).Left(), categoryLefts[n - 1]);
    EXPECT_EQ(CategoryButton(window, n).Top(), 8);
    EXPECT_EQ(CategoryButton(window, n).Height(), 31);
  }
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(ClassButton(window, k).Left(), classLefts[k]);
    EXPECT_EQ(ClassButton(window, k).Top(), 48);
  }
  const TSize frame = window.FrameSize();
  // MinWidth and MinHeight include the window's frame, whose size depends on the platform. Taking
  // it off leaves the client area, which is fixed.
  EXPECT_EQ(window.MinWidth() - frame.cx, 649);
  EXPECT_EQ(window.MinHeight() - frame.cy, 456);
}

// The game is written without the standard sprites. The buttons must keep the places they have
// with glyphs, so the layout cannot depend on the sprites being there.
TEST_F(WindowTest, MissingGlyphSpritesLeavePlainButtonsInTheirPlaces) {
  TGameFixture game;
  game.Items = {MakeItem(1001, 1, "Engine", 5)};
  TFrmZarnV2ItemMain& window = Start(game);
  ASSERT_TRUE(window.Ready());
  for (TSpeedButton* button : SpeedButtonsOf(window)) EXPECT_EQ(button->Glyph(), nullptr) << button->Name();
  EXPECT_EQ(Button(window, "SpdBtnMisc").Left(), 574);
  EXPECT_EQ(Button(window, "SpdBtnUnitsSPE").Left(), 215);
  // Every icon slot holds an empty bitmap.
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(window.TargetIcon(i)->Width(), 0);
  for (int i = 0; i < 256; ++i) ASSERT_EQ(window.CommandIcon(i)->Width(), 0);
}

// Every button has three frames in its sprite: category n uses 3n to 3n + 2, class k uses 3k to 3k
// + 2. A block of the button's size is cut from each frame, at offset (1, 1) for categories and
// centred for classes, and the blocks are joined into a strip of four cells.
TEST_F(WindowTest, GlyphCellsAreBlocksOfTheirFramesWithPurpleCorners) {
  TGameFixture game;
  game.Items = {MakeItem(1001, 1, "Engine", 5)};
  game.Add(ArchiveRuk, "nsp-btn.xpf", PositionSprite(120, 34, 24));
  game.Add(ArchiveRuk2, "ft-but1J.xpf", PositionSprite(75, 29, 12));
  TFrmZarnV2ItemMain& window = Start(game);
  struct Check {
    TSpeedButton* button;
    int firstFrame, bx, by;
  };
  std::vector<Check> checks;
  for (int n = 1; n <= 7; ++n) checks.push_back({&CategoryButton(window, n), 3 * n, 1, 1});
  // Class blocks are centred: (75 - 69) / 2 = 3, (29 - 25) / 2 = 2.
  for (int k = 0; k < 4; ++k) checks.push_back({&ClassButton(window, k), 3 * k, 3, 2});
  for (const Check& c : checks) {
    SCOPED_TRACE(c.button->Name());
    const TBitmap* strip = c.button->Glyph();
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(c.button->NumGlyphs(), 4);
    const int w = c.button->Width(), h = c.button->Height();
    ASSERT_EQ(strip->Width(), 4 * w);
    ASSERT_EQ(strip->Height(), h);
    // Four cells from three frames: the third frame goes into the second cell and the second frame
    // fills the last two. Category 2 starts at frame 6, so its cells show 6, 8, 7, 7.
    const int cellFrame[4] = {c.firstFrame, c.firstFrame + 2, c.firstFrame + 1, c.firstFrame + 1};
    for (int cell = 0; cell < 4; ++cell) {
      // 0x8010 is purple in 16-bit colour. It replaces the frame's own pixel in this one corner of
      // each cell; the point (1, h - 1) checked below shows that its neighbour is left alone.
      EXPECT_EQ(strip->Pixel16(cell * w, h - 1), 0x8010) << "bottom-left of cell " << cell;
      for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {w / 2, h / 2}, {w - 1, h - 1}, {1, h - 1}})
        EXPECT_EQ(strip->Pixel16(cell * w + x, y), PositionPixel(cellFrame[cell], x + c.bx, y + c.by))
            << "cell " << cell << " at " << x << "," << y;
    }
  }
}

// The icon for both targets is the ground icon and the air icon side by side. With 20 pixels each,
// column 19 is the last of ground and column 20 the first of air, so the two checks meet at the
// seam.
TEST_F(WindowTest, IconSetsComeFromTheirFrames) {
  TGameFixture game = StandardGame();
  TFrmZarnV2ItemMain& window = Start(game);
  const TBitmap& ground = *window.TargetIcon(1);
  const TBitmap& air = *window.TargetIcon(2);
  const TBitmap& both = *window.TargetIcon(3);
  ASSERT_EQ(ground.Width(), 20);
  EXPECT_EQ(ground.Pixel16(5, 5), 0x001F);
  EXPECT_EQ(air.Pixel16(5, 5), 0xF800);
  ASSERT_EQ(both.Width(), 40);
  ASSERT_EQ(both.Height(), 16);
  EXPECT_EQ(both.Pixel16(19, 15), 0x001F);
  EXPECT_EQ(both.Pixel16(20, 0), 0xF800);
  // Sensor kind 1 is frame 1, kind 2 frame 0.
  EXPECT_EQ(window.SensorIcon(1)->Pixel16(3, 3), 0xFFE0);
  EXPECT_EQ(window.SensorIcon(2)->Pixel16(3, 3), 0x07E0);
  // 40 command frames: slots 0..39 hold them, the rest are empty.
  for (int i = 0; i < 40; ++i) {
    ASSERT_EQ(window.CommandIcon(i)->Width(), 24) << i;
    ASSERT_EQ(window.CommandIcon(i)->Pixel16(12, 12), FrameColour(i)) << i;
  }
  // There are always 256 slots; those beyond the sprite's last frame hold empty bitmaps.
  for (int i = 40; i < 256; ++i) ASSERT_EQ(window.CommandIcon(i)->Width(), 0) << i;
}

// The missing second frame still gives an icon of the first one's size, 10 pixels wide, but black.
// In the joined icon, column 14 is column 4 of that black half.
TEST_F(WindowTest, AOneFrameTargetSpriteLeavesTheSecondIconBlack) {
  TGameFixture game;
  game.Items = {MakeItem(1001, 1, "Engine", 5)};
  game.Add(ArchiveRuk, "aticon.xpf", SolidSprite(10, 8, {0x001F}));
  TFrmZarnV2ItemMain& window = Start(game);
  EXPECT_EQ(window.TargetIcon(1)->Pixel16(4, 4), 0x001F);
  ASSERT_EQ(window.TargetIcon(2)->Width(), 10);
  EXPECT_EQ(window.TargetIcon(2)->Pixel16(4, 4), 0x0000);
  EXPECT_EQ(window.TargetIcon(3)->Pixel16(14, 4), 0x0000);
  EXPECT_EQ(window.TargetIcon(3)->Pixel16(4, 4), 0x001F);
}

TEST_F(WindowTest, AnAbsurdSpriteHeaderYieldsNoGlyphOrIconAndStartupGoesOn) {
  // 65535 x 65535 pixels promised by an entry of 34 bytes: one frame whose
  // offsets are 30 and 34, its rectangle at 22 and its data at 30.
  TBytes huge = {0x01, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0};
  // The 14 header bytes are followed by two 4-byte offsets, which end at 22.
  AppendLE32(huge, 30);
  AppendLE32(huge, 34);
  // An all-zero rectangle of four 16-bit values, bytes 22 to 29, so the frame data starts at 30 as
  // the first offset says.
  for (int i = 0; i < 4; ++i) AppendLE16(huge, 0);
  huge.insert(huge.end(), {0, 0, 0, 1});
  // The offsets above are written as plain numbers, so they hold only while the entry is exactly
  // this long.
  ASSERT_EQ(huge.size(), 34u);
  TGameFixture game;
  game.Items = {MakeItem(1001, 1, "Engine", 5)};
  // The same entry stands in for button glyphs, target icons, command icons and an item's icon.
  // Taken at its word, the header would ask for about 8.6 GB of 16-bit pixels, so the size has to
  // be refused before memory is reserved for it.
  game.Add(ArchiveRuk, "nsp-btn.xpf", huge);
  game.Add(ArchiveRuk, "aticon.xpf", huge);
  game.Add(ArchiveRuk2, "NSC-Cicn.xpf", huge);
  game.Add(ArchiveZarn2, ItemIconEntryName(5), huge);
  TFrmZarnV2ItemMain& window = Start(game);
  ASSERT_TRUE(window.Ready());
  EXPECT_TRUE(Messages.empty());
  EXPECT_EQ(Button(window, "SpdBtnEngine").Glyph(), nullptr);
  EXPECT_EQ(Button(window, "SpdBtnEngine").Left(), 8);
  EXPECT_EQ(window.TargetIcon(1)->Width(), 0);
  EXPECT_EQ(window.CommandIcon(0)->Width(), 0);
  // Only the icon is lost; the item keeps its row and its text.
  ASSERT_EQ(Grid(window).RowCount(), 2);
  EXPECT_EQ(Grid(window).Objects(0, 1), nullptr);
  EXPECT_EQ(Grid(window).Cells(2, 1), "Engine");
}

// Looks at the game folder before and after a whole session with the window, from creation over a
// few clicks to closing. The comparison matters besides the permissions, since a process run as
// root may write in spite of them.
TEST_F(WindowTest, StartupOnAReadOnlyGameChangesNothingThere) {
  namespace fs = std::filesystem;
  TGameFixture game = StandardGame();
  game.Commands = {{"M \x88\xDA\x93\xAE", 0}};
  // Written here and opened by hand below instead of through Start, because the permissions have
  // to be taken away between the two.
  game.Write();
  struct Seen {
    std::string name;
    TBytes bytes;
    fs::file_time_type time;
  };
  // Records name, content and modification time of each file. The result is sorted because a
  // directory iterator has no fixed order, and the two lists are compared by index.
  auto look = [&] {
    std::vector<Seen> seen;
    for (const auto& entry : fs::directory_iterator(game.Temp.Path()))
      seen.push_back({entry.path().filename().string(), ReadBytes(entry.path().string()),
                      fs::last_write_time(entry.path())});
    std::sort(seen.begin(), seen.end(), [](const Seen& A, const Seen& B) { return A.name < B.name; });
    return seen;
  };
  for (const auto& entry : fs::directory_iterator(game.Temp.Path()))
    fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // The folder keeps its execute permission, without which the files inside could not be opened at
  // all.
  fs::permissions(game.Temp.Path(), fs::perms::owner_read | fs::perms::owner_exec);
  const std::vector<Seen> before = look();
  // The folder's own time changes when an entry is created or removed, so even a temporary file
  // that is deleted again would be noticed.
  const fs::file_time_type folderTime = fs::last_write_time(game.Temp.Path());

  Window = std::make_unique<TFrmZarnV2ItemMain>(game.Dir());
  Window->DoCreate();
  ASSERT_TRUE(Window->Ready());
  Button(*Window, "SpdBtnMisc").Click();
  Button(*Window, "SpdBtnUnitsAVI").Click();
  // Closed before the second look, so that anything written on closing is caught too.
  Window.reset();

  const std::vector<Seen> after = look();
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(after[i].name, before[i].name);
    EXPECT_TRUE(after[i].bytes == before[i].bytes) << before[i].name;
    EXPECT_TRUE(after[i].time == before[i].time) << before[i].name;
  }
  EXPECT_TRUE(fs::last_write_time(game.Temp.Path()) == folderTime);
}
