// SPDX-License-Identifier: GPL-3.0-or-later
// The planner's commands: build and chart.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "zarntool/ToolRun.h"

// A build of unit and items (each read as mounts reads a query); a pick that cannot be is a usage error.
int RunBuild(const TToolRun& Run, const std::string& Unit, const std::vector<std::string>& Items);
// The category's chart as SVG in outputFile (the fields default to the category's main pair), its data
// table on the output; with a unit its items stand out, with picks (which need the unit) the build's.
int RunChart(const TToolRun& Run, const std::string& Category, const std::optional<std::string>& X,
             const std::optional<std::string>& Y, const std::optional<std::string>& Unit,
             const std::vector<std::string>& Picks, const std::string& OutputFile);
