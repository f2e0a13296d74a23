// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the main window in-process on Qt's offscreen platform, on a game
// directory written by the test, with messages captured instead of shown.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/gui/Application.h"
#include "support/GameFixture.h"
#include "ui/SpriteBitmaps.h"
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

  std::unique_ptr<TFrmZarnV2ItemMain> Window;
  std::vector<std::string> Messages;
};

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
