// SPDX-License-Identifier: GPL-3.0-or-later
// ZarnDemoGen [--patched] OUTPUT_DIR: writes a complete demo game install for
// the viewer; --patched writes the same install after a small patch, so that
// the two can be compared.
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "data/GameFiles.h"
#include "data/ZarnStream.h"
#include "tools/demo/DemoInstall.h"
#include "tools/demo/DemoNames.h"
#include "tools/demo/DiffCases.h"

namespace {

namespace fs = std::filesystem;

constexpr int ExitWritten = 0;
constexpr int ExitFailed = 1;
constexpr int ExitUsage = 2;

constexpr const char* Usage = "usage: ZarnDemoGen [--patched | --case NAME] OUTPUT_DIR";
constexpr const char* Help =
    "Writes a complete demo install of the game Zarn into OUTPUT_DIR (created when missing): the eleven\n"
    "archives, IINF.udf, a stand-in ZarnJP.exe and names-en.tsv (the demo's names in English, for\n"
    "--names), the same bytes on every run. OUTPUT_DIR must be new, empty, or an earlier demo install\n"
    "(it holds nothing but an install's files), which is written anew;\n"
    "any other folder is refused, so that no file of yours is overwritten.\n"
    "\n"
    "  --patched   the same install after a small patch of the item file, for zarntool diff\n"
    "  --case NAME the install after one kind of change, to compare with the demo's (the test table of\n"
    "              diff): itself, reordered, inserted, renamed, recoded, stats, picture, moved, duplicate\n"
    "  -h, --help  this help\n"
    "\n"
    "Then: ZarnV2Item --game-dir OUTPUT_DIR, or zarntool --game-dir OUTPUT_DIR info.\n"
    "Exit status: 0 written; 1 the folder was refused or could not be written; 2 a malformed command line.";

// The files an install of the game has, which are all that the generator writes.
bool IsInstallFile(const std::string& Name) {
  if (Name == ItemFileName || Name == GameExeName || Name == DemoNameOverlayFile) return true;
  for (const char* archive : ArchiveFileNames)
    if (Name == archive) return true;
  return false;
}

// Why the folder may not be written into, or empty when it may: it does not
// exist yet, is empty, or holds nothing but an install's files (an earlier run's).
std::string Refusal(const fs::path& Dir) {
  std::error_code error;
  if (!fs::exists(Dir, error)) return {};
  if (!fs::is_directory(Dir, error)) return Dir.string() + " is not a folder";
  std::vector<std::string> others;
  for (const fs::directory_entry& entry : fs::directory_iterator(Dir, error)) {
    const std::string name = entry.path().filename().string();
    if (!IsInstallFile(name) || !entry.is_regular_file(error)) others.push_back(name);
  }
  if (error) return "cannot read the folder " + Dir.string() + ": " + error.message();
  if (others.empty()) return {};
  std::string line = Dir.string() + " holds files that are not a demo install's (" + others.front();
  if (others.size() > 1) line += " and " + std::to_string(others.size() - 1) + " more";
  return line + "); give a new or empty folder";
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  bool patched = false;
  const TDemoDiffCase* diffCase = nullptr;
  std::vector<std::string_view> folders;
  for (std::size_t a = 0; a < args.size(); ++a) {
    const std::string_view arg = args[a];
    if (arg == "-h" || arg == "--help") {
      std::cout << Usage << "\n\n" << Help << "\n";
      return ExitWritten;
    }
    if (arg == "--patched") {
      patched = true;
    } else if (arg == "--case") {
      diffCase = a + 1 < args.size() ? FindDemoDiffCase(args[++a]) : nullptr;
      if (diffCase == nullptr) {
        std::cerr << "ZarnDemoGen: --case needs one of the cases' names\n" << Usage << "\n";
        return ExitUsage;
      }
    } else if (arg.starts_with("-")) {
      // Never a folder named after a mistyped option; ./-name is the way to one.
      std::cerr << "ZarnDemoGen: unknown option " << arg << "\n" << Usage << "\n";
      return ExitUsage;
    } else {
      folders.push_back(arg);
    }
  }
  if (folders.size() != 1 || (patched && diffCase != nullptr)) {
    std::cerr << Usage << "\n";
    return ExitUsage;
  }
  const std::string directory(folders.front());
  if (const std::string refusal = Refusal(directory); !refusal.empty()) {
    std::cerr << "ZarnDemoGen: " << refusal << "\n";
    return ExitFailed;
  }
  try {
    const TDemoSummary s = diffCase != nullptr ? WriteDemoDiffCase(directory, *diffCase)
                                               : WriteDemoInstall(directory, patched ? TDemoVariant::Patched : TDemoVariant::Original);
    std::cout << "ZarnDemoGen: " << s.Archives << " archives, " << s.Items << " items, " << s.ItemIcons
              << " item icons, " << s.UnitPictures << " unit pictures written to " << directory << "\n";
    return ExitWritten;
  } catch (const std::exception& e) {
    std::cerr << "ZarnDemoGen: " << e.what() << "\n";
    return ExitFailed;
  }
}
