// SPDX-License-Identifier: GPL-3.0-or-later
// The demo install for tests, written by the generator's own library (no
// ZarnDemoGen run) and opened by the game model, each once per test binary:
// expectations about the demo come from this model rather than from a
// catalogue a test puts together itself.
#pragma once

#include <string>

#include "game/GameModel.h"
#include "tools/demo/DemoInstall.h"

// The folder of the demo install of that variant (no trailing '/'), written
// into a temporary folder the first time it is asked for and removed when the
// binary ends. Tests read it and never change it; one that changes an install
// writes its own (WriteDemoInstall into a TTempDir).
const std::string& DemoInstallDir(TDemoVariant Variant = TDemoVariant::Original);
// The demo install after one change of the table of diff cases
// (tools/demo/DiffCases.h), by the case's name; fails the test for a name no case has.
const std::string& DemoDiffCaseDir(const std::string& CaseName);

// The original demo install as the viewer opens it (everything, no name overlay).
const TGameModel& DemoModel();
