// The window's state as the JSON document of the scripting interface.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class TFrmZarnV2ItemMain;
class TStringGrid;

// The whole document, UTF-8, ending with a line break.
std::string StateDumpJson(TFrmZarnV2ItemMain& form);

// The cell text's lines as the grid measures them for column sizing: none for
// an empty text, else the text split at its first CR LF (so at most two).
std::vector<std::string_view> CellTextLines(std::string_view text);
