// SPDX-License-Identifier: GPL-3.0-or-later
// Item records made in memory and the roster built from them, as the game
// model builds it, for the tests of the tables that come from both.
#pragma once

#include <cstdint>
#include <string>

#include "catalogue/ItemInfoManage.h"
#include "catalogue/ItemTableModel.h"
#include "platform/win/CodePage932.h"

constexpr int InfUnit = 0;  // mounts codes 1001, 2001, 3001, 4002, 5001, 6001, 7001, 8003

// A record on its own.
inline TItemInfo Item(std::uint16_t Code, std::uint8_t TechLevel, const std::string& Utf8Name,
                      std::uint16_t IconNo = 1) {
  TItemInfo item;
  item.ItemCode = Code;
  item.TechLevel = TechLevel;
  item.Name = Utf8ToCp932(Utf8Name);
  item.IconNo = IconNo;
  return item;
}

struct TCatalogue {
  TArrayItemInfo Items;
  TArrayUnitInfo Units;
  TArrayMiscIconInfo Commands;
  explicit TCatalogue(TArrayItemInfo AItems) : Items(std::move(AItems)) {
    InitUnitInfo(Units);
    BuildUnitItems(Units, Items);
    SortUnitItems(Units, Items);
  }
  TItemTable Table(int Category, int Unit = InfUnit) const {
    return MakeItemTable(Items, Units, Commands, Unit, Category);
  }
};
