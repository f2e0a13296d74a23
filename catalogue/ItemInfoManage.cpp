// Reading IINF.udf: a 10-byte header nobody looks at, a big-endian record
// count and the item records back to back, each body laid out by its code.
#include "catalogue/ItemInfoManage.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/win/FileStream.h"

namespace {

constexpr std::int64_t ItemHeaderSize = 10;
constexpr std::size_t MaxNameLength = 255;
constexpr std::size_t MaxItemBodySize = 19;  // weapon
// Length byte, the longest name, IconNo, ItemCode and the longest body.
constexpr std::size_t MaxItemRecordSize = 1 + MaxNameLength + 2 + 2 + MaxItemBodySize;
// A handful of system reads for a whole catalogue; never much more memory
// than one chunk, whatever count the file claims.
constexpr std::size_t ItemChunkSize = 64 * 1024;
static_assert(ItemChunkSize >= MaxItemRecordSize);

// The file seen through a chunk buffer that always holds at least one whole
// record of the largest size, or everything up to the end of the file.
class TItemFileWindow {
 public:
  explicit TItemFileWindow(TFileStream& stream) : stream_(stream), chunk_(ItemChunkSize) {}

  // The bytes in memory from the read position on, at least `wanted` of them
  // unless the file ends sooner.
  std::pair<const std::uint8_t*, const std::uint8_t*> Ensure(std::size_t wanted) {
    if (length_ - position_ < wanted && !atEnd_) Refill();
    return {chunk_.data() + position_, chunk_.data() + length_};
  }
  void Advance(std::size_t count) { position_ += count; }

 private:
  void Refill() {
    std::memmove(chunk_.data(), chunk_.data() + position_, length_ - position_);
    length_ -= position_;
    position_ = 0;
    while (length_ < chunk_.size()) {
      const auto room = static_cast<std::int64_t>(chunk_.size() - length_);
      const std::int64_t got = stream_.Read(chunk_.data() + length_, room);
      if (got <= 0) {
        atEnd_ = true;
        break;
      }
      length_ += static_cast<std::size_t>(got);
    }
  }

  TFileStream& stream_;
  std::vector<std::uint8_t> chunk_;
  std::size_t position_ = 0;
  std::size_t length_ = 0;
  bool atEnd_ = false;
};

// Field reads over bytes in memory. A read delivers every requested byte or
// fails, exactly as reading that field from the file on its own would. With
// Checked false the caller has made sure that a whole record of the largest
// size lies in memory, so no field can come up short and none is tested.
template <bool Checked>
class TItemCursor {
 public:
  TItemCursor(const std::uint8_t* begin, const std::uint8_t* end) : begin_(begin), at_(begin), end_(end) {}

  std::size_t Consumed() const { return static_cast<std::size_t>(at_ - begin_); }

  bool ReadBytes(const std::uint8_t*& bytes, std::size_t count) {
    if (Checked && static_cast<std::size_t>(end_ - at_) < count) return false;
    bytes = at_;
    at_ += count;
    return true;
  }
  bool ReadByte(std::uint8_t& value) {
    if (Checked && at_ == end_) return false;
    value = *at_++;
    return true;
  }
  bool ReadWord(std::uint16_t& value) {
    if (Checked && end_ - at_ < 2) return false;
    value = static_cast<std::uint16_t>(at_[0] << 8 | at_[1]);
    at_ += 2;
    return true;
  }
  bool Skip(std::size_t count) {
    const std::uint8_t* ignored = nullptr;
    return ReadBytes(ignored, count);
  }

