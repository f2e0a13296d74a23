// SPDX-License-Identifier: GPL-3.0-or-later
// What the window refuses and what it tells: the filter dialog as a user
// types into it, the notice for a damaged asset it draws from, the names in a
// reload's notice, and the details part of the start-up dialog.
#include <QApplication>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <optional>

#include "catalogue/ItemTableSort.h"
#include "platform/gui/Native.h"
#include "WindowHarness.h"
#include "ui/widgets/NoticeBar.h"
#include "support/TempDir.h"
#include "tools/demo/DemoInstall.h"
#include "ui/CompareWindow.h"

// Named, not anonymous: the suite's files share one unity build.
namespace window_refusals_ui {

namespace fs = std::filesystem;

std::vector<std::string> Column(TStringGrid& Grid, int Col) {
  std::vector<std::string> texts;
  for (int row = 1; row < Grid.RowCount(); ++row) texts.push_back(Grid.Cells(Col, row));
  return texts;
}

// Types the text into the field key by key, as a user does, after emptying it:
// what a field's own key filter would drop is dropped here too.
void Type(QLineEdit& Edit, const QString& Text) {
  Edit.setFocus();
  Edit.selectAll();
  QKeyEvent erase(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
  QApplication::sendEvent(&Edit, &erase);
  for (const QChar c : Text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(&Edit, &press);
  }
}

QPushButton* Button(QWidget& Dialog, QDialogButtonBox::StandardButton Which) {
  auto* box = Dialog.findChild<QDialogButtonBox*>();
  return box != nullptr ? box->button(Which) : nullptr;
}

// Runs work on the next modal dialog, once it is open.
void OnNextDialog(std::function<void(QWidget& Dialog)> Work) {
  QTimer::singleShot(0, [work = std::move(Work)] {
    QWidget* dialog = QApplication::activeModalWidget();
    ASSERT_NE(dialog, nullptr) << "no dialog opened";
    work(*dialog);
  });
}

// Three items per category on unit 0, tech levels 1, 2 and 3.
TGameFixture ThreeOfEach() {
  TGameFixture game;
  AddItemsOfFirstUnit(game, 3);
  AddStandardSprites(game);
  return game;
}

TEST_F(WindowTest, TheFilterDialogRefusesWhatIsNoBoundAndSaysWhyWhileItStaysOpen) {
  TFrmZarnV2ItemMain& window = Start(ThreeOfEach());
  window.Show();
  Button(window, "SpdBtnEngine").Click();
  const std::vector<std::string> all = Column(Grid(window), 2);
  ASSERT_EQ(all.size(), 3u);
  struct TCase {
    QString Min, Max;
    const char* Refusal;  // a part of the reason; null: taken
    std::optional<TItemFilter> Filter;  // what is on afterwards
    std::size_t Rows;
  } cases[] = {
      {"2", "", nullptr, TItemFilter{1, 2, std::nullopt}, 2},
      {"0x10", "", "the minimum \"0x10\" is not a number", TItemFilter{1, 2, std::nullopt}, 2},
      {"", "0x10", "the maximum \"0x10\" is not a number", TItemFilter{1, 2, std::nullopt}, 2},
      {"3", "1", "the minimum 3 is above the maximum 1", TItemFilter{1, 2, std::nullopt}, 2},
      {"1,5", "", "\"1,5\" is not a number", TItemFilter{1, 2, std::nullopt}, 2},
      {"inf", "", "\"inf\" is not a number", TItemFilter{1, 2, std::nullopt}, 2},
      {"2", "2", nullptr, TItemFilter{1, 2, 2}, 1},  // a minimum equal to the maximum is a bound
      {"1.5e0", "3", nullptr, TItemFilter{1, 1.5, 3}, 2},
      {"", "", nullptr, std::nullopt, 3},  // both empty: every row
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Min.toStdString() + ".." + c.Max.toStdString());
    bool refused = false;
    OnNextDialog([&](QWidget& Dialog) {
      const QList<QLineEdit*> edits = Dialog.findChildren<QLineEdit*>();
      ASSERT_EQ(edits.size(), 2);
      Type(*edits[0], c.Min);
      Type(*edits[1], c.Max);
      EXPECT_EQ(edits[0]->text(), c.Min) << "every key typed stays";
      Button(Dialog, QDialogButtonBox::Ok)->click();
      if (QApplication::activeModalWidget() != &Dialog) return;
      refused = true;
      const auto* reason = Dialog.findChild<QLabel*>(QStringLiteral("RefusalReason"));
      ASSERT_NE(reason, nullptr);
      EXPECT_TRUE(reason->isVisible());
      if (c.Refusal != nullptr) {
        EXPECT_TRUE(reason->text().contains(QString::fromUtf8(c.Refusal), Qt::CaseInsensitive))
            << reason->text().toStdString();
      }
      Button(Dialog, QDialogButtonBox::Cancel)->click();
    });
    RightClickTitle(Grid(window), 1);
    EXPECT_EQ(refused, c.Refusal != nullptr);
    EXPECT_EQ(window.View().Filter(), c.Filter);
    EXPECT_EQ(Column(Grid(window), 2).size(), c.Rows);
  }
  EXPECT_TRUE(Messages.empty()) << "the dialog says it, not a second one";
}

TEST_F(WindowTest, TheNameColumnOffersNoFilter) {
  TFrmZarnV2ItemMain& window = Start(ThreeOfEach());
  window.Show();
  bool dialogOpened = false;
  QTimer::singleShot(0, [&] {
    if (QWidget* dialog = QApplication::activeModalWidget()) {
      dialogOpened = true;
      dialog->close();
    }
  });
  RightClickTitle(Grid(window), ItemNameColumn);
  TestApplication().ProcessMessages();
  EXPECT_FALSE(dialogOpened);
  EXPECT_EQ(window.View().Filter(), std::nullopt);
  EXPECT_EQ(CellHint(window, ItemNameColumn, 0).find("Right-click"), std::string::npos);
  EXPECT_NE(CellHint(window, 1, 0).find("Right-click"), std::string::npos);
}

class DamagedInstallTest : public WindowTest {
 protected:
  // The demo install, its ruk.dat cut to 60,000 bytes as a failed copy leaves it.
  std::string WriteDemo(bool Cut) {
    WriteDemoInstall(Temp.Path());
    if (Cut) fs::resize_file(fs::path(Temp.Path()) / "ruk.dat", 60000);
    return Temp.Path() + "/";
  }
  TFrmZarnV2ItemMain& StartOn(const std::string& Dir) {
    Window = std::make_unique<TFrmZarnV2ItemMain>(Dir);
    Window->DoCreate();
    Window->Show();
    TestApplication().ProcessMessages();
    return *Window;
  }
  TTempDir Temp;
};

TEST_F(DamagedInstallTest, AnErrorInWhatTheWindowDrawsIsSaidOnceInTheNoticeStripWhichWraps) {
  TFrmZarnV2ItemMain& window = StartOn(WriteDemo(true));
  ASSERT_TRUE(window.Ready());
  // Drawn as the bytes make it: the target icons' sprite lies past the cut,
  // so its slots are empty; the table is there.
  for (int slot = 1; slot <= 3; ++slot) EXPECT_EQ(window.TargetIcon(slot)->Width(), 0);
  EXPECT_GT(Grid(window).RowCount(), 1);

  ASSERT_TRUE(Notice(window).IsShown());
  const std::string notice = Notice(window).Text();
  EXPECT_NE(notice.find("nsp-btn.xpf"), std::string::npos) << notice;
  EXPECT_NE(notice.find("ruk.dat"), std::string::npos) << notice;
  EXPECT_NE(notice.find("1 more error"), std::string::npos) << notice;  // aticon.xpf, past the cut
  EXPECT_EQ(notice.substr(notice.size() - std::string("`zarntool check` lists all.").size()),
            "`zarntool check` lists all.");
  EXPECT_TRUE(Messages.empty()) << "a notice, no dialog";
  // The whole of it shows at the window's first width: the strip is as high
  // as its wrapped lines, and the table starts below it.
  const QRect strip = NativeWidget(Notice(window)).geometry();
  EXPECT_GT(strip.height(), 2 * NativeWidget(Notice(window)).fontMetrics().height()) << "wrapped onto a second line";
  EXPECT_GE(strip.height(), NativeAs<QLabel>(Notice(window)).heightForWidth(strip.width()));
  EXPECT_LE(strip.right(), window.ClientWidth());
  EXPECT_GT(Grid(window).Top(), strip.bottom());

  // Said once: gone with the next action, and not again for the same install read anew.
  Button(window, "SpdBtnPower").Click();
  EXPECT_FALSE(Notice(window).IsShown());
  ASSERT_TRUE(window.ReloadGame());
  EXPECT_FALSE(Notice(window).IsShown());
}

TEST_F(DamagedInstallTest, TheIntactDemoHasNoSuchNotice) {
  TFrmZarnV2ItemMain& window = StartOn(WriteDemo(false));
  ASSERT_TRUE(window.Ready());
  EXPECT_FALSE(Notice(window).IsShown()) << Notice(window).Text();
  EXPECT_TRUE(Messages.empty());
}

// The notice's words are the view's (ReloadNoticeView has their cases); the
// strip shows them, in full, above the grid, until the next action.
TEST_F(WindowTest, AReloadNoticeNamesTheChangedItemsUpToThreeThenCountsTheRest) {
  TGameFixture game;
  AddItemsOfFirstUnit(game, 3);
  AddStandardSprites(game);
  TFrmZarnV2ItemMain& window = Start(game);
  window.Show();
  for (int i = 0; i < 5; ++i) game.Items[static_cast<std::size_t>(i)].Name = "R" + std::to_string(i);
  game.Write();
  ASSERT_TRUE(window.ReloadGame());
  EXPECT_EQ(Notice(window).Text(), "Reloaded: 5 items changed. Changed: R0, R1, R2 and 2 more");
  EXPECT_EQ(Notice(window).Text(), window.View().NoticeText());
  EXPECT_TRUE(Notice(window).IsShown());
  EXPECT_LE(Notice(window).Top() + Notice(window).Height(), Grid(window).Top()) << "above the grid";
  window.ClickSpeedButton(0);
  EXPECT_FALSE(Notice(window).IsShown());
}

// The start-up dialog, as the player who started the window from the desktop sees it.
class StartUpDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    SetMessageSink(nullptr);
  }
  TTempDir Empty;  // a folder without the game's files
};

