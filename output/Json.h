// SPDX-License-Identifier: GPL-3.0-or-later
// The programs' one JSON library: nlohmann's, with members in the order they
// were added, written as zarntool and the viewer's state dump write it.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

using TJson = nlohmann::ordered_json;

// The document as UTF-8 text: compact (Indent < 0) or each member and element
// on a line of its own, Indent spaces a level, ": " after a name. Non-ASCII
// text stays as it is; a malformed UTF-8 sequence becomes U+FFFD.
std::string JsonText(const TJson& Value, int Indent = -1);