 private:
  const std::uint8_t* begin_;
  const std::uint8_t* at_;
  const std::uint8_t* end_;
};

// Every body starts with the tech level and the W/S/C triple.
template <typename TCursor>
bool ReadBodyStart(TCursor& in, TItemInfo& item) {
  return in.ReadByte(item.TechLevel) && in.ReadWord(item.ValueW) && in.ReadWord(item.ValueS) &&
         in.ReadWord(item.ValueC);
}

// Engine, computer and armor share one layout; StatA/StatB mean different things.
template <typename TCursor>
bool ReadStatBody(TCursor& in, TItemInfo& item) {
  return ReadBodyStart(in, item) && in.ReadWord(item.EnergyUse) && in.Skip(2) && in.ReadByte(item.Aux) &&
         in.ReadWord(item.StatA) && in.ReadWord(item.StatB);
}

template <typename TCursor>
bool ReadPowerBody(TCursor& in, TItemInfo& item) {
  return ReadBodyStart(in, item) && in.Skip(2) && in.ReadWord(item.EnergyRegen) && in.ReadByte(item.Aux) &&
         in.ReadWord(item.MaxEnergy) && in.ReadByte(item.PowerKind);
}

template <typename TCursor>
bool ReadWeaponBody(TCursor& in, TItemInfo& item) {
  return ReadBodyStart(in, item) && in.ReadWord(item.EnergyUse) && in.Skip(2) && in.ReadByte(item.Aux) &&
         in.ReadWord(item.FirePower) && in.ReadWord(item.Range) && in.ReadWord(item.CoolDown) &&
         in.ReadByte(item.TargetKind);
}

template <typename TCursor>
bool ReadSensorBody(TCursor& in, TItemInfo& item) {
  return ReadBodyStart(in, item) && in.ReadWord(item.EnergyUse) && in.Skip(2) && in.ReadByte(item.Aux) &&
         in.ReadByte(item.SensorKind) && in.Skip(1) && in.ReadWord(item.Range);
}

// Misc items carry their energy use two bytes later than the others and no Aux byte.
template <typename TCursor>
bool ReadMiscBody(TCursor& in, TItemInfo& item) {
  return ReadBodyStart(in, item) && in.Skip(2) && in.ReadWord(item.EnergyUse) && in.ReadByte(item.Slot) &&
         in.ReadByte(item.CommandNo) && in.ReadWord(item.Efficiency);
}

template <typename TCursor>
bool ReadBody(TCursor& in, TItemInfo& item) {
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

template <typename TCursor>
bool ReadItem(TCursor& in, TItemInfo& item) {
  std::uint8_t nameLength = 0;
  const std::uint8_t* name = nullptr;
  if (!in.ReadByte(nameLength) || !in.ReadBytes(name, nameLength)) return false;
  // The name ends at its first zero byte, but the record still spends all n bytes.
  const void* zero = std::memchr(name, 0, nameLength);
  const std::size_t kept = zero != nullptr ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(zero) - name)
                                           : std::size_t{nameLength};
  item.Name.assign(reinterpret_cast<const char*>(name), kept);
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
    TItemFileWindow window(stream);
    std::uint16_t count = 0;
    auto [countBegin, countEnd] = window.Ensure(sizeof count);
    TItemCursor<true> countField(countBegin, countEnd);
    if (!countField.ReadWord(count)) return false;
    window.Advance(countField.Consumed());

    // The count is at most 65535, so reserving the array before reading is
    // bounded. Records are made one by one as they are read, each zeroed just
    // before it is filled; a cut file still ends with all N of them, the rest
    // zero, which is the partial state the caller can inspect.
    Items.clear();
    Items.reserve(count);
    // Growing within the reserved capacity allocates nothing, so it cannot throw.
    auto failWithAllRecords = [&] {
      Items.resize(count);
      return false;
    };
    try {
      for (std::size_t i = 0; i < count; ++i) {
        auto [begin, end] = window.Ensure(MaxItemRecordSize);
        TItemInfo& item = Items.emplace_back();
        std::size_t consumed = 0;
        if (static_cast<std::size_t>(end - begin) >= MaxItemRecordSize) {
          // A whole largest record is in memory: nothing can come up short.
          TItemCursor<false> in(begin, end);
          ReadItem(in, item);
          consumed = in.Consumed();
        } else {
          // Near the end of the file a record that comes up short is one the
          // file cuts off.
          TItemCursor<true> in(begin, end);
          if (!ReadItem(in, item)) return failWithAllRecords();
          consumed = in.Consumed();
        }
        window.Advance(consumed);
      }
    } catch (...) {
      return failWithAllRecords();
    }
    return true;
  } catch (...) {
    return false;
  }
}
