// SPDX-License-Identifier: GPL-3.0-or-later
// The item file the item benches share: a catalogue shaped like the game's,
// records grouped by item code, every layout and the codes without a body,
// Japanese names of 6 to 24 bytes (most too long for a string's inline
// buffer), written as IINF.udf into a temporary game folder. 20,000 records
// by default, where parsing outweighs opening the file; the game's own file
// holds a few hundred (GameRecordCount).
#pragma once

#include <cstdint>
#include <iterator>
#include <string>

#include "catalogue/ItemInfoManage.h"
#include "data/GameFiles.h"
#include "support/TempDir.h"
#include "tools/writers/ItemFileWriter.h"

constexpr int BenchRecordCount = 20000;
constexpr int GameRecordCount = 400;

inline TBytes BenchItemFile(int Count = BenchRecordCount) {
  const std::uint16_t codes[] = {1001, 1101, 2001, 2201, 3001, 4001, 4303, 5001, 6001, 6211, 7001, 8505, 1600};
  const std::string syllables[] = {"\x83\x71", "\x83\x85", "\x81\x5B", "\x83\x7D", "\x83\x6D", "\x83\x43"};
  TArrayItemInfo items;
  items.reserve(static_cast<std::size_t>(Count));
  for (int i = 0; i < Count; ++i) {
    TItemInfo item;
    std::string name;
    for (int s = 0; s < 3 + i % 10; ++s) name += syllables[(i + s) % 6];
    item.Name = name;
    item.IconNo = static_cast<std::uint16_t>(i % 300);
    item.ItemCode = codes[static_cast<std::size_t>(i) * std::size(codes) / static_cast<std::size_t>(Count)];
    item.TechLevel = static_cast<std::uint8_t>(i % 12);
    item.ValueW = item.ValueS = item.ValueC = static_cast<std::uint16_t>(i);
    item.EnergyUse = item.Range = item.StatA = static_cast<std::uint16_t>(i * 3);
    items.push_back(item);
  }
  return EncodeItemFile(items);
}

// A game folder that holds only the bench item file, removed when it goes.
class TBenchGame {
 public:
  explicit TBenchGame(int Count = BenchRecordCount) { WriteBytes(ItemFile(), BenchItemFile(Count)); }
  std::string Dir() const { return temp_.Path(); }
  std::string ItemFile() const { return temp_ / ItemFileName; }

 private:
  TTempDir temp_;
};
