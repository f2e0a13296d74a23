// SPDX-License-Identifier: GPL-3.0-or-later
// The item file's body layouts, each described once: every number a body can
// carry (its name in the outputs, the record member it fills, whose type is
// its width in the file) and, per layout, the body's parts in file order. The
// reader, the writer, the body sizes and zarntool's field list are all made
// from these tables, so a new field is its member in TItemInfo, its line in
// ItemBodyFields and its place in the bodies that carry it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

#include "catalogue/ItemArray.h"

// Body layouts of an item record, chosen by the high byte of its item code.
enum class TItemLayout { None, Engine, Power, Computer, Weapon, Armor, Sensor, Misc };
constexpr std::size_t ItemLayoutCount = 8;

namespace ItemLayoutDetail {

constexpr TItemLayout LayoutOfHighByte(unsigned HighByte) {
  switch (HighByte) {
    case 3: case 4: case 5:
      return TItemLayout::Engine;
    case 7: case 8:
      return TItemLayout::Power;
    case 11: case 12:
      return TItemLayout::Computer;
    case 15: case 16: case 17: case 18:
      return TItemLayout::Weapon;
    case 19: case 20:
      return TItemLayout::Armor;
    case 23: case 24:
      return TItemLayout::Sensor;
    // High byte 30 is a hole between the two misc ranges: the game reads no body there.
    case 27: case 28: case 29:
    case 31: case 32: case 33: case 34:
      return TItemLayout::Misc;
    default:
      return TItemLayout::None;
  }
}

}  // namespace ItemLayoutDetail

// The layout is chosen by the code's high byte alone.
constexpr TItemLayout ItemLayoutOf(std::uint16_t ItemCode) {
  return ItemLayoutDetail::LayoutOfHighByte(static_cast<unsigned>(ItemCode >> 8));
}

using TItemByteMember = std::uint8_t TItemInfo::*;
using TItemWordMember = std::uint16_t TItemInfo::*;

// Which way a number is better for the player, when it has a way at all: a
// change of a field with a sense is better or worse, any other change is only
// a change. Every face that shows a change asks the field, never a list of its own.
enum class TFieldSense { None, HigherIsBetter, LowerIsBetter };
// What one change of a field is for the player.
enum class TChangeSense { None, Better, Worse };

constexpr TChangeSense SenseOfChange(TFieldSense Sense, long long Old, long long New) {
  if (Sense == TFieldSense::None || Old == New) return TChangeSense::None;
  return (New > Old) == (Sense == TFieldSense::HigherIsBetter) ? TChangeSense::Better : TChangeSense::Worse;
}
// The word the outputs use: "better", "worse", "none".
constexpr const char* ChangeSenseName(TChangeSense Sense) {
  switch (Sense) {
    case TChangeSense::Better:
      return "better";
    case TChangeSense::Worse:
      return "worse";
    case TChangeSense::None:
      break;
  }
  return "none";
}

// One number of an item body: a byte, or a big-endian word, as wide as the
// record member it fills, and its sense.
class TItemBodyField {
 public:
  consteval TItemBodyField(const char* Name, TItemByteMember Member, TFieldSense Sense = TFieldSense::None)
      : name_(Name), byte_(Member), sense_(Sense) {}
  consteval TItemBodyField(const char* Name, TItemWordMember Member, TFieldSense Sense = TFieldSense::None)
      : name_(Name), word_(Member), sense_(Sense) {}

  // The field's name in zarntool's outputs ("energy_use").
  constexpr const char* Name() const { return name_; }
  constexpr TFieldSense Sense() const { return sense_; }
  // nullptr unless the field is that wide.
  constexpr TItemByteMember ByteMember() const { return byte_; }
  constexpr TItemWordMember WordMember() const { return word_; }
  constexpr bool Fills(TItemByteMember Member) const { return byte_ == Member; }
  constexpr bool Fills(TItemWordMember Member) const { return word_ == Member; }

  constexpr std::uint16_t Get(const TItemInfo& Item) const { return byte_ != nullptr ? Item.*byte_ : Item.*word_; }

 private:
  const char* name_;
  TItemByteMember byte_ = nullptr;
  TItemWordMember word_ = nullptr;
  TFieldSense sense_ = TFieldSense::None;
};

