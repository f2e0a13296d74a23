// SPDX-License-Identifier: GPL-3.0-or-later
// Which sprite shows an item's icon, and under which archive entry name.
#include "catalogue/ItemIcon.h"

#include <cstdio>

namespace {

// Three digits with leading zeros fit "ITEM-nnn"; from here the name has four.
constexpr unsigned LastPaddedIcon = 999;

}  // namespace

unsigned ItemIconNumber(std::uint16_t IconNo) {
  const unsigned n = IconNo % ItemIconModulus;
  return n > LastItemIcon ? 0 : n;
}

std::string ItemIconEntryName(unsigned IconNumber) {
  char name[24];
  if (IconNumber <= LastPaddedIcon)
    std::snprintf(name, sizeof name, "ITEM-%3.3u.XPF", IconNumber);
  else
    std::snprintf(name, sizeof name, "ITEM%u.XPF", IconNumber);
  return name;
}
