// SPDX-License-Identifier: GPL-3.0-or-later
// The item file on any bytes, and the roster built from whatever it yields,
// as the viewer does at start-up.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "catalogue/ItemInfoManage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  TArrayItemInfo items;
  if (!LoadItemInfo(std::span<const std::uint8_t>(Data, Size), items)) return 0;
  // The roster is large: on the heap, as the window keeps it.
  auto units = std::make_unique<TArrayUnitInfo>();
  InitUnitInfo(*units);
  BuildUnitItems(*units, items);
  SortUnitItems(*units, items);
  return 0;
}