// Every number a body can carry, in the order zarntool lists them, with its
// sense. The names are the outputs' own: scripts read them, so they never
// change. The kinds, slot, aux, command number, W/S/C and tech level say what
// an item is, not how good: no sense.
namespace ItemLayoutDetail {
constexpr TFieldSense Higher = TFieldSense::HigherIsBetter, Lower = TFieldSense::LowerIsBetter;
}
inline constexpr TItemBodyField ItemBodyFields[] = {
    {"tech_level", &TItemInfo::TechLevel},
    {"value_w", &TItemInfo::ValueW},
    {"value_s", &TItemInfo::ValueS},
    {"value_c", &TItemInfo::ValueC},
    {"energy_use", &TItemInfo::EnergyUse, ItemLayoutDetail::Lower},
    {"fire_power", &TItemInfo::FirePower, ItemLayoutDetail::Higher},
    {"range", &TItemInfo::Range, ItemLayoutDetail::Higher},
    {"cool_down", &TItemInfo::CoolDown, ItemLayoutDetail::Lower},
    {"target_kind", &TItemInfo::TargetKind},
    {"energy_regen", &TItemInfo::EnergyRegen, ItemLayoutDetail::Higher},
    {"max_energy", &TItemInfo::MaxEnergy, ItemLayoutDetail::Higher},
    {"power_kind", &TItemInfo::PowerKind},
    {"efficiency", &TItemInfo::Efficiency, ItemLayoutDetail::Higher},
    {"sensor_kind", &TItemInfo::SensorKind},
    {"slot", &TItemInfo::Slot},
    {"command_no", &TItemInfo::CommandNo},
    {"stat_a", &TItemInfo::StatA, ItemLayoutDetail::Higher},
    {"stat_b", &TItemInfo::StatB, ItemLayoutDetail::Higher},
    {"aux", &TItemInfo::Aux},
};
// The sense of a field by its output name; the record's own fields (name,
// code, icon) and any unknown name have none.
constexpr TFieldSense FieldSense(std::string_view Name) {
  for (const TItemBodyField& field : ItemBodyFields)
    if (Name == field.Name()) return field.Sense();
  return TFieldSense::None;
}
// Each field once: a member twice would be filled by its first line only,
// and a name twice would make two outputs' columns one.
static_assert([] {
  for (const TItemBodyField& a : ItemBodyFields)
    for (const TItemBodyField& b : ItemBodyFields) {
      if (&a == &b) continue;
      if ((a.ByteMember() != nullptr && b.Fills(a.ByteMember())) ||
          (a.WordMember() != nullptr && b.Fills(a.WordMember())) || std::string_view(a.Name()) == b.Name())
        return false;
    }
  return true;
}());
// The outputs name the tech level on its own, beside the code and the icon;
// the fields after it are the item's stats.
static_assert(ItemBodyFields[0].Fills(&TItemInfo::TechLevel));
inline constexpr std::span<const TItemBodyField> ItemStatFields = std::span(ItemBodyFields).subspan(1);

// A part of a body, in file order: one of ItemBodyFields, or bytes that are
// read and thrown away.
class TItemBodyPart {
  // Defined before the constructors that call it: clang 14 does not
  // instantiate a member template used later in its class in time for a
  // constant expression.
  template <class TMember>
  static consteval const TItemBodyField* FieldOf(TMember Member) {
    for (const TItemBodyField& field : ItemBodyFields)
      if (field.Fills(Member)) return &field;
    throw "a body part names a member that ItemBodyFields does not list";
  }

 public:
  constexpr TItemBodyPart() = default;
  // The field that fills Member; a member without a field does not compile.
  consteval TItemBodyPart(TItemByteMember Member) : field_(FieldOf(Member)), width_(1), skipped_(false) {}
  consteval TItemBodyPart(TItemWordMember Member) : field_(FieldOf(Member)), width_(2), skipped_(false) {}
  static consteval TItemBodyPart Skipped(std::size_t Width) {
    TItemBodyPart part;
    part.width_ = Width;
    return part;
  }

