// SPDX-License-Identifier: GPL-3.0-or-later
// The examples a new user copies: every command line of the README's shell
// blocks and of the manual pages' examples, read out of those files (so that
// they cannot drift from what is tested), run as written by a shell whose
// PATH holds the built programs, on the demo install of --demo in a cache
// folder of the test's own. And the examples that zarntool's --help gives.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "e2e/ProgramRun.h"
#include "support/FileText.h"
#include "support/TempDir.h"

// Named, not anonymous: the suite's files share one unity build.
namespace readme_examples_e2e {

namespace fs = std::filesystem;

// The clone: this file is tests/e2e/ in it.
const fs::path SourceDir = fs::path(__FILE__).parent_path().parent_path().parent_path();

constexpr const char* Programs[] = {"zarntool ", "ZarnV2Item ", "ZarnDemoGen "};

struct TExample {
  std::string Where;  // file and line, for the failure message
  std::string Line;   // as a shell takes it, continuation lines joined
};

bool IsProgramLine(const std::string& Line) {
  for (const char* program : Programs)
    if (Line.rfind(program, 0) == 0) return true;
  return false;
}

// Lines that cannot run as they stand: a placeholder to fill in, or a window
// that stays open until a person closes it (no --dump-state or --screenshot).
bool Runnable(const std::string& Line) {
  static const std::regex placeholder(R"((^|[\s=/])(DIR|FILE|OUT_DIR|OTHER_DIR|GAME_DIR|PID)(\s|$))");
  if (std::regex_search(Line, placeholder)) return false;
  if (Line.rfind("ZarnV2Item ", 0) == 0)
    return Line.find("--dump-state") != std::string::npos || Line.find("--screenshot") != std::string::npos;
  return true;
}

// The program lines of the README's ```sh blocks.
std::vector<TExample> ReadmeExamples() {
  std::vector<TExample> examples;
  const std::vector<std::string> lines = SplitLines(ReadText(SourceDir / "README.md"));
  bool inBlock = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].rfind("```", 0) == 0) {
      inBlock = !inBlock && lines[i] == "```sh";
      continue;
    }
    if (!inBlock || !IsProgramLine(lines[i])) continue;
    TExample example{"README.md:" + std::to_string(i + 1), lines[i]};
    while (!example.Line.empty() && example.Line.back() == '\\' && i + 1 < lines.size()) {
      example.Line.pop_back();
      example.Line += lines[++i];
    }
    examples.push_back(example);
  }
  return examples;
}

// The program lines between .nf and .fi of a manual page's additions, with
// roff's escapes for a hyphen and a backslash undone.
std::vector<TExample> ManualExamples(const std::string& Page) {
  std::vector<TExample> examples;
  const std::vector<std::string> lines = SplitLines(ReadText(SourceDir / "packaging/man" / Page));
  bool inBlock = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] == ".nf" || lines[i] == ".fi") {
      inBlock = lines[i] == ".nf";
      continue;
    }
    std::string line = std::regex_replace(lines[i], std::regex(R"(\\-)"), "-");
    if (!inBlock || !IsProgramLine(line)) continue;
    TExample example{Page + ":" + std::to_string(i + 1), line};
    while (example.Line.size() >= 2 && example.Line.ends_with("\\e") && i + 1 < lines.size()) {
      example.Line.resize(example.Line.size() - 2);
      example.Line += std::regex_replace(lines[++i], std::regex(R"(\\-)"), "-");
    }
    examples.push_back(example);
  }
  return examples;
}

// A shell in a folder of its own, the built programs first on its PATH, the
// demo cache and the display its own.
class ExamplesAsWritten : public testing::Test {
 protected:
  static void SetUpTestSuite() { work_ = new TTempDir(); }
  static void TearDownTestSuite() {
    delete work_;
    work_ = nullptr;
  }

  // Each test's own, so that one's files (an extract's) do not stand in another's way.
  static fs::path Folder() {
    return fs::path(work_->Path()) / testing::UnitTest::GetInstance()->current_test_info()->name();
  }

  TProgramResult RunLine(const std::string& Line) const {
    const fs::path folder = Folder();
    fs::create_directories(folder);
    const char* path = std::getenv("PATH");
    const std::vector<TEnvChange> env = {
        {"PATH", fs::path(ZARN_TOOL).parent_path().string() + ":" + (path != nullptr ? path : "/usr/bin:/bin")},
        {"XDG_CACHE_HOME", (fs::path(work_->Path()) / "cache").string()},
        {"QT_QPA_PLATFORM", std::string("offscreen")},
    };
    // -e: of several commands on one line (a; b), each must succeed, not only the last.
    return RunProgramAndWait("/bin/sh", {"-ec", "cd '" + folder.string() + "'; " + Line}, env);
  }

