// SPDX-License-Identifier: GPL-3.0-or-later
// The window's side of the comparison, the filter's mark and the reload
// notice: what is drawn and what the comparison window's own controls do.
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QImage>
#include <QShortcut>

#include <filesystem>
#include <fstream>

#include "catalogue/ItemTableSort.h"
#include "platform/gui/Native.h"
#include "WindowHarness.h"
#include "data/GameFiles.h"
#include "ui/widgets/NoticeBar.h"
#include "ui/widgets/Snapshot.h"
#include "platform/win/CodePage932.h"
#include "support/TempDir.h"
#include "ui/CompareWindow.h"

namespace {

// Units 1 and 8 mount code 4001, unit 0 mounts 4002.
TGameFixture CompareGame() {
  TGameFixture game;
  // The tech level rises from 1 to 3 across the list, so a table in tech-level order reads Laser,
  // Rail, Gun. The last argument is the icon number, different for each item.
  game.Items = {MakeItem(4001, 1, "Laser", 7), MakeItem(4001, 2, "Rail", 8), MakeItem(4002, 3, "Gun", 9)};
  AddStandardSprites(game);
  return game;
}

QImage GridImage(TStringGrid& Grid) { return NativeViewport(Grid)->grab().toImage(); }

// Emits the shortcut's signal directly, so no key event or keyboard focus is needed. findChildren
// searches the whole widget tree; the parent check skips a shortcut with the same keys that
// belongs to a nested widget. If none matches, the test fails but goes on.
void PressKeys(TControl& Control, const char* Keys) {
  QWidget& window = NativeWidget(Control);
  for (QShortcut* shortcut : window.findChildren<QShortcut*>())
    if (shortcut->key() == QKeySequence(QString::fromLatin1(Keys)) && shortcut->parent() == &window) {
      emit shortcut->activated();
      return;
    }
  ADD_FAILURE() << "no shortcut " << Keys;
}

// Starts at row 1 to leave out the title row, so element 0 of the result is grid row 1.
std::vector<std::string> Column(TStringGrid& Grid, int Col) {
  std::vector<std::string> texts;
  for (int row = 1; row < Grid.RowCount(); ++row) texts.push_back(Grid.Cells(Col, row));
  return texts;
}

// Compares one pair of units that mount different items with one pair that mount the same ones.
// The second pair is the counter-check: the bar and the row colour must come from the difference,
// not from the comparison as such.
TEST_F(WindowTest, RowsThatOnlySomeUnitsMountAreMarkedByColourAndByShape) {
  TFrmZarnV2ItemMain& window = Start(CompareGame());
  window.Show();
  Button(window, "SpdBtnWeapon").Click();
  ASSERT_FALSE(window.ComparisonOpen());
  // The order given is the order of the columns: unit 1 gets column 3 and unit 0 column 4.
  window.OpenComparison({1, 0});
  ASSERT_TRUE(window.ComparisonOpen());
  TFrmCompare& compare = *CompareWindowOf(window);
  TStringGrid& grid = CompareGrid(compare);
  const int itemCols = static_cast<int>(window.View().Comparison().Titles.size());
  // One extra column for each of the two units compared.
  ASSERT_EQ(grid.ColCount(), itemCols + 2);
  // Tech-level order: Laser, Rail (unit 1), Gun (unit 0); the units' columns right after the name.
  EXPECT_EQ(Column(grid, 2), (std::vector<std::string>{"Laser", "Rail", "Gun"}));
  EXPECT_EQ(Column(grid, 3), (std::vector<std::string>{"yes", "yes", "NO"}));
  EXPECT_EQ(Column(grid, 4), (std::vector<std::string>{"NO", "NO", "yes"}));
  EXPECT_EQ(grid.Cells(3, 0), window.View().Game()->Units()[1].Name);
  EXPECT_EQ(grid.Cells(4, 0), window.View().Game()->Units()[0].Name);
  // The cells of the main table's columns are the main table's, in its order after the units'.
  UnitList(window).Pick(1);
  // The unit columns take places 3 and 4, so main columns 0 to 2 keep their number and later ones
  // move by two: main column 3 is compared with column 5. Unit 1 has to be picked first, because
  // row 1 of the main table is then Laser, as it is in the comparison.
  for (int col = 0; col < itemCols; ++col)
    EXPECT_EQ(grid.Cells(col < 3 ? col : col + 2, 1), Grid(window).Cells(col, 1)) << col;
  EXPECT_EQ(grid.Cells(0, 0), "");
  EXPECT_EQ(grid.Cells(itemCols + 1, 0), "W/S/C") << "the item table's last column stays last";
  ASSERT_NE(grid.Objects(0, 1), nullptr) << "the item's icon";
  // Compares the pixels through their hash, so the two grids may hold separate bitmap objects.
  EXPECT_EQ(Bitmap565Sha256(*grid.Objects(0, 1)), Bitmap565Sha256(*Grid(window).Objects(0, 1)));

  // Grabs the grid anew on each call, so it shows the state after the latest OpenComparison. The
  // first pixel lies three pixels inside the icon cell, where the bar is drawn; the second lies at
  // the corner of the tech-level cell, clear of its text.
  const auto barAndBackground = [&](int Row) {
    const QImage image = GridImage(grid);
    const TRect icon = grid.CellRect(0, Row), tech = grid.CellRect(1, Row);
    return std::pair{image.pixel(icon.Left + 3, icon.Top + 3), image.pixel(tech.Left + 1, tech.Top + 1)};
  };
  // Row 1 is Laser, which unit 1 mounts and unit 0 does not.
  const auto [bar, background] = barAndBackground(1);
  EXPECT_EQ(bar, qRgb(255, 255, 255)) << "a bar down the left edge";
  EXPECT_NE(background, qRgb(0, 0, 0)) << "a colour behind the row";

  // Units that mount the same items: nothing marked.
  window.OpenComparison({1, 8});
  // Both units mount code 4001, so their columns read alike. The grid reference from the first
  // comparison is used again here, which relies on OpenComparison refilling the open window
  // instead of making a new one.
  EXPECT_EQ(Column(grid, 3), Column(grid, 4));
  const auto [plainBar, plainBackground] = barAndBackground(1);
  EXPECT_NE(plainBar, qRgb(255, 255, 255));
  EXPECT_EQ(plainBackground, qRgb(0, 0, 0));
}

TEST_F(WindowTest, TheComparisonWindowSwitchesCategoriesAddsAndRemovesUnitsAndClosesOnEsc) {
  TFrmZarnV2ItemMain& window = Start(CompareGame());
  window.Show();
  Button(window, "SpdBtnWeapon").Click();
  // Ctrl+K: the unit shown beside the next one of its class.
  PressKeys(window, "Ctrl+K");
  ASSERT_TRUE(window.ComparisonOpen());
  TFrmCompare& compare = *CompareWindowOf(window);
  // No unit was picked, so the window still shows unit 0 and its neighbour is unit 1.
  EXPECT_EQ(window.View().Comparison().Units, (std::vector<int>{0, 1}));
  EXPECT_EQ(window.View().Comparison().Category, CategoryWeapon);
  EXPECT_TRUE(CompareCategoryButton(compare, CategoryWeapon).Down());

  CompareCategoryButton(compare, CategoryEngine).Click();
  EXPECT_EQ(window.View().Comparison().Category, CategoryEngine);
  EXPECT_TRUE(Button(window, "SpdBtnWeapon").Down()) << "the main window keeps its own category";

  // The first entry of each list is its prompt; picking a unit adds it, up to four.
  CompareList(compare, "ComAddUnit").Pick(8 + 1);
  // Unit 44 is still at index 45 after unit 8 was added: the list keeps every unit in its place,
  // those already compared included.
  CompareList(compare, "ComAddUnit").Pick(44 + 1);
  EXPECT_EQ(window.View().Comparison().Units, (std::vector<int>{0, 1, 8, 44}));
  // The list goes back to its prompt after a pick, ready for the next one.
  EXPECT_EQ(CompareList(compare, "ComAddUnit").ItemIndex(), 0);
  CompareList(compare, "ComAddUnit").Pick(3 + 1);
  EXPECT_EQ(window.View().Comparison().Units.size(), 4u) << "four at most";
  // This list holds only the compared units, so its indexes shift with each removal. From {0, 1,
  // 8, 44}, index 1 takes out unit 0 and leaves {1, 8, 44}; index 2 is then unit 8.
  CompareList(compare, "ComRemoveUnit").Pick(1);  // unit 0
  CompareList(compare, "ComRemoveUnit").Pick(2);  // unit 8, now second
  EXPECT_EQ(window.View().Comparison().Units, (std::vector<int>{1, 44}));
  CompareList(compare, "ComRemoveUnit").Pick(1);
  EXPECT_EQ(window.View().Comparison().Units, (std::vector<int>{1, 44})) << "two at least";
  EXPECT_EQ(CompareGrid(compare).ColCount(), static_cast<int>(window.View().Comparison().Titles.size()) + 2);

  PressKeys(compare, "Escape");
  EXPECT_FALSE(window.ComparisonOpen());
  EXPECT_TRUE(window.Visible());

  // The unit list's context menu opens it again, for the unit now shown.
  UnitList(window).Pick(2);
  // Its entries: "Compare with…", then "Names…" for a name overlay.
  const QList<QAction*> entries = NativeWidget(UnitList(window)).actions();
  // Must stop the test on failure, since front() and back() need a list that is not empty.
  ASSERT_EQ(entries.size(), 2);
  EXPECT_TRUE(entries.front()->text().startsWith(QStringLiteral("Compare with")));
  EXPECT_EQ(entries.back()->text(), QStringLiteral("Names…"));
  EXPECT_EQ(NativeWidget(UnitList(window)).contextMenuPolicy(), Qt::ActionsContextMenu);
  entries.front()->trigger();
  EXPECT_TRUE(window.ComparisonOpen());
  // The pair starts from the unit just picked; the {1, 44} of the closed comparison is not brought
  // back.
  EXPECT_EQ(window.View().Comparison().Units, (std::vector<int>{2, 3}));
}

// Builds the window by hand instead of through Start, so that the name overlay can be given
// between construction and DoCreate. The files must be written before that.
TEST_F(WindowTest, TheComparisonWindowShowsTheNamesTheMainWindowShows) {
  const TGameFixture game = CompareGame();
  game.Write();
  const std::shared_ptr<const TGameModel> catalogue = game.Catalogue();
  // A reference into the catalogue, which the shared pointer above has to keep alive until the
  // last check.
  const TArrayUnitInfo& roster = catalogue->Units();
  const TTempDir work;
  const std::string overlay = work.File("names-en.tsv");
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the window reads it. The unit's name is converted because the roster holds it in code
  // page 932. Rail, Gun and unit 0 get no row, which tests the fallback to the game's own names.
  std::ofstream(overlay, std::ios::binary) << "kind\tkey\tsource\ttext\nitem\t0\tLaser\tLaser EN\nunit\t1\t"
                                           << Cp932ToUtf8(roster[1].Name) << "\tSecond\n";
  Window = std::make_unique<TFrmZarnV2ItemMain>(game.Dir());
  Window->UseNames(overlay);
  Window->DoCreate();
  TFrmZarnV2ItemMain& window = *Window;
  window.Show();
  Button(window, "SpdBtnWeapon").Click();
  window.OpenComparison({1, 0});
  ASSERT_TRUE(window.ComparisonOpen());
  TStringGrid& grid = CompareGrid(*CompareWindowOf(window));
  EXPECT_EQ(Column(grid, 2), (std::vector<std::string>{"Laser EN", "Rail", "Gun"}));
  EXPECT_EQ(grid.Cells(3, 0), "Second");
  EXPECT_EQ(grid.Cells(4, 0), roster[0].Name);  // no translation: the game's name
  // The comparison is not reopened: the open one must follow the switch. With both names shown,
  // the overlay's comes first, then a line break and the game's.
  window.SetNameDisplay(TNameDisplay::Both);
  EXPECT_EQ(Column(grid, 2).front(), "Laser EN\r\nLaser");
  window.SetNameDisplay(TNameDisplay::Game);
  EXPECT_EQ(Column(grid, 2).front(), "Laser");
  EXPECT_EQ(grid.Cells(3, 0), roster[1].Name);
}

TEST_F(WindowTest, AFilteredColumnShowsAFunnelInItsTitle) {
  TFrmZarnV2ItemMain& window = Start(CompareGame());
  window.Show();
  UnitList(window).Pick(1);
  Button(window, "SpdBtnWeapon").Click();
  // Grabs the grid on each call, so the same lambda serves before, during and after the filter.
  // The point lies near the title's top left corner, away from the centred title text, which could
  // be lime too.
  const auto funnelPixel = [&](int Col) {
    const TRect title = Grid(window).CellRect(Col, 0);
    return GridImage(Grid(window)).pixel(title.Left + 3 + 4, title.Top + 3);
  };
  const QRgb lime = qRgb(0, 255, 0);
  EXPECT_NE(funnelPixel(1), lime);
  // Column 1 with a minimum of 2 and no maximum. Laser has tech level 1 and drops out; Rail has
  // exactly 2 and stays, as the bound is inclusive.
  window.SetItemFilter(TItemFilter{1, 2, std::nullopt});
  EXPECT_EQ(Column(Grid(window), 2), (std::vector<std::string>{"Rail"}));
  EXPECT_EQ(funnelPixel(1), lime);
  EXPECT_NE(funnelPixel(3), lime) << "only the filtered column";
  EXPECT_NE(CellHint(window, 1, 0).find("at least 2"), std::string::npos) << CellHint(window, 1, 0);
  window.SetItemFilter(std::nullopt);
  EXPECT_NE(funnelPixel(1), lime);
  EXPECT_EQ(Column(Grid(window), 2), (std::vector<std::string>{"Laser", "Rail"}));
}

// Answers the next modal dialog with these texts in its line edits, then OK.
void AnswerNextDialog(std::vector<QString> Texts) {
  // Call this before the action that opens the dialog. The zero timer waits for the next event
  // loop, which is the one the modal dialog runs while the caller is blocked. The texts are moved
  // into the closure because this function has returned by then.
  QTimer::singleShot(0, [texts = std::move(Texts)] {
    QWidget* dialog = QApplication::activeModalWidget();
    ASSERT_NE(dialog, nullptr);
    const QList<QLineEdit*> edits = dialog->findChildren<QLineEdit*>();
    ASSERT_EQ(edits.size(), static_cast<qsizetype>(texts.size()));
    for (qsizetype i = 0; i < edits.size(); ++i) edits[i]->setText(texts[static_cast<std::size_t>(i)]);
    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  });
}

TEST_F(WindowTest, ARightClickOnAColumnTitleAsksForTheBounds) {
  TFrmZarnV2ItemMain& window = Start(CompareGame());
  window.Show();
  UnitList(window).Pick(1);
  Button(window, "SpdBtnWeapon").Click();
  // The bounds as typed, then the filter, the item names and the number of messages expected after
  // OK.
  struct TCase {
    QString Min, Max;
    std::optional<TItemFilter> Filter;
    std::vector<std::string> Names;
    std::size_t Messages;
  } cases[] = {
      {"2", "", TItemFilter{1, 2, std::nullopt}, {"Rail"}, 0},
      {"", "1.5", TItemFilter{1, std::nullopt, 1.5}, {"Laser"}, 0},
      {"", "", std::nullopt, {"Laser", "Rail"}, 0},  // both empty: every row
      {"1", "2", TItemFilter{1, 1, 2}, {"Laser", "Rail"}, 0},
      {"1.5e0", "", TItemFilter{1, 1.5, std::nullopt}, {"Rail"}, 0},  // an exponent, as every face reads a bound
      // What is not a bound: WindowRefusalsAndNoticesTest, typed as a user types it.
  };
  // The cases share one window, so each answer replaces the filter before it. That gives the empty
  // case its meaning: it has to clear the maximum of 1.5 that had hidden Rail.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Min.toStdString() + ".." + c.Max.toStdString());
    AnswerNextDialog({c.Min, c.Max});
    RightClickTitle(Grid(window), 1);
    EXPECT_EQ(window.View().Filter(), c.Filter);
    EXPECT_EQ(Column(Grid(window), 2), c.Names);
    EXPECT_EQ(Messages.size(), c.Messages);
  }
}

