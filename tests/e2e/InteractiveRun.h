// SPDX-License-Identifier: GPL-3.0-or-later
// The real viewer run as a user starts it, headless: interactive, asked for
// its state with SIGUSR1 (--dump-on-signal), closed by Ctrl+C from its
// terminal as its close button would close it.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "e2e/ProgramRun.h"
#include "support/Json.h"

// Whether the condition came true, asked every 50 ms, within the limit.
bool WaitFor(const std::function<bool()>& Condition, std::chrono::seconds Limit = std::chrono::seconds(30));

struct TInteractiveRun {
  std::string Binary;
  std::vector<std::string> Args;
  std::vector<TEnvChange> Env;
  std::string DumpFile;      // where the viewer writes its state when asked
  std::string TerminalFile;  // what it writes on its terminal, which must stay empty
  std::string Name;          // for the failures' words
};

// Starts the viewer, asks for its state until a dump of the window on screen
// satisfies Settled (or the patience runs out), then closes it with Ctrl+C
// and expects it to end by itself, writing nothing on its terminal. The last
// dump of the window on screen; none when it never gave one.
std::optional<TJson> RunViewerInteractively(const TInteractiveRun& Run, const std::function<bool(const TJson&)>& Settled);
