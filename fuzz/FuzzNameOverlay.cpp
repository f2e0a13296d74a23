// SPDX-License-Identifier: GPL-3.0-or-later
// A name overlay on any bytes, and what reads well laid over a catalogue as
// every face lays it: the built-in roster and command table, and one item.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "catalogue/TranslatedNames.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const TReadResult<TNameOverlay> overlay = ReadNameOverlay(std::span<const std::uint8_t>(data, size));
  if (!overlay) return 0;
  TArrayItemInfo items = {TItemInfo{}};
  auto units = std::make_unique<TArrayUnitInfo>();
  InitUnitInfo(*units);
  TArrayMiscIconInfo commands;
  ReadMiscIconInfo(commands, {});
  const TTranslatedNames names(InstallNames(items, *units, commands), *overlay);
  names.Coverage();
  return 0;
}
