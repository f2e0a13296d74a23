// SPDX-License-Identifier: GPL-3.0-or-later
// The whole catalogue as a static website: the page, its style sheet and
// script (built into the tool), one script file of data, and the pictures.
// The data is the site's record (report/SiteData.h), what the window shows,
// made by the same table model; the page's script only lays it out, sorts
// and filters.
#pragma once

#include <string>
#include <vector>

#include "game/CatalogueDiff.h"
#include "game/GameModel.h"
#include "report/SiteData.h"
#include "zarntool/SiteFolder.h"
#include "zarntool/ToolRun.h"

// Every file of the site, in a stable order; the same model gives the same bytes.
// With an older install, the change views and removed items' views as well.
std::vector<TSiteFile> BuildSite(const TGameModel& Game, const std::string& Utf8Title,
                                 const TSiteAgainst* Against = nullptr);

// Only the pictures, decoded and encoded as BuildSite does them: what
// writing a site costs at the least.
std::vector<TSiteFile> BuildSiteImages(const TGameModel& Game);

// With AgainstDir, the changes from that older install too, under the two labels.
int RunSite(const TToolRun& Run, const std::string& OutputDir, const std::string& Title,
            const std::optional<std::string>& AgainstDir = std::nullopt, const std::string& Label = "",
            const std::string& AgainstLabel = "");
