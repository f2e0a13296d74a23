// SPDX-License-Identifier: GPL-3.0-or-later
// The four unit classes of the roster, as the class buttons divide it.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "catalogue/ItemInfoManage.h"

inline constexpr int UnitClassCount = 4;
// The first roster index of each unit class (INF, MOB, AVI, SPE), and the end of the roster.
inline constexpr std::array<int, UnitClassCount + 1> UnitClassStart = {0, 15, 25, 35, UnitCount};
inline constexpr std::array<std::string_view, UnitClassCount> UnitClassNames = {"INF", "MOB", "AVI", "SPE"};

// The class (0..3) of a roster index (0..44).
constexpr int UnitClassOf(int UnitIndex) {
  int unitClass = 0;
  while (unitClass + 1 < UnitClassCount && UnitIndex >= UnitClassStart[static_cast<std::size_t>(unitClass + 1)])
    ++unitClass;
  return unitClass;
}
