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

int RunInfo(const TToolRun& Run);
// Only the records for which every condition of `Where` holds (all when none).
int RunItems(const TToolRun& Run, const std::vector<std::string>& Where);
int RunUnits(const TToolRun& Run);
int RunMounts(const TToolRun& Run, const std::string& Query);
// Units by roster index or name; Category: a number 1..7 or a category name, every category when none.
int RunCompare(const TToolRun& Run, const std::vector<std::string>& Units, const std::optional<std::string>& Category);
int RunCommands(const TToolRun& Run);
int RunDiff(const TToolRun& Run, const std::string& OtherDir);
int RunArchiveList(const TToolRun& Run, const std::string& Archive);
// A file already in outputDir is left as it is (and named, exit 1) unless force.
int RunArchiveExtract(const TToolRun& Run, const std::string& Archive, const std::vector<std::string>& Names,
                      const std::string& OutputDir, bool Force);
int RunSprite(const TToolRun& Run, const std::string& Archive, const std::string& Name, const std::string& OutputFile,
              std::optional<int> Frame);
int RunNamesTemplate(const TToolRun& Run);
// Coverage of the overlay in fileName: exit 1 when it is malformed.
int RunNamesCheck(const TToolRun& Run, const std::string& FileName);
// FILE, made for oldDir's indexes, rewritten for this install's into outputFile;
// the lines it could not place listed on the error stream.
int RunNamesUpdate(const TToolRun& Run, const std::string& FileName, const std::string& OldDir,
                   const std::string& OutputFile);
// With againstDir, the changes from that older install too, under the two labels.
int RunSite(const TToolRun& Run, const std::string& OutputDir, const std::string& Title,
            const std::optional<std::string>& AgainstDir = std::nullopt, const std::string& Label = "",
            const std::string& AgainstLabel = "");
// A build of unit and items (each read as mounts reads a query); a pick that cannot be is a usage error.
int RunBuild(const TToolRun& Run, const std::string& Unit, const std::vector<std::string>& Items);
// The category's chart as SVG in outputFile (the fields default to the category's main pair), its data
// table on the output; with a unit its items stand out, with picks (which need the unit) the build's.
int RunChart(const TToolRun& Run, const std::string& Category, const std::optional<std::string>& X,
             const std::optional<std::string>& Y, const std::optional<std::string>& Unit,
             const std::vector<std::string>& Picks, const std::string& OutputFile);
// What check keeps: the findings of these codes and severities (every one
// when a list is empty), less those the ignore file lists.
struct TCheckFilter {
  std::vector<std::string> Codes, Severities;
  std::optional<std::string> IgnoreFile;
};
// Exit 1 when any finding kept is an error, 0 when there are only warnings or none.
int RunCheck(const TToolRun& Run, const TCheckFilter& Filter = {});
