// SPDX-License-Identifier: GPL-3.0-or-later
// Item icon sprites.
// Deterministic: the same call gives the same bytes on every run.
#pragma once

#include "catalogue/ItemArray.h"
#include "catalogue/ItemIcon.h"
#include "tools/writers/ArchiveWriter.h"

constexpr int ItemIconMax = static_cast<int>(LastItemIcon);
enum class TIconStyle { Colour, Silhouette };
// The icon of the item, drawn after its kind; a silhouette is drawn in the
// sprite format's fill colour only.
TBytes ItemIconSprite(int IconNumber, const TItemInfo& Item, TIconStyle Style);
