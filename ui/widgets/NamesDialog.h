// SPDX-License-Identifier: GPL-3.0-or-later
// A small modal dialog for the names the window shows: a name overlay file
// and which names to show (the game's, the translation, or both).
#pragma once

#include <optional>
#include <string>

class TControl;

struct TNamesAnswer {
  std::string File;  // the overlay's path (UTF-8); empty for none
  int Display = 0;   // 0 the game's names, 1 the translation, 2 both
};

// Shows the dialog with the current choice filled in; none when the user cancels.
std::optional<TNamesAnswer> AskNames(TControl* Owner, const TNamesAnswer& Current);
