// SPDX-License-Identifier: GPL-3.0-or-later
// Speed buttons: groups, clicks, glyph cells and painting.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include "platform/gui/Controls.h"
#include "platform/gui/Native.h"

namespace {

// Drives speed buttons as a program and a mouse would, and checks which stay down, whose OnClick
// runs, which cell of the glyph strip is chosen and which pixels are painted. TButtons puts four
// buttons on one form and logs their clicks by name; SendMouse hands events straight to a button's
// widget; MakeStrip supplies a strip whose colours reveal the painted cell. Painting is read back
// with grab(), so the form is not shown.
constexpr int ButtonWidth = 20, ButtonHeight = 12;
constexpr std::uint16_t Transparent565 = 0x8010;  // purple
// Indexed by glyph cell, which the cases below tie to a state: 0 up, 1 disabled, 2 held by the
// mouse, 3 staying down.
constexpr std::uint16_t CellColours[4] = {0xF800, 0x001F, 0x07E0, 0xFFE0};

// A strip of four cells of 10 x 6, each a solid colour with a purple frame
// column at the left and the bottom-left pixel purple.
TBitmap MakeStrip() {
  TBitmap strip;
  strip.SetSize(40, 6);
  for (int cell = 0; cell < 4; ++cell) {
    for (int y = 0; y < 6; ++y) {
      // Writing 16-bit values relies on a new TBitmap having 16-bit pixels. Cell 2, for example,
      // fills columns 20 to 29, with column 20 purple.
      auto* row = reinterpret_cast<std::uint16_t*>(strip.ScanLine(y));
      for (int x = 0; x < 10; ++x) row[cell * 10 + x] = x == 0 ? Transparent565 : CellColours[cell];
    }
  }
  return strip;
}

// The handlers capture this, so a TButtons must stay where it was built. The form is declared
// first because the buttons take its address and have to be destroyed before it.
struct TButtons {
  TForm parent;
  TSpeedButton a{&parent}, b{&parent}, c{&parent}, loner{&parent};
  std::vector<std::string> clicks;
  TButtons() {
    a.SetGroupIndex(1);
    b.SetGroupIndex(1);
    c.SetGroupIndex(2);
    for (auto [button, name] : {std::pair{&a, "a"}, {&b, "b"}, {&c, "c"}, {&loner, "loner"}}) {
      button->SetBounds(0, 0, ButtonWidth, ButtonHeight);
      button->OnClick = [this, name](TObject*) { clicks.emplace_back(name); };
    }
  }
};

void SendMouse(TSpeedButton& Button, QEvent::Type Type, QPoint At) {
  QWidget& widget = NativeWidget(Button);
  // In Qt buttons() tells what is still held after the event, so a release carries none there,
  // while a press or a move carries the left one.
  QMouseEvent event(Type, QPointF(At), widget.mapToGlobal(QPointF(At)), Qt::LeftButton,
                    Type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&widget, &event);
}

TEST(SpeedButton, GroupIsExclusiveAndCannotBeAllUp) {
  TButtons buttons;
  buttons.c.SetDown(true);
  buttons.a.Click();
  EXPECT_TRUE(buttons.a.Down());
  buttons.b.Click();
  EXPECT_FALSE(buttons.a.Down());
  EXPECT_TRUE(buttons.b.Down());
  EXPECT_TRUE(buttons.c.Down()) << "another group is not touched";
  buttons.b.Click();
  EXPECT_TRUE(buttons.b.Down()) << "clicking the pressed button leaves it pressed";
  // The second click on b is logged although its state did not change; c is absent because SetDown
  // runs no handler.
  EXPECT_EQ(buttons.clicks, (std::vector<std::string>{"a", "b", "b"}));
  buttons.loner.Click();
  EXPECT_FALSE(buttons.loner.Down()) << "a button without group does not stay down";
  EXPECT_EQ(buttons.clicks.back(), "loner");
}

TEST(SpeedButton, SetDownFromCodeFiresNothing) {
  TButtons buttons;
  buttons.a.SetDown(true);
  buttons.b.SetDown(true);
  EXPECT_FALSE(buttons.a.Down());
  EXPECT_TRUE(buttons.b.Down());
  EXPECT_TRUE(buttons.clicks.empty());
}

TEST(SpeedButton, MouseHoldsThenClicksOnReleaseInside) {
  TButtons buttons;
  buttons.a.SetNumGlyphs(4);
  SendMouse(buttons.a, QEvent::MouseButtonPress, {5, 5});
  EXPECT_EQ(buttons.a.GlyphCell(), 2);
  EXPECT_TRUE(buttons.clicks.empty());
  // (50, 50) lies outside the 20 x 12 button, but the left button is still held, so the press can
  // be resumed by moving back.
  SendMouse(buttons.a, QEvent::MouseMove, {50, 50});
  EXPECT_EQ(buttons.a.GlyphCell(), 0) << "dragged off: shown up";
  SendMouse(buttons.a, QEvent::MouseMove, {5, 5});
  SendMouse(buttons.a, QEvent::MouseButtonRelease, {5, 5});
  EXPECT_TRUE(buttons.a.Down());
  EXPECT_EQ(buttons.a.GlyphCell(), 3);
  EXPECT_EQ(buttons.clicks, std::vector<std::string>{"a"});

  SendMouse(buttons.b, QEvent::MouseButtonPress, {5, 5});
  SendMouse(buttons.b, QEvent::MouseButtonRelease, {50, 5});
  EXPECT_FALSE(buttons.b.Down()) << "released outside: no click";
  EXPECT_EQ(buttons.clicks.size(), 1u);
}

TEST(SpeedButton, GlyphCellPerState) {
  TButtons buttons;
  TSpeedButton& button = buttons.a;
  struct Case {
    int numGlyphs;
    bool down, enabled;
    int expected;
  };
  // Disabled wins over down, giving cell 1 in both cases. A button that is down wants cell 3, and
  // with only one or two cells it falls back to cell 0.
  const Case cases[] = {{4, false, true, 0}, {4, true, true, 3}, {4, false, false, 1}, {4, true, false, 1},
                        {1, true, true, 0},  {2, true, true, 0}, {2, false, false, 1}};
  for (const Case& c : cases) {
    button.SetNumGlyphs(c.numGlyphs);
    button.SetDown(c.down);
    NativeWidget(button).setEnabled(c.enabled);
    EXPECT_EQ(button.GlyphCell(), c.expected) << c.numGlyphs << " " << c.down << " " << c.enabled;
  }
}

TEST(SpeedButton, PaintsCellOverFaceWithTransparentColourShowingFace) {
  TButtons buttons;
  TSpeedButton& button = buttons.a;
  button.SetGlyph(MakeStrip());
  button.SetNumGlyphs(4);
  const QColor face = ToQColor(clBtnFace);
  // The 10 x 6 cell sits centred: at (5, 3) up, one pixel further when sunken.
  struct Case {
    bool down;
    int left, top, cell;
  };
  for (const Case& c : {Case{false, 5, 3, 0}, Case{true, 6, 4, 3}}) {
    button.SetDown(c.down);
    const QImage image = NativeWidget(button).grab().toImage();
    TBitmap expected;
    expected.SetSize(1, 1);
    // The expected colour goes through TBitmap's own conversion from 16 to 24 bits, so no widening
    // rule is repeated here. The pixel has to be written before the format changes, while it is
    // two bytes wide.
    reinterpret_cast<std::uint16_t*>(expected.ScanLine(0))[0] = CellColours[c.cell];
    expected.SetPixelFormat(TPixelFormat::pf24bit);
    const QColor glyph = expected.Image().pixelColor(0, 0);
    EXPECT_EQ(image.pixelColor(c.left + 4, c.top + 2), glyph) << "down " << c.down;
    // Column 0 of each cell is purple in the strip; the test passes the button no transparent
    // colour.
    EXPECT_EQ(image.pixelColor(c.left, c.top + 2), face) << "transparent column, down " << c.down;
    EXPECT_EQ(image.pixelColor(c.left + 9, c.top + 5), glyph);
    EXPECT_EQ(image.pixelColor(c.left + 10, c.top + 2), face) << "beside the glyph";
  }
}

TEST(SpeedButton, WithoutGlyphPaintsPlainFace) {
  TButtons buttons;
  const QImage image = NativeWidget(buttons.a).grab().toImage();
  EXPECT_EQ(image.pixelColor(ButtonWidth / 2, ButtonHeight / 2), ToQColor(clBtnFace));
}

}  // namespace
