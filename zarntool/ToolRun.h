// SPDX-License-Identifier: GPL-3.0-or-later
// What every zarntool command is given. Each writes its result to the run's
// output stream in the chosen format and returns the exit status; failures are
// thrown as EToolFailure (exit 1) or EToolUsage (exit 2).
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "zarntool/Output.h"

struct TToolRun {
  std::optional<std::string> GameDir;  // --game-dir, or the demo install's folder for --demo
  bool Demo = false;                   // --demo
  std::optional<std::string> NamesFile;  // --names: a name overlay for every output
  TOutputOptions Output;
  std::ostream* Out = nullptr;  // the result
  std::ostream* Err = nullptr;  // what went wrong, a line each
};
