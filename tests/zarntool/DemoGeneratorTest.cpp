// SPDX-License-Identifier: GPL-3.0-or-later
// ZarnDemoGen's command line: its help is no folder name, and it writes only
// into a folder that is new, empty, or an earlier demo install.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string_view>

#include "data/GameFiles.h"
#include "support/TempDir.h"
#include "zarntool/ToolTestSupport.h"

namespace {

namespace fs = std::filesystem;

TEST(ZarnDemoGenerator, WritesOnlyWhereNothingOfTheUsersIsLost) {
  const TTempDir work;
  const fs::path root = work.Path();
  fs::create_directories(root / "empty");
  fs::create_directories(root / "foreign");
  std::ofstream(root / "foreign" / "notes.txt") << "mine";
  std::ofstream(root / "a-file") << "mine";
  ASSERT_EQ(RunProgramAndWait(ZARN_DEMOGEN, {(root / "earlier").string()}).ExitStatus, 0);
  struct TCase {
    const char* What;
    std::vector<std::string> Args;
    int Status;
    const char* Says;  // on standard output for 0, else on standard error
  } cases[] = {
      {"help", {"--help"}, 0, "usage: ZarnDemoGen [--patched | --case NAME] OUTPUT_DIR"},
      {"an unknown case", {"--case", "nosuch", (root / "x").string()}, 2, "--case needs one of the cases' names"},
      {"a patched case", {"--patched", "--case", "stats", (root / "x").string()}, 2, "usage: ZarnDemoGen"},
      {"short help", {"-h"}, 0, "usage: ZarnDemoGen"},
      {"an unknown option", {"--patch", (root / "x").string()}, 2, "unknown option --patch"},
      {"no folder", {}, 2, "usage: ZarnDemoGen"},
      {"two folders", {(root / "x").string(), (root / "y").string()}, 2, "usage: ZarnDemoGen"},
      {"a new folder", {(root / "new").string()}, 0, "written to"},
      {"an empty folder", {(root / "empty").string()}, 0, "written to"},
      {"an earlier demo install", {"--patched", (root / "earlier").string()}, 0, "written to"},
      {"a folder of the user's", {(root / "foreign").string()}, 1, "notes.txt"},
      {"a file", {(root / "a-file").string()}, 1, "not a folder"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    const TProgramResult result = RunProgramAndWait(ZARN_DEMOGEN, c.Args);
    EXPECT_EQ(result.ExitStatus, c.Status) << result.Err;
    EXPECT_NE((c.Status == 0 ? result.Out : result.Err).find(c.Says), std::string::npos) << result.Out << result.Err;
    // A written install is summed up in one line.
    if (std::string_view(c.Says) == "written to") {
      EXPECT_EQ(SplitLines(result.Out).size(), 1u) << result.Out;
    }
  }
  // Where it refused, nothing was written and nothing of the user's changed.
  EXPECT_FALSE(fs::exists(root / "foreign" / ItemFileName));
  EXPECT_EQ(fs::file_size(root / "foreign" / "notes.txt"), 4u);
  EXPECT_EQ(fs::file_size(root / "a-file"), 4u);
  EXPECT_FALSE(fs::exists("--help"));
  EXPECT_FALSE(fs::exists(root / "x"));
  for (const char* written : {"new", "empty", "earlier"}) EXPECT_TRUE(fs::exists(root / written / ItemFileName)) << written;
}

}  // namespace
