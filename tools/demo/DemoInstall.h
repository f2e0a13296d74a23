// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the complete demo game install into a directory.
#pragma once

#include <string>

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

struct TDemoDiffCase;

// Creates the directory if needed; throws std::runtime_error on a write failure.
// A case of tools/demo/DiffCases.h changes the original install.
TDemoSummary WriteDemoInstall(const std::string& directory, TDemoVariant variant = TDemoVariant::Original,
                              const TDemoDiffCase* change = nullptr);
