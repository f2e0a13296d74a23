// SPDX-License-Identifier: GPL-3.0-or-later
// The demo's own names in English.
// Deterministic: the same call gives the same bytes on every run.
#pragma once

#include <string>
#include <string_view>

// A name of the demo in English: a unit's, an item's part or a command's
// name; text in Latin letters stays as it is. Throws std::logic_error for a
// name the demo does not know.
std::string DemoEnglish(std::string_view Japanese);
// A command's caption line: its key letter, then the name in English.
std::string DemoEnglishCaption(std::string_view Caption);
