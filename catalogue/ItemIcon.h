// SPDX-License-Identifier: GPL-3.0-or-later
// Which sprite shows an item's icon, and under which archive entry name.
#pragma once

#include <cstdint>
#include <string>

// Item icons: an item's IconNo counts modulo 10000, and only 1..1176 name a sprite.
constexpr unsigned ItemIconModulus = 10000;
constexpr unsigned LastItemIcon = 1176;
// The sprite number of an IconNo, or 0 when the item has no icon.
unsigned ItemIconNumber(std::uint16_t IconNo);
// The archive entry of an icon sprite: "ITEM-007.XPF" up to 999, "ITEM1024.XPF" from 1000.
std::string ItemIconEntryName(unsigned IconNumber);
