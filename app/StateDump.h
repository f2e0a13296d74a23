// SPDX-License-Identifier: GPL-3.0-or-later
// The window's state as the JSON document of the scripting interface.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class TFrmZarnV2ItemMain;
class TStringGrid;

// The whole document, UTF-8, ending with a line break.
std::string StateDumpJson(TFrmZarnV2ItemMain& Form);