  void ExpectRuns(const std::vector<TExample>& Examples, std::size_t AtLeast) const {
    std::size_t ran = 0;
    for (const TExample& example : Examples) {
      if (!Runnable(example.Line)) continue;
      SCOPED_TRACE(example.Where + ": " + example.Line);
      const TProgramResult result = RunLine(example.Line);
      // diff's status 3 says that the catalogues differ, which is what its example shows.
      const bool isDiff = example.Line.find(" diff ") != std::string::npos;
      EXPECT_EQ(result.ExitStatus, isDiff ? 3 : 0) << result.Err;
      EXPECT_EQ(result.Err.find("command not found"), std::string::npos) << result.Err;
      // Something to see: on standard output, or in the file it was sent to.
      const std::size_t redirect = example.Line.find(" > ");
      if (redirect != std::string::npos) {
        const fs::path target = Folder() / example.Line.substr(redirect + 3);
        EXPECT_GT(fs::exists(target) ? fs::file_size(target) : 0, 0u) << target;
      } else if (example.Line.find("--dump-state") == std::string::npos &&
                 example.Line.find("--screenshot") == std::string::npos) {
        EXPECT_FALSE(result.Out.empty());
      }
      ++ran;
    }
    // So that a change in how the examples are written cannot leave nothing tested.
    EXPECT_GE(ran, AtLeast);
  }

  static TTempDir* work_;
};

TTempDir* ExamplesAsWritten::work_ = nullptr;

TEST_F(ExamplesAsWritten, TheReadmesCommandsRunOnTheDemo) {
#if !defined(ZARN_TOOL) || !defined(ZARN_DEMOGEN)
  GTEST_SKIP() << "zarntool or the demo generator is not built";
#else
  const std::vector<TExample> examples = ReadmeExamples();
  ExpectRuns(examples, 15);
  // The programs are found by name only through the PATH line the README gives.
  bool pathLine = false;
  for (const std::string& line : SplitLines(ReadText(SourceDir / "README.md")))
    pathLine = pathLine || line == R"(export PATH="$PWD/build/release:$PATH")";
  EXPECT_TRUE(pathLine);
#endif
}

TEST_F(ExamplesAsWritten, TheManualPagesExamplesRunOnTheDemo) {
#if !defined(ZARN_TOOL) || !defined(ZARN_DEMOGEN)
  GTEST_SKIP() << "zarntool or the demo generator is not built";
#else
  ExpectRuns(ManualExamples("zarntool.h2m"), 8);
  ExpectRuns(ManualExamples("ZarnV2Item.h2m"), 2);
#endif
}

// zarntool's --help gives values in its descriptions; each is one the demo
// has, and each fragment must stand in the help, so that the two move together.
TEST_F(ExamplesAsWritten, TheHelpsExamplesRunOnTheDemo) {
#if !defined(ZARN_TOOL)
  GTEST_SKIP() << "zarntool is not built";
#else
  const struct {
    const char* Help;      // the command whose --help gives it ("" for the tool's own)
    const char* Fragment;  // as the help writes it
    const char* Run;       // the example made of it
  } cases[] = {
      {"items", "range>=150", "zarntool --demo items --where 'range>=150'"},
      {"items", "'tech_level <= 8'", "zarntool --demo items --where 'tech_level <= 8'"},
      {"items", "category=NAME (weapon, or 1 to 7)", "zarntool --demo items --where category=weapon --where category=4"},
      {"mounts", "(0x07D1, 2001)", "zarntool --demo mounts 0x07D1 && zarntool --demo mounts 2001"},
      {"mounts", "(ITEM-008)", "zarntool --demo mounts ITEM-008"},
      {"sprite", "with or without .XPF (ITEM-008)", "zarntool --demo sprite zarn2.dat ITEM-008 -o icon.png"},
      {"compare", "roster index (0 to 44)", "zarntool --demo compare 0 44"},
      {"", "ruk.dat", "zarntool --demo archive list ruk.dat"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Run);
    const TProgramResult help = RunLine(std::string("zarntool ") + c.Help + " --help");
    ASSERT_EQ(help.ExitStatus, 0) << help.Err;
    EXPECT_NE(help.Out.find(c.Fragment), std::string::npos) << help.Out;
    const TProgramResult result = RunLine(c.Run);
    EXPECT_EQ(result.ExitStatus, 0) << result.Err;
    EXPECT_FALSE(result.Out.empty());
  }
#endif
}

}  // namespace readme_examples_e2e
