// SPDX-License-Identifier: GPL-3.0-or-later
// The whole catalogue as a static website: the page, its style sheet and
// script (built into the tool), one script file of data, and the pictures.
// The data is what the window shows, made by the same table model: cell
// texts, the rank of every cell under its column's sort, the first number of
// a cell for the filters, each item's name folded for the find, the rows of
// a comparison. The page's script only lays these out, sorts and filters.
#pragma once

#include <string>
#include <vector>

#include "game/GameModel.h"
#include "zarntool/SiteFolder.h"

inline constexpr const char* DefaultSiteTitle = "Zarn catalogue";

// Every file of the site, in a stable order; the same model gives the same bytes.
std::vector<TSiteFile> BuildSite(const TGameModel& Game, const std::string& Utf8Title);

// Only the pictures, decoded and encoded as BuildSite does them: what
// writing a site costs at the least.
std::vector<TSiteFile> BuildSiteImages(const TGameModel& Game);
