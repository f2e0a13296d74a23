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

#include "game/CatalogueDiff.h"
#include "game/GameModel.h"
#include "zarntool/SiteFolder.h"

inline constexpr const char* DefaultSiteTitle = "Zarn catalogue";
inline constexpr const char* DefaultSiteLabel = "current";
inline constexpr const char* DefaultAgainstLabel = "previous";

// An older install that the site shows the changes from (--against).
struct TSiteAgainst {
  const TGameModel& Old;
  const TCatalogueDiff& Diff;  // Old against the site's install
  std::string Label;           // UTF-8: the site's install
  std::string AgainstLabel;    // UTF-8: the old install
};

// Every file of the site, in a stable order; the same model gives the same bytes.
// With an older install, the change views and removed items' views as well.
std::vector<TSiteFile> BuildSite(const TGameModel& Game, const std::string& Utf8Title,
                                 const TSiteAgainst* Against = nullptr);

// Only the pictures, decoded and encoded as BuildSite does them: what
// writing a site costs at the least.
std::vector<TSiteFile> BuildSiteImages(const TGameModel& Game);
