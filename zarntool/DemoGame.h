// SPDX-License-Identifier: GPL-3.0-or-later
// The demo install as --demo finds it.
#pragma once

#include <string>

// The demo install that the viewer's --demo keeps in the user's cache folder,
// written there first when missing. Throws EToolFailure when it cannot be.
std::string DemoGameDir();

// Whether Dir is the folder DemoGameDir() gives (never in a build without the demo).
bool IsDemoGameDir(const std::string& Dir);
