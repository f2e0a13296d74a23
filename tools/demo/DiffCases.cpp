// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/demo/DiffCases.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "platform/win/CodePage932.h"
#include "tools/demo/Items.h"

namespace {

// An item whose code and icon no other item shares, so that no round but
// the one the case is about can pair it.
std::size_t UniqueItemOf(const TArrayItemInfo& Items, TItemLayout Layout) {
  for (std::size_t i = 0; i < Items.size(); ++i) {
    if (ItemLayoutOf(Items[i].ItemCode) != Layout || FindItemAssignment(Items[i].ItemCode) == nullptr) continue;
    const bool alone = std::none_of(Items.begin(), Items.end(), [&](const TItemInfo& Other) {
      return &Other != &Items[i] && ((Other.ItemCode == Items[i].ItemCode && Other.IconNo == Items[i].IconNo) ||
                                     Other.Name == Items[i].Name);
    });
    if (alone) return i;
  }
  throw std::logic_error("the demo catalogue lacks an item the case changes");
}

// Records of one code and name keep their order among themselves, which
// is all that pairs them when they stand more than once.
void Reorder(TArrayItemInfo& Items) {
  std::vector<TItemInfo> records(Items.begin(), Items.end());
  std::stable_sort(records.begin(), records.end(), [](const TItemInfo& A, const TItemInfo& B) {
    return std::tie(B.ItemCode, A.Name) < std::tie(A.ItemCode, B.Name);
  });
  std::copy(records.begin(), records.end(), Items.begin());
}

void InsertAtStart(TArrayItemInfo& Items) {
  TItemInfo added = Items[UniqueItemOf(Items, TItemLayout::Weapon)];
  added.Name = Utf8ToCp932("試作ビーム砲");
  added.FirePower = 99;
  TArrayItemInfo result;
  result.push_back(added);
  for (const TItemInfo& item : Items) result.push_back(item);
  Items = result;
}

void Rename(TArrayItemInfo& Items) {
  TItemInfo& item = Items[UniqueItemOf(Items, TItemLayout::Engine)];
  item.Name += Utf8ToCp932("改");
}

// Weapon code 4001 is mounted by units 1 and 8, 4002 by unit 0.
void Recode(TArrayItemInfo& Items) {
  for (std::size_t i = 0; i < Items.size(); ++i)
    if (Items[i].ItemCode == 4001) {
      Items[i].ItemCode = 4002;
      return;
    }
  throw std::logic_error("the demo catalogue has no weapon of code 4001");
}

void EditStats(TArrayItemInfo& Items) {
  TItemInfo& weapon = Items[UniqueItemOf(Items, TItemLayout::Weapon)];
  weapon.FirePower = static_cast<std::uint16_t>(weapon.FirePower + 5);  // better
  weapon.CoolDown = static_cast<std::uint16_t>(weapon.CoolDown + 2);    // worse
  weapon.EnergyUse = static_cast<std::uint16_t>(weapon.EnergyUse + 1);  // worse
  weapon.ValueW = static_cast<std::uint16_t>(weapon.ValueW + 1);        // no sense
  TItemInfo& power = Items[UniqueItemOf(Items, TItemLayout::Power)];
  power.MaxEnergy = static_cast<std::uint16_t>(power.MaxEnergy > 0 ? power.MaxEnergy - 1 : 0);  // worse
  power.EnergyRegen = static_cast<std::uint16_t>(power.EnergyRegen + 3);                       // better
}

// An armor item becomes a sensor: other units, another category and another
// body, whose fields the armor did not store.
void MoveToOtherUnits(TArrayItemInfo& Items) {
  TItemInfo& armor = Items[UniqueItemOf(Items, TItemLayout::Armor)];
  const std::vector<int>& armorUnits = FindItemAssignment(armor.ItemCode)->Units;
  for (const TItemAssignment& assignment : ItemAssignments())
    if (assignment.Category == CategorySensor && assignment.Units != armorUnits) {
      armor.ItemCode = assignment.ItemCode;
      armor.SensorKind = 1;
      armor.Range = 7;
      return;
    }
}

// A second record of one code and name: round one cannot tell which is
// which, the name and icon can.
void Duplicate(TArrayItemInfo& Items) {
  TItemInfo copy = Items[UniqueItemOf(Items, TItemLayout::Sensor)];
  copy.IconNo = static_cast<std::uint16_t>(copy.IconNo + 1);
  copy.Range = static_cast<std::uint16_t>(copy.Range + 1);
  Items.push_back(copy);
}

const TDemoDiffCase Cases[] = {
    {"itself", "the install itself"},
    {"reordered", "the records in another order", Reorder},
    {"inserted", "a record inserted at the start", InsertAtStart},
    {"renamed", "an engine renamed", Rename},
    {"recoded", "a weapon given another code", Recode},
    {"stats", "a weapon's and a power unit's stats edited", EditStats},
    {"picture", "an icon drawn otherwise", nullptr, 8},
    {"moved", "an armor turned into a sensor for other units", MoveToOtherUnits},
    {"duplicate", "a sensor's code and name twice", Duplicate},
};

}  // namespace

std::span<const TDemoDiffCase> DemoDiffCases() { return Cases; }

const TDemoDiffCase* FindDemoDiffCase(std::string_view Name) {
  for (const TDemoDiffCase& change : Cases)
    if (Name == change.Name) return &change;
  return nullptr;
}

TArrayItemInfo DemoDiffCaseItems(const TDemoDiffCase& Change) {
  TArrayItemInfo items = DemoItems();
  if (Change.ChangeItems != nullptr) Change.ChangeItems(items);
  return items;
}

TDemoSummary WriteDemoDiffCase(const std::string& Directory, const TDemoDiffCase& Change) {
  const TDemoChange changed{DemoDiffCaseItems(Change), Change.RedrawnIcon};
  return WriteDemoInstall(Directory, TDemoVariant::Original, &changed);
}
