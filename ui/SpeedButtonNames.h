// SPDX-License-Identifier: GPL-3.0-or-later
// The names of the window's eleven speed buttons, in the order of its component
// table: the window names its buttons with them and a script's click: finds them.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

inline constexpr std::size_t SpeedButtonCount = 11;

inline constexpr std::array<std::string_view, SpeedButtonCount> SpeedButtonNames = {
    "SpdBtnEngine",   "SpdBtnPower",    "SpdBtnComputer", "SpdBtnWeapon",   "SpdBtnArmor",   "SpdBtnSensor",
    "SpdBtnMisc",     "SpdBtnUnitsINF", "SpdBtnUnitsMOB", "SpdBtnUnitsAVI", "SpdBtnUnitsSPE"};
// The category buttons come first, then the unit class buttons from here.
inline constexpr std::size_t FirstClassButton = 7;
