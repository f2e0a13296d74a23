// SPDX-License-Identifier: GPL-3.0-or-later
// Entries of a control's context menu (the right mouse button, the menu key).
#pragma once

#include <functional>
#include <string>
#include <vector>

class TControl;

// Adds an entry with the caption (UTF-8) and, when given, the shortcut named
// beside it ("Ctrl+K"); the control then shows its entries as its context menu.
void AddContextMenuEntry(TControl& Control, const std::string& Caption, const std::string& ShortcutText,
                         std::function<void()> Action);

// An entry of a menu that shows only where Offers says, at a point of the
// control's area (a grid's rows, not its titles, which have their own right click).
void AddContextMenuEntryWhere(TControl& Control, const std::string& Caption, const std::string& ShortcutText,
                              std::function<bool(int X, int Y)> Offers, std::function<void()> Action);

// A menu of these entries (UTF-8 captions, the shortcut beside each when
// given), popped up now where the mouse is over the control; an entry's action
// runs when it is chosen. For a right click the control answers itself.
struct TMenuEntry {
  std::string Caption;
  std::string ShortcutText;
  std::function<void()> Action;
};
void PopUpMenu(TControl& Control, std::vector<TMenuEntry> Entries);
