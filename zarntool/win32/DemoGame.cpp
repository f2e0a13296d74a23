// SPDX-License-Identifier: GPL-3.0-or-later
// --demo in the Windows build: the demo generator needs the JPEG writer, which
// this build lacks, so the demo install is written on Linux and named by path.
#include "zarntool/DemoGame.h"

#include "zarntool/ToolError.h"

std::string DemoGameDir() {
  throw EToolFailure(
      "--demo: this build cannot write the demo install; write it with ZarnDemoGen DIR (Linux build) and pass "
      "--game-dir DIR");
}

bool IsDemoGameDir(const std::string& /*Dir*/) { return false; }
