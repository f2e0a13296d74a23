// SPDX-License-Identifier: GPL-3.0-or-later
// The demo's "next patch": a second install that differs from the first in
// one of each kind of change a catalogue can see, so that a diff of the two
// shows every kind once.
#include "tools/demo/Patch.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "catalogue/ItemLayout.h"
#include "platform/win/CodePage932.h"

namespace {

constexpr std::uint16_t RetunedWeaponCode = 4001;  // units 1 and 8
constexpr std::uint16_t RetunedToCode = 4002;      // unit 0
constexpr std::uint16_t FirePowerBoost = 10;
constexpr std::uint8_t FirstTechLevel = 0;
constexpr const char* RenameSuffix = "（改良型）";
constexpr const char* AddedName = "試作レールガン";
constexpr std::uint8_t AddedTechLevel = 20;

std::size_t FindIndex(const TArrayItemInfo& Items, bool (*Wanted)(const TItemInfo&), std::size_t From = 0) {
  for (std::size_t i = From; i < Items.size(); ++i)
    if (Wanted(Items[i])) return i;
  throw std::logic_error("the demo catalogue lacks an item the patch changes");
}

bool IsEngine(const TItemInfo& Item) { return ItemLayoutOf(Item.ItemCode) == TItemLayout::Engine; }
bool IsWeapon(const TItemInfo& Item) { return ItemLayoutOf(Item.ItemCode) == TItemLayout::Weapon; }
bool IsRetunedWeapon(const TItemInfo& Item) { return Item.ItemCode == RetunedWeaponCode; }

}  // namespace

void ApplyDemoPatch(TArrayItemInfo& Items) {
  // A renamed item.
  const std::size_t renamed = FindIndex(Items, IsEngine);
  Items[renamed].Name += Utf8ToCp932(RenameSuffix);
  // An item whose tech level drops below every other: it moves to the front of its lists.
  const std::size_t demoted = FindIndex(Items, IsEngine, renamed + 1);
  Items[demoted].TechLevel = FirstTechLevel;
  // A stronger weapon, and another with a new icon.
  const std::size_t boosted = FindIndex(Items, IsWeapon);
  Items[boosted].FirePower = static_cast<std::uint16_t>(Items[boosted].FirePower + FirePowerBoost);
  const std::size_t redrawn = FindIndex(Items, IsWeapon, boosted + 1);
  Items[redrawn].IconNo = Items[boosted].IconNo;
  // A weapon handed to other units: its code changes.
  const std::size_t retuned = FindIndex(Items, IsRetunedWeapon);
  Items[retuned].ItemCode = RetunedToCode;
  // A new item at the end of the file.
  TItemInfo added = Items[boosted];
  added.Name = Utf8ToCp932(AddedName);
  added.TechLevel = AddedTechLevel;
  added.ItemCode = RetunedWeaponCode;
  Items.push_back(added);
}
