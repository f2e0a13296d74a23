// SPDX-License-Identifier: GPL-3.0-or-later
// zarntool's commands. Each writes its result to the run's output stream in
// the chosen format and returns the exit status; failures are thrown as
// EToolFailure (exit 1) or EToolUsage (exit 2).
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "zarntool/Game.h"
#include "zarntool/Output.h"
#include "zarntool/RecordTable.h"

struct TToolRun {
  std::optional<std::string> GameDir;  // --game-dir, or the demo install's folder for --demo
  bool Demo = false;                   // --demo
  std::optional<std::string> NamesFile;  // --names: a name overlay for every output
  TOutputOptions Output;
  std::ostream* Out = nullptr;  // the result
  std::ostream* Err = nullptr;  // what went wrong, a line each
};

int RunInfo(const TToolRun& run);
// Only the records for which every condition of `where` holds (all when none).
int RunItems(const TToolRun& run, const std::vector<std::string>& where);
int RunUnits(const TToolRun& run);
int RunMounts(const TToolRun& run, const std::string& query);
// Units by roster index or name; Category: a number 1..7 or a category name, every category when none.
int RunCompare(const TToolRun& run, const std::vector<std::string>& units, const std::optional<std::string>& category);
int RunCommands(const TToolRun& run);
int RunDiff(const TToolRun& run, const std::string& otherDir);
int RunArchiveList(const TToolRun& run, const std::string& archive);
// A file already in outputDir is left as it is (and named, exit 1) unless force.
int RunArchiveExtract(const TToolRun& run, const std::string& archive, const std::vector<std::string>& names,
                      const std::string& outputDir, bool force);
int RunSprite(const TToolRun& run, const std::string& archive, const std::string& name, const std::string& outputFile,
              std::optional<int> frame);
int RunNamesTemplate(const TToolRun& run);
// Coverage of the overlay in fileName: exit 1 when it is malformed.
int RunNamesCheck(const TToolRun& run, const std::string& fileName);
// FILE, made for oldDir's indexes, rewritten for this install's into outputFile;
// the lines it could not place listed on the error stream.
int RunNamesUpdate(const TToolRun& run, const std::string& fileName, const std::string& oldDir,
                   const std::string& outputFile);
// With againstDir, the changes from that older install too, under the two labels.
int RunSite(const TToolRun& run, const std::string& outputDir, const std::string& title,
            const std::optional<std::string>& againstDir = std::nullopt, const std::string& label = "",
            const std::string& againstLabel = "");
// A build of unit and items (each read as mounts reads a query); a pick that cannot be is a usage error.
int RunBuild(const TToolRun& run, const std::string& unit, const std::vector<std::string>& items);
// The category's chart as SVG in outputFile (the fields default to the category's main pair), its data
// table on the output; with a unit its items stand out, with picks (which need the unit) the build's.
int RunChart(const TToolRun& run, const std::string& category, const std::optional<std::string>& x,
             const std::optional<std::string>& y, const std::optional<std::string>& unit,
             const std::vector<std::string>& picks, const std::string& outputFile);
// What check keeps: the findings of these codes and severities (every one
// when a list is empty), less those the ignore file lists.
struct TCheckFilter {
  std::vector<std::string> Codes, Severities;
  std::optional<std::string> IgnoreFile;
};
// Exit 1 when any finding kept is an error, 0 when there are only warnings or none.
int RunCheck(const TToolRun& run, const TCheckFilter& filter = {});
