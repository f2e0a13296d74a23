// Reading IINF.udf: a 10-byte header nobody looks at, a big-endian record
// count and the item records back to back, each body laid out by its code.
#include "catalogue/ItemInfoManage.h"

#include <algorithm>
#include <cstring>

#include "platform/win/FileStream.h"

namespace {

constexpr std::int64_t ItemHeaderSize = 10;
constexpr std::int64_t ItemCountSize = 2;
// Large enough that a whole catalogue costs a handful of system reads, small
// enough that a hostile count never makes us hold much more than the file.
constexpr std::int64_t ItemChunkSize = 64 * 1024;
constexpr std::size_t MaxNameLength = 255;

// Sequential reads through a chunk buffer. A read either delivers every
// requested byte or fails, exactly as if each field were read from the file
// on its own; the buffer only saves the per-field system calls.
class TItemFileReader {
 public:
  explicit TItemFileReader(TFileStream& stream) : stream_(stream), chunk_(ItemChunkSize) {}

  bool Read(void* out, std::size_t count) {
    auto* dest = static_cast<std::uint8_t*>(out);
    while (count > 0) {
      if (position_ == length_ && !Refill()) return false;
      const std::size_t take = std::min(count, length_ - position_);
      std::memcpy(dest, chunk_.data() + position_, take);
      position_ += take;
      dest += take;
      count -= take;
    }
    return true;
  }

  bool ReadByte(std::uint8_t& value) { return Read(&value, 1); }

  bool ReadWord(std::uint16_t& value) {
    std::uint8_t bytes[2];
    if (!Read(bytes, 2)) return false;
    value = static_cast<std::uint16_t>((bytes[0] << 8) | bytes[1]);
    return true;
  }

  bool Skip(std::size_t count) {
    std::uint8_t scratch[8];
    while (count > 0) {
      const std::size_t take = std::min(count, sizeof scratch);
      if (!Read(scratch, take)) return false;
      count -= take;
    }
    return true;
  }

 private:
  bool Refill() {
    const std::int64_t got = stream_.Read(chunk_.data(), ItemChunkSize);
    position_ = 0;
    length_ = got > 0 ? static_cast<std::size_t>(got) : 0;
    return length_ > 0;
  }

  TFileStream& stream_;
  std::vector<std::uint8_t> chunk_;
  std::size_t position_ = 0;
  std::size_t length_ = 0;
};

// Every body starts with the tech level and the W/S/C triple.
bool ReadBodyStart(TItemFileReader& in, TItemInfo& item) {
  return in.ReadByte(item.TechLevel) && in.ReadWord(item.ValueW) && in.ReadWord(item.ValueS) &&
         in.ReadWord(item.ValueC);
}

// Engine, computer and armor share one layout; StatA/StatB mean different things.
bool ReadStatBody(TItemFileReader& in, TItemInfo& item) {
  return ReadBodyStart(in, item) && in.ReadWord(item.EnergyUse) && in.Skip(2) && in.ReadByte(item.Aux) &&
         in.ReadWord(item.StatA) && in.ReadWord(item.StatB);
}

bool ReadPowerBody(TItemFileReader& in, TItemInfo& item) {
  return ReadBodyStart(in, item) && in.Skip(2) && in.ReadWord(item.EnergyRegen) && in.ReadByte(item.Aux) &&
         in.ReadWord(item.MaxEnergy) && in.ReadByte(item.PowerKind);
}

bool ReadWeaponBody(TItemFileReader& in, TItemInfo& item) {
  return ReadBodyStart(in, item) && in.ReadWord(item.EnergyUse) && in.Skip(2) && in.ReadByte(item.Aux) &&
         in.ReadWord(item.FirePower) && in.ReadWord(item.Range) && in.ReadWord(item.CoolDown) &&
         in.ReadByte(item.TargetKind);
}

bool ReadSensorBody(TItemFileReader& in, TItemInfo& item) {
  return ReadBodyStart(in, item) && in.ReadWord(item.EnergyUse) && in.Skip(2) && in.ReadByte(item.Aux) &&
         in.ReadByte(item.SensorKind) && in.Skip(1) && in.ReadWord(item.Range);
}

// Misc items carry their energy use two bytes later than the others and no Aux byte.
bool ReadMiscBody(TItemFileReader& in, TItemInfo& item) {
  return ReadBodyStart(in, item) && in.Skip(2) && in.ReadWord(item.EnergyUse) && in.ReadByte(item.Slot) &&
         in.ReadByte(item.CommandNo) && in.ReadWord(item.Efficiency);
}

bool ReadBody(TItemFileReader& in, TItemInfo& item) {
  switch (ItemLayoutOf(item.ItemCode)) {
    case TItemLayout::Engine:
    case TItemLayout::Computer:
    case TItemLayout::Armor:
      return ReadStatBody(in, item);
    case TItemLayout::Power:
      return ReadPowerBody(in, item);
    case TItemLayout::Weapon:
      return ReadWeaponBody(in, item);
    case TItemLayout::Sensor:
      return ReadSensorBody(in, item);
    case TItemLayout::Misc:
      return ReadMiscBody(in, item);
    case TItemLayout::None:
      break;
  }
  return true;
}

bool ReadItem(TItemFileReader& in, TItemInfo& item) {
  std::uint8_t nameLength = 0;
  char name[MaxNameLength];
  if (!in.ReadByte(nameLength) || !in.Read(name, nameLength)) return false;
  // The name ends at its first zero byte, but the record still spends all n bytes.
  item.Name.assign(name, std::find(name, name + nameLength, '\0'));
  return in.ReadWord(item.IconNo) && in.ReadWord(item.ItemCode) && ReadBody(in, item);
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

bool LoadItemInfo(const std::string& FileName, TArrayItemInfo& Items) {
  try {
    // No share modes on this platform: a plain read-only open.
    TFileStream stream(FileName);
    stream.Seek(ItemHeaderSize);
    TItemFileReader in(stream);
    std::uint16_t count = 0;
    static_assert(ItemCountSize == sizeof count);
    if (!in.ReadWord(count)) return false;

    // The count is at most 65535, so sizing the array before reading is
    // bounded; a cut file then leaves the partial state the caller can inspect.
    Items.assign(count, TItemInfo{});
    for (TItemInfo& item : Items) {
      if (!ReadItem(in, item)) return false;
    }
    return true;
  } catch (...) {
    return false;
  }
}
