// SPDX-License-Identifier: GPL-3.0-or-later
// The command table on any bytes (the executable's bytes from the table's
// offset on), and the icon numbers of what it yields.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "catalogue/ItemInfoManage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  auto icons = std::make_unique<TArrayMiscIconInfo>();
  if (!ReadMiscIconInfo(*icons, std::span<const std::uint8_t>(Data, Size))) return 0;
  for (const TMiscIconInfo& icon : *icons) {
    (void)CommandIconNumber(icon.FirstIcon);
    (void)CommandIconNumber(icon.SecondIcon);
  }
  return 0;
}
