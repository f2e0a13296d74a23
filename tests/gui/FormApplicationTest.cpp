// SPDX-License-Identifier: GPL-3.0-or-later
// The form, the application's message dialog, the screen cursor and the image.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "platform/gui/Application.h"
#include "platform/gui/Controls.h"
#include "platform/gui/Native.h"
#include "gui/GuiEnvironment.h"

namespace {

// Drives the form, dialog, cursor and image through their own calls and checks the outcome on the
// Qt objects behind them. Window changes and posted closes go through the event queue, so the
// tests run processEvents between a request and its check where the order matters. The message
// sink and the screen cursor belong to the whole process: tests that change them set them back,
// and the dialog test first clears the sink so that a real dialog opens.
const std::string NotFound = "Zarn\x82\xcc\x83\x66\x81\x5b\x83\x5e";  // Zarnのデータ

TEST(Form, SizesEventsAndCaption) {
  TForm form;
  int resizes = 0, creates = 0;
  form.OnResize = [&](TObject* Sender) {
    EXPECT_EQ(Sender, &form);
    ++resizes;
  };
  form.OnCreate = [&](TObject*) { ++creates; };
  form.SetCaption("ZarnV2Item Ver.1.0c \x83\x41");
  EXPECT_EQ(form.Caption(), "ZarnV2Item Ver.1.0c \x83\x41");
  // The form keeps the code page 932 bytes while the window title gets Unicode: 0x83 0x41 becomes
  // ア.
  EXPECT_EQ(NativeWidget(form).windowTitle(), QString::fromUtf8("ZarnV2Item Ver.1.0c ア"));
  form.DoCreate();
  EXPECT_EQ(creates, 1);

  form.SetOuterSize(800, 488);
  form.SetMinSize(657, 464);
  form.Show();
  QApplication::processEvents();
  // The offscreen platform frames windows too; the outer size asked for
  // before the first show holds with the frame it turned out to have.
  const TSize frame = form.FrameSize();
  const QWidget& widget = NativeWidget(form);
  // frameGeometry counts the window frame and geometry does not, so their difference is the frame
  // alone.
  EXPECT_EQ(widget.frameGeometry().size() - widget.geometry().size(), QSize(frame.cx, frame.cy));
  // The outer size holds and the client area gives way: a frame 4 pixels wide leaves 796 of 800.
  EXPECT_EQ(form.ClientWidth(), 800 - frame.cx);
  EXPECT_EQ(form.ClientHeight(), 488 - frame.cy);
  EXPECT_EQ(form.Width(), 800);
  EXPECT_EQ(form.Height(), 488);
  // The minimum was asked for before the window had a frame: the client area
  // it protects stays, and the outer minimum grows by the frame.
  EXPECT_EQ(form.MinWidth(), 657 + frame.cx);
  EXPECT_EQ(form.MinHeight(), 464 + frame.cy);
  // Qt's minimum size leaves the frame out, so it stays 657 x 464 while MinWidth with a frame 4
  // wide reports 661.
  EXPECT_EQ(NativeWidget(form).minimumSize(), QSize(657, 464));
  EXPECT_GT(resizes, 0);

  // How many resizes the first show brings is left open, so the next check only asks for more than
  // this count.
  const int before = resizes;
  form.SetClientSize(700, 500);
  QApplication::processEvents();
  EXPECT_EQ(form.ClientWidth(), 700);
  EXPECT_GT(resizes, before);
  // Both sides lie below the minimum, so 100 x 100 ends up as 657 x 464.
  form.SetClientSize(100, 100);
  EXPECT_EQ(form.ClientWidth(), 657) << "held to the minimum size";
  EXPECT_EQ(form.ClientHeight(), 464);
}

TEST(Form, DesktopCentreAtFirstShow) {
  TForm form;
  form.SetPosition(TPosition::poDesktopCenter);
  form.SetClientSize(200, 100);
  form.Show();
  const QRect desktop = QGuiApplication::primaryScreen()->availableGeometry();
  // Dividing by 4 compares the centres in steps of four pixels, which leaves room for rounding:
  // 401 and 402 both give 100.
  EXPECT_EQ(NativeWidget(form).frameGeometry().center().x() / 4, desktop.center().x() / 4);
  EXPECT_EQ(NativeWidget(form).frameGeometry().center().y() / 4, desktop.center().y() / 4);
}

TEST(Form, PostedCloseWaitsForTheMessageLoop) {
  TForm form;
  form.Show();
  form.PostClose();
  // PostClose only queues the request; the form stays visible until events are processed.
  EXPECT_TRUE(form.Visible());
  QApplication::processEvents();
  EXPECT_FALSE(form.Visible());
}

TEST(Form, CloseRequestedBeforeShowClosesAtShow) {
  TForm form;
  form.PostClose();
  // The queue is drained while the form is still hidden, so the form has to remember the request
  // until Show.
  QApplication::processEvents();
  form.Show();
  EXPECT_TRUE(form.Visible());
  QApplication::processEvents();
  EXPECT_FALSE(form.Visible());
}

TEST(Form, DestroyRunsOnceWhileComponentsExist) {
  struct TWindow : TForm {
    TSpeedButton* button = new TSpeedButton(this);
    int* destroys;
    explicit TWindow(int* Counter) : destroys(Counter) {
      OnDestroy = [this](TObject*) {
        button->SetDown(true);  // a component still there
        ++*destroys;
      };
    }
    // RunDestroy belongs in the most derived destructor: the handler uses button and destroys,
    // members of TWindow that no longer exist once the base destructor runs.
    ~TWindow() override { RunDestroy(); }
  };
  int destroys = 0;
  { TWindow window(&destroys); }
  // The TForm destructor still runs after ~TWindow, and a count of 1 shows that the handler is not
  // called again there.
  EXPECT_EQ(destroys, 1);
}

// The widget is a private base of its component, so the form must find the
// component by what the widget notes of it, not by a cast from the widget.
TEST(Form, FindsItsComponentsByNameAndType) {
  TForm form;
  auto* button = new TSpeedButton(&form);
  button->SetName("SpdBtnEngine");
  auto* grid = new TStringGrid(&form);
  grid->SetName("StgItem");
  auto* owned = new TForm(&form);
  owned->SetName("CompareWindow");
  auto* plain = new QWidget(&NativeWidget(form));  // a widget of the toolkit's own, no component
  // The name matches the search below, so only the missing component can make the lookup return
  // null.
  plain->setObjectName(QStringLiteral("Plain"));
  EXPECT_EQ(form.FindComponent<TSpeedButton>("SpdBtnEngine"), button);
  // A lookup by base type finds the derived component as well.
  EXPECT_EQ(form.FindComponent<TControl>("SpdBtnEngine"), button);
  EXPECT_EQ(form.FindComponent<TStringGrid>("StgItem"), grid);
  EXPECT_EQ(form.FindComponent<TForm>("CompareWindow"), owned) << "its own windows count among its components";
  EXPECT_EQ(form.FindComponent<TStringGrid>("SpdBtnEngine"), nullptr) << "a component of another type";
  EXPECT_EQ(form.FindComponent<TControl>("Plain"), nullptr);
  EXPECT_EQ(form.FindComponent<TControl>("NoSuchName"), nullptr);
}

TEST(Application, RunReturnsWhenTheMainWindowCloses) {
  TForm form;
  // The close is posted first because Run blocks until the window closes, and nothing later in
  // this test could ask for it.
  form.PostClose();
  EXPECT_EQ(TestApplication().Run(form), 0);
  EXPECT_FALSE(form.Visible());
}

TEST(Application, ShowMessageIsModalWithOneOkButton) {
  SetMessageSink(nullptr);
  QString seenText, seenTitle;
  int buttons = -1;
  bool wasOk = false;
  // ShowMessage blocks in the dialog's own event loop, so the inspection is queued beforehand and
  // runs inside that loop. The results are copied out, as the box may be gone by the time
  // ShowMessage returns.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    seenText = box->text();
    seenTitle = box->windowTitle();
    buttons = static_cast<int>(box->buttons().size());
    wasOk = box->button(QMessageBox::Ok) != nullptr;
    // This click ends the modal loop; without it ShowMessage would not return.
    box->button(QMessageBox::Ok)->click();
  });
  ShowMessage(NotFound);
  EXPECT_EQ(seenText, QString::fromUtf8("Zarnのデータ"));
  EXPECT_EQ(seenTitle, QCoreApplication::applicationName());
  EXPECT_EQ(buttons, 1);
  EXPECT_TRUE(wasOk);
}

