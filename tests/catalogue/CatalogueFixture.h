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
inline TItemInfo Item(std::uint16_t code, std::uint8_t techLevel, const std::string& utf8Name,
                      std::uint16_t iconNo = 1) {
  TItemInfo item;
  item.ItemCode = code;
  item.TechLevel = techLevel;
  item.Name = Utf8ToCp932(utf8Name);
  item.IconNo = iconNo;
  return item;
}

struct TCatalogue {
  TArrayItemInfo Items;
  TArrayUnitInfo Units;
  TArrayMiscIconInfo Commands;
  explicit TCatalogue(TArrayItemInfo items) : Items(std::move(items)) {
    InitUnitInfo(Units);
    BuildUnitItems(Units, Items);
    SortUnitItems(Units, Items);
  }
  TItemTable Table(int category, int unit = InfUnit) const {
    return MakeItemTable(Items, Units, Commands, unit, category);
  }
};
