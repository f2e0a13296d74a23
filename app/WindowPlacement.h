// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's place between interactive runs: read from the user's
// settings file before the window is first shown, written back when it closes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/gui/Graphics.h"
#include "platform/win/IniSection.h"

class TForm;
class TFrmZarnV2ItemMain;

// The user's own settings file: UserSettingsFile() of game/GameLocation.h.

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

// Writes where the window stands to the file, with the further entries of the
// same section, leaving its other lines as they are. A file that cannot be
// written costs one line on standard error, no more: the user is closing the window.
void SaveWindowPlacement(const TForm& form, const std::string& fileName, const TIniEntries& more = {});

// The view the user left the window on: a unit (roster index) and a category.
struct TLastView {
  int Unit = 0;
  int Category = 0;
  bool operator==(const TLastView&) const = default;
};
// What the file keeps beside the placement; nothing when either key is
// missing, malformed or out of range.
std::optional<TLastView> ReadLastView(const std::string& fileName);
// The entries that keep the view the window shows; none before it shows one.
TIniEntries LastViewEntries(const TFrmZarnV2ItemMain& form);
// Opens the window on the view the file keeps, when it keeps one; otherwise
// the window stays on its first view.
void RestoreLastView(TFrmZarnV2ItemMain& form, const std::string& fileName);
