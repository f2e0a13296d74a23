// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the complete demo game install into a directory.
#pragma once

#include <string>

#include "catalogue/ItemInfoManage.h"

struct TDemoSummary {
  int Archives = 0;
  int Items = 0;
  int ItemIcons = 0;
  int UnitPictures = 0;
};

enum class TDemoVariant {
  Original,
  Patched,  // the same install after a small patch of the item file, for diff
};

// The original install changed: another item file, and one icon number
// whose picture is drawn otherwise (0: none). Every other icon is drawn as
// the demo's own, after the item that first used the number there.
struct TDemoChange {
  TArrayItemInfo Items;
  int RedrawnIcon = 0;
};

// Creates the directory if needed; throws std::runtime_error on a write failure.
TDemoSummary WriteDemoInstall(const std::string& Directory, TDemoVariant Variant = TDemoVariant::Original,
                              const TDemoChange* Change = nullptr);
