// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's place kept between runs in the user's settings file: the
// real viewer, run as a user runs it (interactive, closed by Ctrl+C from its
// terminal) and as a script runs it (batch), headless.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "e2e/InteractiveRun.h"
#include "e2e/ProgramRun.h"
#include "platform/win/IniFile.h"
#include "platform/win/IniSection.h"
#include "support/GameFixture.h"
#include "support/Json.h"
#include "support/TempDir.h"

// Named, not anonymous: the suite's files share one unity build.
namespace window_placement_e2e {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const std::string Binary = ZARN_BINARY;
constexpr int DesignWidth = 800, DesignHeight = 488;  // outer size
constexpr int MinClientWidth = 649, MinClientHeight = 456;
// None while a dump is still being written (or was never): the caller polls.
std::optional<TJson> ParseObject(const std::string& Text) {
  TJson document = TJson::parse(Text, nullptr, false);
  if (!document.is_object()) return std::nullopt;
  return document;
}

struct TWindowSize {
  int OuterWidth = -1, OuterHeight = -1, ClientWidth = -1, ClientHeight = -1;
};

TWindowSize SizeOf(const TJson& Dump) {
  const TJson& client = Dump.at("client");
  const TJson& frame = Dump.at("frame");
  const int clientWidth = client.at("width").get<int>(), clientHeight = client.at("height").get<int>();
  return {clientWidth + frame.at("width").get<int>(), clientHeight + frame.at("height").get<int>(), clientWidth,
          clientHeight};
}

class WindowPlacementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AddStandardSprites(game_);
    game_.Write();
    settingsFile_ = config_.File("ZarnV2Item/ZarnV2.ini");
    fs::create_directories(fs::path(settingsFile_).parent_path());
  }

  std::vector<TEnvChange> Env() const {
    return {{"QT_QPA_PLATFORM", std::string("offscreen")},
            {"DISPLAY", std::nullopt},
            {"WAYLAND_DISPLAY", std::nullopt},
            {"XDG_CONFIG_HOME", config_.Path()}};
  }

  // The user's file as they keep it: the game's folder for the locator, and a note.
  std::string UsersOwnLines() const { return "; my Zarn\n[Path]\nZarnDir=" + game_.Temp.Path() + "\n"; }

  // An interactive run, as the user starts it (the game found through the
  // settings file): its size once on screen and, after actions, its state;
  // then Ctrl+C closes it as its close button would. The window's size after
  // the actions, or nothing when it never answered.
  std::optional<TWindowSize> RunInteractively(const std::vector<std::string>& ExtraArgs, const std::string& Name,
                                              const std::function<bool(const TWindowSize&)>& Settled) {
    const std::optional<TJson> dump = RunViewerInteractively(
        {Binary, ExtraArgs, Env(), files_.File(Name + ".json"), files_.File(Name + "-stderr.txt"), Name},
        [&](const TJson& State) { return Settled(SizeOf(State)); });
    if (!dump) return std::nullopt;
    return SizeOf(*dump);
  }

  TGameFixture game_;
  TTempDir config_, files_;
  std::string settingsFile_;
};

