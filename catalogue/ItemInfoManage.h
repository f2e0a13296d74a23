// SPDX-License-Identifier: GPL-3.0-or-later
// The item catalogue: item records from IINF.udf, the unit roster with its
// item assignment, and the special-command table.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "catalogue/ItemArray.h"
#include "catalogue/ItemLayout.h"
#include "data/Result.h"

// TItemInfo and TArrayItemInfo: catalogue/ItemArray.h. The body layouts, their
// fields and sizes: catalogue/ItemLayout.h.

// The records of an item file's bytes into Items. Done when all N were read;
// CutShort when the bytes end before the count (Items untouched) or inside a
// record (Items then holds N records: those before it whole, the failing one
// as far as it was read, the rest zero). What it holds is bounded (65535
// records, names of at most 255 bytes), whatever the bytes' length. The result tests
// true when every record was read, as the loader's Boolean, and says why not
// otherwise.
TReadStatus LoadItemInfo(std::span<const std::uint8_t> Bytes, TArrayItemInfo& Items);

// Item icons: an item's IconNo counts modulo 10000, and only 1..1176 name a sprite.
constexpr unsigned ItemIconModulus = 10000;
constexpr unsigned LastItemIcon = 1176;
// The sprite number of an IconNo, or 0 when the item has no icon.
unsigned ItemIconNumber(std::uint16_t IconNo);
// The archive entry of an icon sprite: "ITEM-007.XPF" up to 999, "ITEM1024.XPF" from 1000.
std::string ItemIconEntryName(unsigned IconNumber);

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

struct TMiscIconInfo {
  std::uint8_t FirstCommand = 255;
  std::uint8_t SecondCommand = 255;
  std::string Caption;  // code-page-932 bytes; a pair joined by CR LF
  std::uint8_t FirstIcon = 255;
  std::uint8_t SecondIcon = 255;
  bool operator==(const TMiscIconInfo&) const = default;
};
constexpr int MiscIconCount = 256;
using TArrayMiscIconInfo = std::array<TMiscIconInfo, MiscIconCount>;

constexpr std::uint32_t CommandTableOffset = 3682568;  // 0x383108
constexpr int CommandRecordSize = 72;
constexpr int CommandIconValueOffset = 68;

// The defaults, brought up to date from the command table's bytes (the
// executable's bytes from CommandTableOffset on) when they begin with the
// table's signature. Done when the signature matched and every record the
// defaults name was read; Malformed without the signature (the defaults
// alone), CutShort at a record the bytes cut short, which ends the reading
// there with the records before it taken.
TReadStatus ReadMiscIconInfo(TArrayMiscIconInfo& MiscIcons, std::span<const std::uint8_t> CommandTable);
// The executable's bytes from CommandTableOffset on, as far as the file and
// the table reach (none when the file is shorter).
std::span<const std::uint8_t> CommandTableOf(std::span<const std::uint8_t> Executable);
// ReadMiscIconInfo on the executable's table region; the defaults alone when
// the executable has none (an executable that cannot be read has no bytes).
void LoadMiscIconInfo(TArrayMiscIconInfo& MiscIcons, std::span<const std::uint8_t> Executable);
// True when the bytes begin with the command table's signature, that is, when
// ReadMiscIconInfo takes captions and icons from them.
bool HasCommandTableSignature(std::span<const std::uint8_t> CommandTable);
// The icon number of a command's icon value: columns of 30 turned into rows of 8.
std::uint32_t CommandIconNumber(std::uint32_t V);
