// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogue's listings: items, units, mounts, compare and commands.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "zarntool/ToolRun.h"

// Only the records for which every condition of `Where` holds (all when none).
int RunItems(const TToolRun& Run, const std::vector<std::string>& Where);
int RunUnits(const TToolRun& Run);
int RunMounts(const TToolRun& Run, const std::string& Query);
// Units by roster index or name; Category: a number 1..7 or a category name, every category when none.
int RunCompare(const TToolRun& Run, const std::vector<std::string>& Units, const std::optional<std::string>& Category);
int RunCommands(const TToolRun& Run);
