/*
 * Holds the table of an item's numeric stats and the lookups from an item to its category and from
 * a category to its name. A table row joins an output name, a getter and a test of which layouts
 * carry the field. ItemCategory's number can be passed on to CategoryName, but an item without an
 * assignment has none, and the caller must handle that first.
 */
#include "zarntool/ItemFields.h"

#include <array>

namespace {

// Indexed by category number, so the order is fixed: slot 0 is an empty filler and 4 gives
// "weapon".
constexpr std::array<const char*, CategoryCount + 1> CategoryNames = {
    "", "engine", "power", "computer", "weapon", "armor", "sensor", "misc"};

// An item whose layout is None passes none of these tests, so it carries no stat at all.
bool Any(TItemLayout layout) { return layout != TItemLayout::None; }
bool Stat(TItemLayout layout) {
  return layout == TItemLayout::Engine || layout == TItemLayout::Computer || layout == TItemLayout::Armor;
}
bool Power(TItemLayout layout) { return layout == TItemLayout::Power; }
bool Weapon(TItemLayout layout) { return layout == TItemLayout::Weapon; }
bool Sensor(TItemLayout layout) { return layout == TItemLayout::Sensor; }
bool Misc(TItemLayout layout) { return layout == TItemLayout::Misc; }
bool RangeLayouts(TItemLayout layout) { return Weapon(layout) || Sensor(layout); }
// Every layout but power carries the energy use.
bool EnergyUseLayouts(TItemLayout layout) { return Any(layout) && !Power(layout); }
// Every layout but misc carries the Aux byte.
bool AuxLayouts(TItemLayout layout) { return Any(layout) && !Misc(layout); }

}  // namespace

// Built on the first call and kept for the program's life, so the reference stays valid. The
// getters don't look at the layout; the test beside each one must be asked first. A Power item
// passes for the three values, energy_regen, max_energy, power_kind and aux, but not energy_use.
const std::vector<TItemField>& ItemStatsFields() {
  static const std::vector<TItemField> fields = {
      {"value_w", [](const TItemInfo& i) -> std::uint16_t { return i.ValueW; }, Any},
      {"value_s", [](const TItemInfo& i) -> std::uint16_t { return i.ValueS; }, Any},
      {"value_c", [](const TItemInfo& i) -> std::uint16_t { return i.ValueC; }, Any},
      {"energy_use", [](const TItemInfo& i) -> std::uint16_t { return i.EnergyUse; }, EnergyUseLayouts},
      {"fire_power", [](const TItemInfo& i) -> std::uint16_t { return i.FirePower; }, Weapon},
      {"range", [](const TItemInfo& i) -> std::uint16_t { return i.Range; }, RangeLayouts},
      {"cool_down", [](const TItemInfo& i) -> std::uint16_t { return i.CoolDown; }, Weapon},
      {"target_kind", [](const TItemInfo& i) -> std::uint16_t { return i.TargetKind; }, Weapon},
      {"energy_regen", [](const TItemInfo& i) -> std::uint16_t { return i.EnergyRegen; }, Power},
      {"max_energy", [](const TItemInfo& i) -> std::uint16_t { return i.MaxEnergy; }, Power},
      {"power_kind", [](const TItemInfo& i) -> std::uint16_t { return i.PowerKind; }, Power},
      {"efficiency", [](const TItemInfo& i) -> std::uint16_t { return i.Efficiency; }, Misc},
      {"sensor_kind", [](const TItemInfo& i) -> std::uint16_t { return i.SensorKind; }, Sensor},
      {"slot", [](const TItemInfo& i) -> std::uint16_t { return i.Slot; }, Misc},
      {"command_no", [](const TItemInfo& i) -> std::uint16_t { return i.CommandNo; }, Misc},
      {"stat_a", [](const TItemInfo& i) -> std::uint16_t { return i.StatA; }, Stat},
      {"stat_b", [](const TItemInfo& i) -> std::uint16_t { return i.StatB; }, Stat},
      {"aux", [](const TItemInfo& i) -> std::uint16_t { return i.Aux; }, AuxLayouts},
  };
  return fields;
}

// The range check comes before the cast, which would turn a negative number into a huge index. 0
// or 8 gives an empty string, never null.
const char* CategoryName(int category) {
  return category >= CategoryEngine && category <= CategoryMisc ? CategoryNames[static_cast<std::size_t>(category)]
                                                                : "";
}

// The category comes from the assignment found by item code, not from the item's layout.
std::optional<int> ItemCategory(const TItemInfo& item) {
  const TItemAssignment* assignment = FindItemAssignment(item.ItemCode);
  if (assignment == nullptr) return std::nullopt;
  return assignment->Category;
}