  // A flag of its own rather than a null Field(): GCC does not take a
  // comparison of an object's address with null as a constant under
  // -fsanitize=undefined, and the reader asks this as it is compiled.
  constexpr bool Skipped() const { return skipped_; }
  // nullptr for skipped bytes.
  constexpr const TItemBodyField* Field() const { return field_; }
  constexpr std::size_t Width() const { return width_; }

 private:
  const TItemBodyField* field_ = nullptr;
  std::size_t width_ = 0;
  bool skipped_ = true;
};

// Every body begins with the same seven bytes: the tech level and the W/S/C triple.
inline constexpr TItemBodyPart ItemBodyStart[] = {&TItemInfo::TechLevel, &TItemInfo::ValueW, &TItemInfo::ValueS,
                                                  &TItemInfo::ValueC};

// The parts of one layout's body.
class TItemBody {
 public:
  static constexpr std::size_t MaxParts = 16;

  // No body at all.
  constexpr TItemBody() = default;
  // ItemBodyStart, then Own.
  consteval TItemBody(std::initializer_list<TItemBodyPart> Own) {
    for (const TItemBodyPart part : ItemBodyStart) Add(part);
    for (const TItemBodyPart part : Own) Add(part);
  }

  constexpr std::span<const TItemBodyPart> Parts() const { return std::span(parts_).first(count_); }
  // In bytes.
  constexpr std::size_t Size() const {
    std::size_t size = 0;
    for (const TItemBodyPart& part : Parts()) size += part.Width();
    return size;
  }
  constexpr bool Carries(const TItemBodyField& Field) const {
    for (const TItemBodyPart& part : Parts())
      if (part.Field() == &Field) return true;
    return false;
  }

 private:
  consteval void Add(TItemBodyPart Part) {
    if (count_ == MaxParts) throw "a body of more than MaxParts parts";
    parts_[count_++] = Part;
  }

  std::array<TItemBodyPart, MaxParts> parts_{};
  std::size_t count_ = 0;
};

// The bodies, from the common start on.
namespace ItemBodies {

using I = TItemInfo;
consteval TItemBodyPart Skip(std::size_t Width) { return TItemBodyPart::Skipped(Width); }

// Engine, computer and armor share one body; StatA and StatB mean different things in each.
inline constexpr TItemBody Stat{&I::EnergyUse, Skip(2), &I::Aux, &I::StatA, &I::StatB};
// Power units skip the word where the others carry their energy use.
inline constexpr TItemBody Power{Skip(2), &I::EnergyRegen, &I::Aux, &I::MaxEnergy, &I::PowerKind};
inline constexpr TItemBody Weapon{&I::EnergyUse, Skip(2), &I::Aux, &I::FirePower,
                                  &I::Range, &I::CoolDown, &I::TargetKind};
inline constexpr TItemBody Sensor{&I::EnergyUse, Skip(2), &I::Aux, &I::SensorKind, Skip(1), &I::Range};
// Misc items carry their energy use two bytes later than the others, and no Aux byte.
inline constexpr TItemBody Misc{Skip(2), &I::EnergyUse, &I::Slot, &I::CommandNo, &I::Efficiency};
inline constexpr TItemBody None{};

}  // namespace ItemBodies

constexpr const TItemBody& ItemBody(TItemLayout Layout) {
  switch (Layout) {
    case TItemLayout::Engine:
    case TItemLayout::Computer:
    case TItemLayout::Armor:
      return ItemBodies::Stat;
    case TItemLayout::Power:
      return ItemBodies::Power;
    case TItemLayout::Weapon:
      return ItemBodies::Weapon;
    case TItemLayout::Sensor:
      return ItemBodies::Sensor;
    case TItemLayout::Misc:
      return ItemBodies::Misc;
    case TItemLayout::None:
      break;
  }
  return ItemBodies::None;
}

// 0, 15, 16 or 19.
constexpr int ItemBodySize(TItemLayout Layout) { return static_cast<int>(ItemBody(Layout).Size()); }
// Whether records of the layout store the field; those of the others leave it 0.
constexpr bool ItemBodyCarries(TItemLayout Layout, const TItemBodyField& Field) {
  return ItemBody(Layout).Carries(Field);
}
