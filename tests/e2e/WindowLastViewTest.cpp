// SPDX-License-Identifier: GPL-3.0-or-later
// The real viewer, run as a user and as a script runs it, headless: the view
// it reopens on (interactive starts only) and the filter bounds a script's
// --do filter: is refused, each with its reason.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "e2e/InteractiveRun.h"
#include "e2e/ProgramRun.h"
#include "platform/win/IniFile.h"
#include "platform/win/IniSection.h"
#include "support/FileText.h"
#include "support/GameFixture.h"
#include "support/Json.h"
#include "support/TempDir.h"

// Named, not anonymous: the suite's files share one unity build.
namespace window_last_view_e2e {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const std::string Binary = ZARN_BINARY;

// The view a dump shows: the pressed class and category buttons and the unit list's place.
struct TView {
  std::string ClassButton, CategoryButton;
  int ListIndex = -1;
  bool operator==(const TView&) const = default;
};
std::ostream& operator<<(std::ostream& Out, const TView& View) {
  return Out << View.ClassButton << " " << View.CategoryButton << " #" << View.ListIndex;
}

TView ViewOf(const TJson& Dump) {
  TView view;
  for (const TJson& button : Dump.at("buttons")) {
    if (!button.at("down").get<bool>()) continue;
    const std::string name = button.at("name").get<std::string>();
    (name.rfind("SpdBtnUnits", 0) == 0 ? view.ClassButton : view.CategoryButton) = name;
  }
  view.ListIndex = Dump.at("unit_list").value("index", -1);
  return view;
}

const TView FirstView{"SpdBtnUnitsINF", "SpdBtnEngine", 0};

class WindowLastViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AddItemsOfFirstUnit(game_, 3);
    AddStandardSprites(game_);
    game_.Write();
    settingsFile_ = config_.File("ZarnV2Item/ZarnV2.ini");
    fs::create_directories(fs::path(settingsFile_).parent_path());
    std::ofstream(settingsFile_, std::ios::binary) << "[Path]\nZarnDir=" + game_.Temp.Path() + "\n";
  }

  std::vector<TEnvChange> Env() const {
    return {{"QT_QPA_PLATFORM", std::string("offscreen")},
            {"DISPLAY", std::nullopt},
            {"WAYLAND_DISPLAY", std::nullopt},
            {"XDG_CONFIG_HOME", config_.Path()}};
  }

  // An interactive run as the user starts it: its view once on screen (after
  // the actions), then closed by Ctrl+C as its close button would close it.
  std::optional<TView> RunInteractively(const std::vector<std::string>& ExtraArgs, const std::string& Name,
                                        const std::function<bool(const TView&)>& Settled) {
    const std::optional<TJson> dump = RunViewerInteractively(
        {Binary, ExtraArgs, Env(), files_.File(Name + ".json"), files_.File(Name + "-stderr.txt"), Name},
        [&](const TJson& State) { return Settled(ViewOf(State)); });
    if (!dump) return std::nullopt;
    return ViewOf(*dump);
  }

  TGameFixture game_;
  TTempDir config_, files_;
  std::string settingsFile_;
};

TEST_F(WindowLastViewTest, AnInteractiveStartReopensOnTheLastUnitAndCategoryAndABatchRunNever) {
  const auto any = [](const TView&) { return true; };
  // A first start: as specified.
  const std::optional<TView> first = RunInteractively({}, "first", any);
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(*first, FirstView);

  // The user goes to the third air unit's weapons and closes the window there.
  const TView left{"SpdBtnUnitsAVI", "SpdBtnWeapon", 2};
  const std::optional<TView> moved = RunInteractively({"--do", "click:SpdBtnUnitsAVI,pick:2,click:SpdBtnWeapon"},
                                                      "moved", [&](const TView& V) { return V == left; });
  ASSERT_TRUE(moved.has_value());
  EXPECT_EQ(*moved, left);
  EXPECT_EQ(GetPrivateProfileString("Window", "Unit", "", settingsFile_), "27") << ReadText(settingsFile_);
  EXPECT_EQ(GetPrivateProfileString("Window", "Category", "", settingsFile_), "4");
  const std::string saved = ReadText(settingsFile_);

  // Started again, it is where the user left it.
  const std::optional<TView> again = RunInteractively({}, "again", any);
  ASSERT_TRUE(again.has_value());
  EXPECT_EQ(*again, left);

  // A batch run starts as specified and leaves the file alone.
  const TProgramResult batch = RunProgramAndWait(Binary, {"--dump-state", "-"}, Env());
  ASSERT_EQ(batch.ExitStatus, 0) << batch.Err;
  const TJson dump = ParseJson(batch.Out);
  ASSERT_TRUE(dump.is_object()) << batch.Out;
  EXPECT_EQ(ViewOf(dump), FirstView);
  EXPECT_EQ(ReadText(settingsFile_), saved);
}

TEST_F(WindowLastViewTest, AKeptViewThatCannotBeShownGivesWayToTheFirst) {
  const TIniEntries kept[] = {
      {{"Unit", "45"}, {"Category", "4"}},   // no such unit
      {{"Unit", "3"}, {"Category", "8"}},    // no such category
      {{"Unit", "three"}, {"Category", "4"}},
      {{"Category", "4"}},                   // the unit missing
  };
  for (const TIniEntries& entries : kept) {
    SCOPED_TRACE(entries.front().first + "=" + entries.front().second);
    ASSERT_EQ(WriteIniSection("Window", entries, settingsFile_), std::nullopt);
    const std::optional<TView> view = RunInteractively({}, "kept", [](const TView&) { return true; });
    ASSERT_TRUE(view.has_value());
    EXPECT_EQ(*view, FirstView);
    std::ofstream(settingsFile_, std::ios::binary | std::ios::trunc) << "[Path]\nZarnDir=" + game_.Temp.Path() + "\n";
  }
}

// A script's filter: the bounds the dialog refuses, refused with the same reasons.
TEST_F(WindowLastViewTest, AScriptsFilterIsRefusedWithItsReasonAsTheDialogRefusesIt) {
  struct TCase {
    const char* Action;
    const char* Reason;  // null: taken
  } cases[] = {
      {"filter:3:5:1", "the minimum 5 is above the maximum 1"},
      {"filter:1:0x10:", "the minimum \"0x10\" is not a number"},
      {"filter:1::0x10", "the maximum \"0x10\" is not a number"},
      {"filter:2:1:5", "the Name column holds no numbers to filter by"},
      {"filter:2::", "the Name column holds no numbers to filter by"},
      {"filter:3:5:5", nullptr},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Action);
    const TProgramResult result = RunProgramAndWait(Binary, {"--do", c.Action, "--dump-state", "-"}, Env());
    if (c.Reason == nullptr) {
      EXPECT_EQ(result.ExitStatus, 0) << result.Err;
      continue;
    }
    EXPECT_EQ(result.ExitStatus, 2);
    EXPECT_EQ(result.Out, "") << "nothing done";
    const std::vector<std::string> lines = SplitLines(result.Err);
    ASSERT_EQ(lines.size(), 1u) << result.Err;
    EXPECT_NE(lines[0].find(c.Action), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(c.Reason), std::string::npos) << lines[0];
  }
}

}  // namespace window_last_view_e2e
