// SPDX-License-Identifier: GPL-3.0-or-later
// zarntool reads the user's settings file as the window does: the game
// folder, and the name overlay, each with a leading "~/" for the home folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/TempDir.h"
#include "zarntool/ToolTestSupport.h"

namespace {

namespace fs = std::filesystem;

// A home folder holding the demo install and its overlay, and a settings file
// in its configuration folder with the given [Path] lines.
struct THome {
  explicit THome(const std::string& PathLines) {
    fs::create_directories(Dir / "games");
    fs::copy(DemoDir(), Dir / "games/demo", fs::copy_options::recursive);
    fs::create_directories(Dir / "translations");
    fs::copy_file(DemoDir() / "names-en.tsv", Dir / "translations/en.tsv");
    fs::create_directories(Dir / ".config/ZarnV2Item");
    std::ofstream(Dir / ".config/ZarnV2Item/ZarnV2.ini") << "[Path]\n" << PathLines;
  }
  TProgramResult Run(std::vector<std::string> Args) const {
    return RunTool(Args, {{"HOME", Dir.Path()}, {"XDG_CONFIG_HOME", std::nullopt}, {"WINEPREFIX", Dir / "no-prefix"}});
  }
  TTempDir Dir;
};

TEST(ZarnToolSettings, TheGameFolderAndTheOverlayMayStartAtTheHomeFolder) {
  const THome home("ZarnDir=~/games/demo\nnames=~/translations/en.tsv\n");
  const TProgramResult info = home.Run({"--format", "json", "info"});
  ASSERT_EQ(info.ExitStatus, 0) << info.Err;
  const TJson where = TJson::parse(info.Out);
  EXPECT_EQ(where["game_dir"], home.Dir / "games/demo/");
  EXPECT_EQ(where["found_by"], "settings");

  // names= translates as --names does; --names '' goes without it.
  struct TCase {
    const char* What;
    std::vector<std::string> Names;
    bool Translated;
  } cases[] = {
      {"names= of the settings file", {}, true},
      {"--names FILE", {"--names", home.Dir / "translations/en.tsv"}, true},
      {"--names ''", {"--names", ""}, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    std::vector<std::string> args = c.Names;
    for (const char* word : {"--format", "json", "units"}) args.push_back(word);
    const TProgramResult units = home.Run(args);
    ASSERT_EQ(units.ExitStatus, 0) << units.Err;
    const TJson first = TJson::parse(units.Out).at(0);
    EXPECT_EQ(first.contains("translated_name"), c.Translated) << first.dump();
    if (c.Translated) {
      EXPECT_TRUE(first["translated_name"].is_string()) << first.dump();
    }
  }
}

TEST(ZarnToolSettings, AnOverlayTheSettingsNameThatIsGoneFailsByItsExpandedPath) {
  const THome home("ZarnDir=~/games/demo\nnames=~/translations/gone.tsv\n");
  const TProgramResult items = home.Run({"items"});
  EXPECT_EQ(items.ExitStatus, 1);
  EXPECT_NE(items.Err.find(home.Dir / "translations/gone.tsv"), std::string::npos) << items.Err;
  EXPECT_EQ(home.Run({"--names", "", "items"}).ExitStatus, 0);
}

}  // namespace
