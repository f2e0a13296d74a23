// SPDX-License-Identifier: GPL-3.0-or-later
// The demo game's special commands: the command table of its executable, and
// the entries of the viewer's command table that misc items refer to.
#pragma once

#include <cstdint>
#include <vector>

struct TGameCommand {
  std::uint8_t Number;
  const char* Caption;  // UTF-8, "key letter, space, name"
  std::uint8_t Icon;    // frame of the command icon sheet
};
// Command numbers 0 to the last, in order; record 0 is the table's signature.
const std::vector<TGameCommand>& GameCommands();

struct TCommandEntry {
  std::uint8_t Entry;   // an item's CommandNo
  std::uint8_t First;   // command number
  std::uint8_t Second;  // command number of a pair's second half, or NoCommand
};
constexpr std::uint8_t NoCommand = 255;
const std::vector<TCommandEntry>& CommandEntries();
