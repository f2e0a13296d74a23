// Reading IINF.udf: a 10-byte header nobody looks at, a big-endian record
// count and the item records back to back, each body laid out by its code.
#include "catalogue/ItemInfoManage.h"

#include <algorithm>

#include "data/ByteReader.h"
#include "platform/win/FileStream.h"

namespace {

constexpr std::size_t ItemHeaderSize = 10;
constexpr std::size_t MaxNameLength = 255;
constexpr std::size_t MaxItemBodySize = 19;  // weapon
// Length byte, the longest name, IconNo, ItemCode and the longest body.
constexpr std::size_t MaxItemRecordSize = 1 + MaxNameLength + 2 + 2 + MaxItemBodySize;
constexpr std::size_t MaxItemCount = 65535;
// No file of 65535 records of the largest size is longer: the bytes behind
// that are never read, so a huge file costs no more memory than this.
constexpr std::size_t MaxItemFileSize = ItemHeaderSize + 2 + MaxItemCount * MaxItemRecordSize;

// Every body starts with the tech level and the W/S/C triple. Each field is
// read on its own; a short read leaves it and every later field 0.
void ReadBodyStart(TByteReader& in, TItemInfo& item) {
  item.TechLevel = in.ReadU8();
  item.ValueW = in.ReadBE16();
  item.ValueS = in.ReadBE16();
  item.ValueC = in.ReadBE16();
}

// Engine, computer and armor share one layout; StatA/StatB mean different things.
void ReadStatBody(TByteReader& in, TItemInfo& item) {
  ReadBodyStart(in, item);
  item.EnergyUse = in.ReadBE16();
  in.Skip(2);
  item.Aux = in.ReadU8();
  item.StatA = in.ReadBE16();
  item.StatB = in.ReadBE16();
}

void ReadPowerBody(TByteReader& in, TItemInfo& item) {
  ReadBodyStart(in, item);
  in.Skip(2);
  item.EnergyRegen = in.ReadBE16();
  item.Aux = in.ReadU8();
  item.MaxEnergy = in.ReadBE16();
  item.PowerKind = in.ReadU8();
}

void ReadWeaponBody(TByteReader& in, TItemInfo& item) {
  ReadBodyStart(in, item);
  item.EnergyUse = in.ReadBE16();
  in.Skip(2);
  item.Aux = in.ReadU8();
  item.FirePower = in.ReadBE16();
  item.Range = in.ReadBE16();
  item.CoolDown = in.ReadBE16();
  item.TargetKind = in.ReadU8();
}

void ReadSensorBody(TByteReader& in, TItemInfo& item) {
  ReadBodyStart(in, item);
  item.EnergyUse = in.ReadBE16();
  in.Skip(2);
  item.Aux = in.ReadU8();
  item.SensorKind = in.ReadU8();
  in.Skip(1);
  item.Range = in.ReadBE16();
}

// Misc items carry their energy use two bytes later than the others and no Aux byte.
void ReadMiscBody(TByteReader& in, TItemInfo& item) {
  ReadBodyStart(in, item);
  in.Skip(2);
  item.EnergyUse = in.ReadBE16();
  item.Slot = in.ReadU8();
  item.CommandNo = in.ReadU8();
  item.Efficiency = in.ReadBE16();
}

void ReadBody(TByteReader& in, TItemInfo& item) {
  switch (ItemLayoutOf(item.ItemCode)) {
    case TItemLayout::Engine:
    case TItemLayout::Computer:
    case TItemLayout::Armor:
      ReadStatBody(in, item);
      break;
    case TItemLayout::Power:
      ReadPowerBody(in, item);
      break;
    case TItemLayout::Weapon:
      ReadWeaponBody(in, item);
      break;
    case TItemLayout::Sensor:
      ReadSensorBody(in, item);
      break;
    case TItemLayout::Misc:
      ReadMiscBody(in, item);
      break;
    case TItemLayout::None:
      break;
  }
}

// One record into a zeroed item; false when the bytes end inside it, with the
// fields before the short one set.
bool ReadItem(TByteReader& in, TItemInfo& item) {
  const std::uint8_t nameLength = in.ReadU8();
  const std::span<const std::uint8_t> name = in.ReadBytes(nameLength);
  // The name ends at its first zero byte, but the record still spends all n bytes.
  const auto kept = static_cast<std::size_t>(std::find(name.begin(), name.end(), std::uint8_t{0}) - name.begin());
  item.Name.assign(reinterpret_cast<const char*>(name.data()), kept);
  item.IconNo = in.ReadBE16();
  item.ItemCode = in.ReadBE16();
  if (!in.Ok()) return false;
  ReadBody(in, item);
  return in.Ok();
}

}  // namespace

TItemLayout ItemLayoutOf(std::uint16_t ItemCode) {
  switch (ItemCode >> 8) {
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

int ItemBodySize(TItemLayout Layout) {
  switch (Layout) {
    case TItemLayout::Engine:
    case TItemLayout::Computer:
    case TItemLayout::Armor:
    case TItemLayout::Sensor:
      return 16;
    case TItemLayout::Power:
    case TItemLayout::Misc:
      return 15;
    case TItemLayout::Weapon:
      return 19;
    case TItemLayout::None:
      break;
  }
  return 0;
}

bool ReadItemInfo(std::span<const std::uint8_t> Bytes, TArrayItemInfo& Items) {
  TByteReader in(Bytes);
  in.Skip(ItemHeaderSize);
  const std::uint16_t count = in.ReadBE16();
  if (!in.Ok()) return false;
  try {
    // The count is at most 65535, so reserving the array before reading is
    // bounded. Records are made one by one as they are read, each zeroed just
    // before it is filled; a cut file still ends with all N of them, the rest
    // zero, which is the partial state the caller can inspect.
    Items.clear();
    Items.reserve(count);
  } catch (...) {
    return false;
  }
  // Growing within the reserved capacity allocates nothing, so it cannot throw.
  auto failWithAllRecords = [&] {
    Items.resize(count);
    return false;
  };
  try {
    for (std::size_t i = 0; i < count; ++i) {
      if (!ReadItem(in, Items.emplace_back())) return failWithAllRecords();
    }
  } catch (...) {
    return failWithAllRecords();
  }
  return true;
}

bool LoadItemInfo(const std::string& FileName, TArrayItemInfo& Items) {
  std::vector<std::uint8_t> bytes;
  try {
    // No share modes on this platform: a plain read-only open.
    TFileStream stream(FileName);
    bytes.resize(static_cast<std::size_t>(std::min<std::int64_t>(stream.Size(), MaxItemFileSize)));
    const std::int64_t got = stream.ReadUnbuffered(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(std::max<std::int64_t>(got, 0)));
  } catch (...) {
    return false;
  }
  return ReadItemInfo(bytes, Items);
}