TEST_F(StartUpDialogTest, TheSentenceIsTheMessageAndTheEnglishLineIsInItsDetails) {
  TFrmZarnV2ItemMain window(Empty.Path());
  std::string told;
  window.OnStartUpFailure = [&](TFrmZarnV2ItemMain::TStartUpProblem, const std::string& Detail) {
    told = "ZarnV2Item cannot start: " + Detail + "; try --game-dir DIR or --demo";
    return told;
  };
  bool seen = false;
  OnNextDialog([&](QWidget& Dialog) {
    seen = true;
    const auto* message = Dialog.findChild<QLabel*>(QStringLiteral("Message"));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text(), QString::fromUtf8("Zarnのデータファイルが見つかりません。"));
    auto* details = Dialog.findChild<QPlainTextEdit*>(QStringLiteral("Details"));
    auto* toggle = Dialog.findChild<QPushButton*>(QStringLiteral("DetailsButton"));
    ASSERT_NE(details, nullptr);
    ASSERT_NE(toggle, nullptr);
    EXPECT_FALSE(details->isVisible()) << "the details wait to be asked for";
    EXPECT_EQ(toggle->text(), QString::fromUtf8("Show Details…"));
    toggle->click();
    EXPECT_TRUE(details->isVisible());
    EXPECT_EQ(toggle->text(), QString::fromUtf8("Hide Details…"));
    EXPECT_EQ(QApplication::activeModalWidget(), &Dialog) << "the details button closes nothing";
    EXPECT_EQ(details->toPlainText().toStdString(), told);
    // One button ends it.
    auto* box = Dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(box, nullptr);
    int closing = 0;
    for (QAbstractButton* button : box->buttons())
      if (box->buttonRole(button) != QDialogButtonBox::ActionRole) ++closing;
    EXPECT_EQ(closing, 1);
    Button(Dialog, QDialogButtonBox::Ok)->click();
  });
  window.DoCreate();
  EXPECT_TRUE(seen);
  EXPECT_FALSE(window.Ready());
  // What the details say names the folder looked in and what to try.
  EXPECT_NE(told.find(Empty.Path()), std::string::npos) << told;
  EXPECT_NE(told.find("--game-dir"), std::string::npos) << told;
}

}  // namespace window_refusals_ui