TEST_F(WindowTest, AReloadThatCannotReadKeepsTheTableAndSaysWhyOverIt) {
  TGameFixture game = CompareGame();
  TFrmZarnV2ItemMain& window = Start(game);
  window.Show();
  UnitList(window).Pick(1);
  Button(window, "SpdBtnWeapon").Click();
  const std::vector<std::string> names = Column(Grid(window), 2);
  const std::filesystem::path itemFile = std::filesystem::path(game.Dir()) / ItemFileName;
  // Moving the file away makes the reload fail without changing any content, so that moving it
  // back restores the same data.
  std::filesystem::rename(itemFile, itemFile.string() + ".away");
  EXPECT_FALSE(window.ReloadGame());
  EXPECT_TRUE(Notice(window).IsShown());
  EXPECT_EQ(Notice(window).Text().find('\n'), std::string::npos) << "one line";
  EXPECT_NE(window.View().ReloadError().find(ItemFileName), std::string::npos) << window.View().ReloadError();
  EXPECT_EQ(Column(Grid(window), 2), names);
  // Only a reload that succeeds is counted; the retry below brings the count to 1.
  EXPECT_EQ(window.View().ReloadCount(), 0);
  std::filesystem::rename(itemFile.string() + ".away", itemFile);
  EXPECT_TRUE(window.ReloadGame());
  EXPECT_FALSE(Notice(window).IsShown());
  EXPECT_EQ(window.View().ReloadError(), "");
  EXPECT_EQ(window.View().ReloadCount(), 1);
  // The picked unit survives both the failed and the successful reload.
  EXPECT_EQ(UnitList(window).ItemIndex(), 1);
  EXPECT_EQ(Column(Grid(window), 2), names);
  EXPECT_TRUE(Messages.empty());
}

