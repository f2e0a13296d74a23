// SPDX-License-Identifier: GPL-3.0-or-later
// --demo: the viewer's demo install, shared through the user's cache folder.
#include "zarntool/DemoGame.h"

#include "tools/demo/DemoCache.h"
#include "zarntool/ToolError.h"

std::string DemoGameDir() {
  try {
    return PrepareDemoCache().Dir;
  } catch (const EDemoCacheError& error) {
    throw EToolFailure(std::string("--demo: ") + error.what() + "; pass a game's folder with --game-dir DIR instead");
  }
}

bool IsDemoGameDir(const std::string& Dir) { return IsDemoCacheDirectory(Dir); }
