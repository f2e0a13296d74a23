// SPDX-License-Identifier: GPL-3.0-or-later
// zarntool's whole run: the command line, the command, the exit status.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// Output goes to `Out`, messages to `Err`; returns the exit status.
int RunZarnTool(const std::vector<std::string>& Args, std::ostream& Out, std::ostream& Err);
