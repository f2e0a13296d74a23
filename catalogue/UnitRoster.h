// SPDX-License-Identifier: GPL-3.0-or-later
// The 45-unit roster and the lists of items each unit can mount, from the
// game's own assignment of item codes to units.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "catalogue/ItemArray.h"

// Categories 1..7.
constexpr int CategoryEngine = 1, CategoryPower = 2, CategoryComputer = 3, CategoryWeapon = 4,
              CategoryArmor = 5, CategorySensor = 6, CategoryMisc = 7;
constexpr int CategoryCount = 7;
constexpr int UnitCount = 45;

struct TUnitInfo {
  std::string Name;         // code-page-932 bytes
  std::string PictureFile;  // archive entry name
  std::array<std::vector<std::int32_t>, CategoryCount> ItemLists;  // [category - 1]
};
using TArrayUnitInfo = std::array<TUnitInfo, UnitCount>;

// The roster's division into unit classes: catalogue/UnitClasses.h.

void InitUnitInfo(TArrayUnitInfo& Units);
void AddUnitItem(TArrayUnitInfo& Units, int UnitIndex, int Category, std::int32_t ItemIndex);
void BuildUnitItems(TArrayUnitInfo& Units, const TArrayItemInfo& Items);
void SortUnitItems(TArrayUnitInfo& Units, const TArrayItemInfo& Items);
// Orders a list of item positions (in item-file order) by tech level, as
// every unit's list is ordered.
void SortByTechLevel(std::vector<std::int32_t>& List, const TArrayItemInfo& Items);
int UnitItemCount(const TUnitInfo& Unit, int Category);

// The assignment of one item code: its category and the roster indexes that mount it.
struct TItemAssignment {
  std::uint16_t ItemCode;
  int Category;
  std::vector<int> Units;
};
// The 100 codes of the assignment table, in table order.
const std::vector<TItemAssignment>& ItemAssignments();
// nullptr for a code the table does not know.
const TItemAssignment* FindItemAssignment(std::uint16_t ItemCode);