namespace window_refusals_ui {

// Where a window of that size stands centred over the main window, as far as
// the screen lets it (Qt's headless screen is smaller than the comparison window).
QPoint CentredOver(const QRect& Main, const QSize& Size, const QRect& Screen) {
  const auto along = [](int Start, int Length, int Own, int AreaStart, int AreaLength) {
    const int centred = Start + (Length - Own) / 2;
    return std::max(AreaStart, std::min(centred, AreaStart + AreaLength - Own));
  };
  return {along(Main.left(), Main.width(), Size.width(), Screen.left(), Screen.width()),
          along(Main.top(), Main.height(), Size.height(), Screen.top(), Screen.height())};
}

TEST_F(WindowTest, TheComparisonWindowOpensCentredOverTheMainWindow) {
  TGameFixture game = ThreeOfEach();
  TFrmZarnV2ItemMain& window = Start(game);
  // Qt's headless screen is 800 x 600: the comparison window, wider than it,
  // is held at its left edge, and centred down its height.
  window.SetPlacement({0, 60, 700, 540});
  window.Show();
  TestApplication().ProcessMessages();
  const QRect screen = NativeWidget(window).screen()->availableGeometry();
  window.OpenComparison({0, 1});
  TestApplication().ProcessMessages();
  ASSERT_TRUE(window.ComparisonOpen());
  const QRect first = NativeWidget(*CompareWindowOf(window)).frameGeometry();
  EXPECT_EQ(first.topLeft(), CentredOver(NativeWidget(window).frameGeometry(), first.size(), screen));
  // Closed, the main window moved, and opened again: over it where it is now.
  NativeWidget(*CompareWindowOf(window)).close();
  window.SetPlacement({100, 100, 800, 560});
  TestApplication().ProcessMessages();
  window.OpenComparison({0, 1});
  TestApplication().ProcessMessages();
  const QRect again = NativeWidget(*CompareWindowOf(window)).frameGeometry();
  EXPECT_EQ(again.topLeft(), CentredOver(NativeWidget(window).frameGeometry(), again.size(), screen));
  EXPECT_NE(again.topLeft(), first.topLeft());
}

}  // namespace window_refusals_ui
