// SPDX-License-Identifier: GPL-3.0-or-later
// The archives' commands: list, extract and sprite.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "zarntool/ToolRun.h"

int RunArchiveList(const TToolRun& Run, const std::string& Archive);
// A file already in OutputDir is left as it is (and named, exit 1) unless Force.
int RunArchiveExtract(const TToolRun& Run, const std::string& Archive, const std::vector<std::string>& Names,
                      const std::string& OutputDir, bool Force);
int RunSprite(const TToolRun& Run, const std::string& Archive, const std::string& Name, const std::string& OutputFile,
              std::optional<int> Frame);
