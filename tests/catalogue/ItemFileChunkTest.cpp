// SPDX-License-Identifier: GPL-3.0-or-later
// Catalogues of thousands of records: each record of a large file must load
// exactly as it does when it stands alone in a file of one record, wherever in
// the file it lies, and a cut near the end must leave the same partial state
// as in a small file.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "catalogue/ItemInfoManage.h"
#include "data/FileBytes.h"
#include "CatalogueTestFiles.h"
#include "tools/writers/ItemFileWriter.h"

namespace {

constexpr int ManyRecords = 3000;
// Most records still far from the end, few enough to write the file again for every cut.
constexpr int CutRecords = 600;

// Every layout and the codes without a body; names of every length 0..255,
// some with a zero byte inside; every field set, carried or not.
TArrayItemInfo RandomItems(std::uint32_t Seed, int Count) {
  const std::uint16_t codes[] = {1001, 1535, 1600, 1792, 2001, 3001, 3327, 4001, 4601,
                                 5001, 6001, 7001, 7680, 7936, 8706, 8960, 0};
  std::mt19937 random(Seed);
  TArrayItemInfo items;
  for (int i = 0; i < Count; ++i) {
    TItemInfo item;
    const std::size_t length = random() % 256;
    std::string name;
    for (std::size_t k = 0; k < length; ++k) name.push_back(static_cast<char>(0x20 + random() % 200));
    if (length > 0 && random() % 8 == 0) name[random() % length] = '\0';
    item.Name = name;
    item.ItemCode = codes[random() % std::size(codes)];
    auto word = [&] { return static_cast<std::uint16_t>(random()); };
    auto byte = [&] { return static_cast<std::uint8_t>(random()); };
    item.IconNo = word();
    item.Aux = byte();
    item.TechLevel = byte();
    item.ValueW = word();
    item.ValueS = word();
    item.ValueC = word();
    item.EnergyUse = word();
    item.FirePower = word();
    item.Range = word();
    item.CoolDown = word();
    item.TargetKind = byte();
    item.EnergyRegen = word();
    item.MaxEnergy = word();
    item.PowerKind = byte();
    item.Efficiency = word();
    item.SensorKind = byte();
    item.Slot = byte();
    item.CommandNo = byte();
    item.StatA = word();
    item.StatB = word();
    items.push_back(item);
  }
  return items;
}

TBytes FileOf(const std::vector<TBytes>& Records, std::size_t Count) {
  TBytes bytes = EncodeItemFile({}, static_cast<int>(Count));
  for (const TBytes& record : Records) bytes.insert(bytes.end(), record.begin(), record.end());
  return bytes;
}

TEST(ItemFileChunks, EveryRecordOfALargeFileLoadsAsItDoesAlone) {
  const TArrayItemInfo source = RandomItems(99, ManyRecords);
  std::vector<TBytes> records;
  for (const TItemInfo& item : source) records.push_back(EncodeItemRecord(item));
  TTempDir dir;
  const TBytes whole = FileOf(records, records.size());
  ASSERT_GT(whole.size(), 4u * 64 * 1024);

  TArrayItemInfo items;
  ASSERT_TRUE(LoadItemInfo(MapFile(dir.Write("IINF.udf", whole))->Bytes(), items));
  ASSERT_EQ(items.size(), source.size());
  for (std::size_t i = 0; i < records.size(); ++i) {
    SCOPED_TRACE(i);
    TArrayItemInfo alone;
    ASSERT_TRUE(LoadItemInfo(MapFile(dir.Write("one.udf", FileOf({records[i]}, 1)))->Bytes(), alone));
    ASSERT_EQ(alone.size(), 1u);
    ASSERT_EQ(items[i], alone[0]);
    // Not merely equal to each other: the name is cut at its first zero.
    ASSERT_EQ(items[i].Name, source[i].Name.substr(0, source[i].Name.find('\0')));
  }
}

TEST(ItemFileChunks, CutNearTheEndOfALargeFileKeepsThePartialState) {
  const TArrayItemInfo source = RandomItems(7, CutRecords);
  std::vector<TBytes> records;
  for (const TItemInfo& item : source) records.push_back(EncodeItemRecord(item));
  const TBytes whole = FileOf(records, records.size());
  TTempDir dir;
  ASSERT_GT(whole.size(), 64u * 1024);
  TArrayItemInfo complete;
  ASSERT_TRUE(LoadItemInfo(MapFile(dir.Write("IINF.udf", whole))->Bytes(), complete));

  // Every cut inside the last three records.
  const std::size_t last = records.size() - 1;
  const std::size_t tail = records[last].size() + records[last - 1].size() + records[last - 2].size();
  for (std::size_t cut = 1; cut <= tail; ++cut) {
    SCOPED_TRACE(cut);
    const TBytes bytes(whole.begin(), whole.end() - static_cast<std::ptrdiff_t>(cut));
    TArrayItemInfo items;
    EXPECT_FALSE(LoadItemInfo(MapFile(dir.Write("IINF.udf", bytes))->Bytes(), items));
    ASSERT_EQ(items.size(), records.size());
    // The record that the cut falls into, and how many of its bytes remain.
    std::size_t failing = last, kept = 0;
    std::size_t removed = cut;
    while (removed > records[failing].size()) {
      removed -= records[failing].size();
      --failing;
    }
    kept = records[failing].size() - removed;
    for (std::size_t i = 0; i < failing; ++i) ASSERT_EQ(items[i], complete[i]) << i;
    // The failing record holds what a lone file cut at the same byte gives.
    TArrayItemInfo alone;
    EXPECT_FALSE(LoadItemInfo(
        MapFile(dir.Write("one.udf", FileOf({TBytes(records[failing].begin(),
                                                    records[failing].begin() + static_cast<std::ptrdiff_t>(kept))},
                                            1)))
            ->Bytes(),
        alone));
    ASSERT_EQ(alone.size(), 1u);
    EXPECT_EQ(items[failing], alone[0]);
    for (std::size_t i = failing + 1; i < items.size(); ++i) ASSERT_EQ(items[i], TItemInfo{}) << i;
  }
}

}  // namespace
