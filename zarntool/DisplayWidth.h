// SPDX-License-Identifier: GPL-3.0-or-later
// How wide text is in a terminal.
#pragma once

#include <string>

// The columns one line of text takes in a terminal: wide and full-width characters count two.
int DisplayWidth(const std::string& Utf8);
