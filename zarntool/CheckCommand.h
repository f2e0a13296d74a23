// SPDX-License-Identifier: GPL-3.0-or-later
// check: the install's findings.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "zarntool/ToolRun.h"

// What check keeps: the findings of these codes and severities (every one
// when a list is empty), less those the ignore file lists.
struct TCheckFilter {
  std::vector<std::string> Codes, Severities;
  std::optional<std::string> IgnoreFile;
};
// Exit 1 when any finding kept is an error, 0 when there are only warnings or none.
int RunCheck(const TToolRun& Run, const TCheckFilter& Filter = {});