TEST(Application, MessageSinkTakesTheTextInstead) {
  std::vector<std::string> messages;
  SetMessageSink([&](const std::string& Text) { messages.push_back(Text); });
  ShowMessage(NotFound);
  SetMessageSink(nullptr);
  EXPECT_EQ(messages, std::vector<std::string>{NotFound});
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(Application, ScreenCursorOverridesOnceAndRestoresAll) {
  EXPECT_EQ(ScreenCursor(), crDefault);
  SetScreenCursor(crHourGlass);
  // Qt keeps override cursors on a stack, where a second entry would survive the single reset
  // below.
  SetScreenCursor(crHourGlass);
  EXPECT_EQ(ScreenCursor(), crHourGlass);
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  SetScreenCursor(crDefault);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "one restore was enough: never stacked";
  EXPECT_EQ(ScreenCursor(), crDefault);
}

TEST(Image, ShowsItsOwnSurfaceUnscaled) {
  TForm parent;
  TImage image(&parent);
  image.SetBounds(8, 104, 30, 20);
  // No image size has been set yet, so asking for the canvas is what creates the 30 x 20 surface.
  TCanvas& canvas = image.Canvas();
  EXPECT_EQ(image.Picture().Width(), 30) << "an unsized surface takes the control's size";
  EXPECT_EQ(image.Picture().PixelFormat(), TPixelFormat::pf24bit);
  canvas.SetBrushColor(clBlack);
  canvas.FillRect({0, 0, 30, 20});
  canvas.SetBrushColor(clLime);
  canvas.FillRect({10, 5, 12, 7});
  // The surface grows from 30 to 40 columns: what was drawn stays, and columns 30 to 39 are new.
  image.SetImageSize(40, 20);
  EXPECT_EQ(image.Width(), 40);
  const QImage shown = NativeWidget(image).grab().toImage();
  EXPECT_EQ(shown.pixelColor(10, 5), QColor(0, 255, 0));
  // The right and bottom edges are exclusive: {10, 5, 12, 7} fills columns 10 and 11 and rows 5
  // and 6, so this pixel is still black.
  EXPECT_EQ(shown.pixelColor(12, 7), QColor(0, 0, 0));
  EXPECT_EQ(shown.pixelColor(35, 10), QColor(255, 255, 255)) << "new surface pixels are white";
}

// Taller than a band of rows, and not a whole number of them: every pixel of
// every band shown as the surface holds it.
TEST(Image, ShowsATallSurfaceExactlyRowForRow) {
  TForm parent;
  TImage image(&parent);
  image.SetBounds(0, 0, 37, 150);
  // A row takes 37 x 3 = 111 bytes, which is no multiple of four, so a reader that ignores row
  // padding would drift from row to row.
  image.SetImageSize(37, 150);
  TBitmap& picture = image.Picture();
  for (int y = 0; y < 150; ++y) {
    std::uint8_t* row = picture.ScanLine(y);
    for (int x = 0; x < 37; ++x) {
      // The cast wraps at 256, as the mask does in the check: x 36 and y 149 give 401, stored as
      // 145. The third channel needs no mask, since x ^ y stays below 256 for these sizes.
      row[3 * x] = static_cast<std::uint8_t>(x * 7 + y);
      row[3 * x + 1] = static_cast<std::uint8_t>(y * 3);
      row[3 * x + 2] = static_cast<std::uint8_t>(x ^ y);
    }
  }
  const QImage shown = NativeWidget(image).grab().toImage();
  ASSERT_EQ(shown.height(), 150);
  for (int y = 0; y < 150; ++y)
    for (int x = 0; x < 37; ++x)
      ASSERT_EQ(shown.pixelColor(x, y), QColor((x * 7 + y) & 0xFF, (y * 3) & 0xFF, x ^ y)) << x << "," << y;
}

}  // namespace
