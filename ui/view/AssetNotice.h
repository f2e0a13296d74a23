// SPDX-License-Identifier: GPL-3.0-or-later
// What the window says of a damaged install it still draws, and of a name
// overlay it cannot use: the notices over the item table.
#pragma once

#include <string>

#include "game/GameModel.h"

// The install check's first error in an asset the window draws from (UTF-8,
// for the notice over the table), with how many more there are and where all
// are listed; empty when there is none.
std::string DrawnAssetNotice(const TGameModel& Game);

// Why the model's name overlay is not used (UTF-8, for the notice over the
// table); empty when it is, or none was asked for.
std::string NamesNoticeOf(const TGameModel& Game);
