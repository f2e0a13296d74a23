// SPDX-License-Identifier: GPL-3.0-or-later
// A name overlay on any bytes, and what reads well laid over a catalogue as
// every face lays it: the built-in roster and command table, and one item;
// and names update carrying it from that catalogue to one with a record
// inserted before the item.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "catalogue/TranslatedNames.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  const TReadResult<TNameOverlay> overlay = ReadNameOverlay(std::span<const std::uint8_t>(Data, Size));
  if (!overlay) return 0;
  TArrayItemInfo items = {TItemInfo{}};
  auto units = std::make_unique<TArrayUnitInfo>();
  InitUnitInfo(*units);
  TArrayMiscIconInfo commands;
  ReadMiscIconInfo(commands, {});
  const TTranslatedNames names(InstallNames(items, *units, commands), *overlay);
  names.Coverage();
  const TReadResult<std::vector<TNameFileLine>> lines = ReadNameFileLines(std::span<const std::uint8_t>(Data, Size));
  if (!lines) __builtin_trap();  // the same bytes read as an overlay
  const TArrayItemInfo newer = {TItemInfo{}, TItemInfo{}};
  TKeyPairing pairing(1, 2);
  pairing.NewOf[0] = 1;
  pairing.OldOf[1] = 0;
  const TNameUpdate update =
      UpdateNameOverlay(*lines, InstallNames(items, *units, commands), InstallNames(newer, *units, commands), pairing);
  // The rewritten file reads back: only keys changed, to other keys.
  if (!ReadNameOverlay({reinterpret_cast<const std::uint8_t*>(update.Text.data()), update.Text.size()})) __builtin_trap();
  return 0;
}
