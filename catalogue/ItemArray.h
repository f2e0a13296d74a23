// SPDX-License-Identifier: GPL-3.0-or-later
// One item record and the array of all of them: plain values, each record
// with its own name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct TItemInfo {
  std::string Name;  // code-page-932 bytes
  std::uint16_t IconNo = 0;
  std::uint8_t Aux = 0;
  std::uint8_t TechLevel = 0;
  std::uint16_t ItemCode = 0;
  std::uint16_t ValueW = 0;
  std::uint16_t ValueS = 0;
  std::uint16_t ValueC = 0;
  std::uint16_t EnergyUse = 0;
  std::uint16_t FirePower = 0;
  std::uint16_t Range = 0;
  std::uint16_t CoolDown = 0;
  std::uint8_t TargetKind = 0;
  std::uint16_t EnergyRegen = 0;
  std::uint16_t MaxEnergy = 0;
  std::uint8_t PowerKind = 0;
  std::uint16_t Efficiency = 0;
  std::uint8_t SensorKind = 0;
  std::uint8_t Slot = 0;
  std::uint8_t CommandNo = 0;
  std::uint16_t StatA = 0;
  std::uint16_t StatB = 0;
  bool operator==(const TItemInfo&) const = default;
};

// The items in file order; an item's index is its identity everywhere.
using TArrayItemInfo = std::vector<TItemInfo>;
