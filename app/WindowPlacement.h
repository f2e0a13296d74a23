// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's place between interactive runs: read from the user's
// settings file before the window is first shown, written back when it closes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/gui/Graphics.h"

class TForm;

// The user's own settings file (the locator's last one, in the user's
// configuration folder); "" when the user has none.
std::string UserSettingsFile();

// The placement the file holds (outer left, top, width and height, frame
// included); nothing when the file, the section or any of its four numbers is missing or malformed.
std::optional<TRect> ReadWindowPlacement(const std::string& fileName);

// The saved placement as it may be used now: nothing when no work area of
// the screens shows enough of it to take hold of; a size below the window's
// minimum (frame included) raised to it.
std::optional<TRect> UsablePlacement(const TRect& saved, const std::vector<TRect>& workAreas, TSize minSize);

// Opens the window where the file says, when it says so and a screen still
// shows that place; otherwise the window keeps its designed size and position.
void RestoreWindowPlacement(TForm& form, const std::string& fileName);

// Writes where the window stands to the file, leaving its other lines as they
// are. A file that cannot be written costs one line on standard error, no more:
// the user is closing the window.
void SaveWindowPlacement(const TForm& form, const std::string& fileName);
