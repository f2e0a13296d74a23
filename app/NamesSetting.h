// SPDX-License-Identifier: GPL-3.0-or-later
// The name overlay a user keeps in the settings file: section [Path], key
// "names", beside the game folder's key.
#pragma once

#include <optional>
#include <string>

// The overlay's path, or none when the file, the key or its value is missing.
std::optional<std::string> NamesSetting(const std::string& SettingsFile);