TEST_F(WindowPlacementTest, TheWindowOpensAsItWasClosedAndBatchRunsKeepTheDesignSize) {
  std::ofstream(settingsFile_, std::ios::binary) << UsersOwnLines();

  // First start: the design size; widened by the user, then closed.
  const std::optional<TWindowSize> widened = RunInteractively(
      {"--do", "resize:1000x600"}, "first", [](const TWindowSize& S) { return S.ClientWidth == 1000; });
  ASSERT_TRUE(widened.has_value());
  EXPECT_EQ(widened->ClientWidth, 1000);
  EXPECT_EQ(widened->ClientHeight, 600);
  const std::string saved = ReadText(settingsFile_);
  EXPECT_EQ(saved.substr(0, UsersOwnLines().size()), UsersOwnLines()) << "the user's own lines stay as they were";
  EXPECT_EQ(GetPrivateProfileString("Window", "Width", "", settingsFile_), std::to_string(widened->OuterWidth)) << saved;
  EXPECT_EQ(GetPrivateProfileString("Window", "Height", "", settingsFile_), std::to_string(widened->OuterHeight))
      << saved;

  // Started again: the widened window, with nothing asked of it.
  const std::optional<TWindowSize> again =
      RunInteractively({}, "second", [](const TWindowSize& S) { return S.ClientWidth > 0; });
  ASSERT_TRUE(again.has_value());
  EXPECT_EQ(again->ClientWidth, 1000);
  EXPECT_EQ(again->ClientHeight, 600);
  EXPECT_EQ(ReadText(settingsFile_), saved) << "closed where it opened: the same file";

  // A batch run neither reads nor writes it.
  const TProgramResult batch = RunProgramAndWait(Binary, {"--dump-state", "-"}, Env());
  ASSERT_EQ(batch.ExitStatus, 0) << batch.Err;
  const std::optional<TJson> dump = ParseObject(batch.Out);
  ASSERT_TRUE(dump.has_value()) << batch.Out;
  EXPECT_EQ(SizeOf(*dump).OuterWidth, DesignWidth);
  EXPECT_EQ(SizeOf(*dump).OuterHeight, DesignHeight);
  const TProgramResult resizing = RunProgramAndWait(Binary, {"--do", "resize:900x500,dump:-"}, Env());
  ASSERT_EQ(resizing.ExitStatus, 0) << resizing.Err;
  EXPECT_EQ(ReadText(settingsFile_), saved);
}

// What the file says, and what the next interactive start makes of it.
TEST_F(WindowPlacementTest, APlaceThatCannotBeUsedGivesWayToTheDesignOrTheMinimum) {
  struct TCase {
    const char* description;
    TIniEntries window;  // empty: no [Window] section at all
    int outerWidth, outerHeight;  // -1: the design size; 0: the minimum
  };
  const TCase cases[] = {
      {"no section", {}, -1, -1},
      {"on no screen any more", {{"Left", "5000"}, {"Top", "5000"}, {"Width", "900"}, {"Height", "600"}}, -1, -1},
      {"a number that is not one", {{"Left", "0"}, {"Top", "0"}, {"Width", "wide"}, {"Height", "600"}}, -1, -1},
      {"a key missing", {{"Left", "0"}, {"Top", "0"}, {"Width", "900"}}, -1, -1},
      {"smaller than the window's minimum", {{"Left", "0"}, {"Top", "0"}, {"Width", "100"}, {"Height", "100"}}, 0, 0},
      {"partly on the screen", {{"Left", "-300"}, {"Top", "10"}, {"Width", "900"}, {"Height", "520"}}, 900, 520},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.description);
    std::ofstream(settingsFile_, std::ios::binary | std::ios::trunc) << UsersOwnLines();
    if (!c.window.empty()) {
      ASSERT_EQ(WriteIniSection("Window", c.window, settingsFile_), std::nullopt);
    }
    const std::optional<TWindowSize> size =
        RunInteractively({}, c.description, [](const TWindowSize& S) { return S.ClientWidth > 0; });
    ASSERT_TRUE(size.has_value());
    if (c.outerWidth < 0) {
      EXPECT_EQ(size->OuterWidth, DesignWidth);
      EXPECT_EQ(size->OuterHeight, DesignHeight);
    } else if (c.outerWidth == 0) {
      EXPECT_EQ(size->ClientWidth, MinClientWidth);
      EXPECT_EQ(size->ClientHeight, MinClientHeight);
    } else {
      EXPECT_EQ(size->OuterWidth, c.outerWidth);
      EXPECT_EQ(size->OuterHeight, c.outerHeight);
    }
    // Closed, it says where it was: the user's lines kept above.
    EXPECT_EQ(ReadText(settingsFile_).substr(0, UsersOwnLines().size()), UsersOwnLines());
    EXPECT_EQ(GetPrivateProfileString("Window", "Width", "", settingsFile_), std::to_string(size->OuterWidth));
  }
}

}  // namespace window_placement_e2e