TEST_F(WindowTest, AReloadKeepsTheScrollPositionTheCurrentCellAndTheComparisonAndShowsTheNewData) {
  TGameFixture game;
  AddItemsOfFirstUnit(game, 12);
  AddStandardSprites(game);
  TFrmZarnV2ItemMain& window = Start(game);
  window.Show();
  window.SetClientSize(700, 300);  // fewer rows on screen than the table has
  Button(window, "SpdBtnWeapon").Click();
  // The first call sorts ascending, the second on the same column reverses it.
  window.SortItems(1);
  window.SortItems(1);  // descending tech level
  // The current row is set before the top row, so the scroll position set last is the one the
  // reload has to keep.
  Grid(window).SetRow(9);
  Grid(window).SetTopRow(6);
  ASSERT_EQ(Grid(window).TopRow(), 6) << "the table must scroll for this test";
  window.OpenComparison({0, 2});
  // Table rows count from 0 and grid rows from 1 below the title, so grid row 9 is Rows[8]. Its
  // Item is an index into the game's item list and is used below to rename that very item.
  const int item = window.View().ItemTable().Rows[8].Item;

  // The same file with one name changed, as a modder's edit makes it.
  game.Items[static_cast<std::size_t>(item)].Name = "Renamed";
  game.Write();
  ASSERT_TRUE(window.ReloadGame());
  EXPECT_EQ(Grid(window).TopRow(), 6);
  EXPECT_EQ(Grid(window).Row(), 9);
  // Only the name changed and the sort is by tech level, so the item must still be in the same
  // row.
  EXPECT_EQ(window.View().ItemTable().Rows[8].Item, item);
  EXPECT_EQ(Grid(window).Cells(2, 9), "Renamed");
  // What the reload changed: said over the table and framed in it, by the pairing of zarntool diff.
  EXPECT_EQ(Notice(window).Text(), "Reloaded: 1 item changed. Changed: Renamed");
  // The pair is column, then grid row, counted as Cells counts them: the name column of row 9.
  EXPECT_EQ(window.View().ReloadChangedCells(), (std::vector<std::pair<int, int>>{{2, 9}}));
  // The frame is drawn inside the changed cell's edge, and in no other cell.
  const QImage grid = NativeViewport(Grid(window))->grab().toImage().convertToFormat(QImage::Format_RGB32);
  // Looks for the frame's orange on the cell's left edge at half height. The width check keeps a
  // cell that is not on screen from being sampled and taken for a framed one.
  const auto framed = [&](int Col, int Row) {
    const TRect cell = Grid(window).CellRect(Col, Row);
    return cell.Width() > 0 && grid.pixel(cell.Left, (cell.Top + cell.Bottom) / 2) == qRgb(0xFF, 0xA5, 0x00);
  };
  EXPECT_TRUE(framed(2, 9));
  EXPECT_FALSE(framed(1, 9));
  EXPECT_FALSE(framed(2, 8));
  ASSERT_TRUE(window.View().Sort().has_value());
  EXPECT_TRUE(window.View().Sort()->Descending);
  ASSERT_TRUE(window.ComparisonOpen());
  // Only the name's presence is checked, because the comparison's row order need not be that of
  // the sorted main table.
  const std::vector<std::string> compared = Column(CompareGrid(*CompareWindowOf(window)), 2);
  EXPECT_NE(std::find(compared.begin(), compared.end(), "Renamed"), compared.end());
  // Until the next action.
  window.SortItems(1);
  EXPECT_TRUE(window.View().ReloadChangedCells().empty());
  EXPECT_FALSE(Notice(window).IsShown());
}

}  // namespace
