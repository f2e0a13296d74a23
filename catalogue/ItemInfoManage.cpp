// SPDX-License-Identifier: GPL-3.0-or-later
// Reading IINF.udf: a 10-byte header nobody looks at, a big-endian record
// count and the item records back to back, each body laid out by its code.
#include "catalogue/ItemInfoManage.h"

#include <algorithm>
#include <new>
#include <cstring>
// A libstdc++ extension, not standard C++ (see KeptNameWithSlack).
#include <experimental/simd>
#include <memory>
#include <utility>

#include "data/ByteReader.h"
#include "platform/win/FileStream.h"

namespace {

constexpr std::size_t ItemHeaderSize = 10;
constexpr std::size_t MaxNameLength = 255;
constexpr std::size_t MaxItemBodySize = [] {
  std::size_t largest = 0;
  for (std::size_t layout = 0; layout < ItemLayoutCount; ++layout)
    largest = std::max(largest, ItemBody(static_cast<TItemLayout>(layout)).Size());
  return largest;
}();
// Length byte, the longest name, IconNo, ItemCode and the longest body.
constexpr std::size_t MaxItemRecordSize = 1 + MaxNameLength + 2 + 2 + MaxItemBodySize;
constexpr std::size_t MaxItemCount = 65535;
// The name's zero search reads NameChunk bytes at a time, up to NameChunk - 1
// bytes past the name. Few names are longer than a chunk: one pass finds the end.
constexpr std::size_t NameChunk = 32;
using TNameChunk = std::experimental::fixed_size_simd<std::uint8_t, NameChunk>;
constexpr std::size_t WholeRecordRoom = MaxItemRecordSize + NameChunk;
// No file of 65535 records of the largest size is longer: the bytes behind
// that are never read, so a huge file costs no more memory than this.
constexpr std::size_t MaxItemFileSize = ItemHeaderSize + 2 + MaxItemCount * MaxItemRecordSize;

// Big-endian reads from bytes already known to be there: the reader of a
// record whose whole extent has been checked once.
class TUncheckedReader {
 public:
  explicit TUncheckedReader(const std::uint8_t* At) : at_(At) {}
  const std::uint8_t* At() const { return at_; }
  void Skip(std::size_t Count) { at_ += Count; }
  std::uint8_t ReadU8() { return *at_++; }
  std::uint16_t ReadBE16() {
    const auto value = static_cast<std::uint16_t>(at_[0] << 8 | at_[1]);
    at_ += 2;
    return value;
  }

 private:
  const std::uint8_t* at_;
};

// Part I of the layout's body. The part is known as the program is
// compiled, so each read goes straight to its member. Through the checked
// reader a short read leaves the field, and every later one, 0.
template <TItemLayout Layout, std::size_t I, class TReader>
void ReadBodyPart(TReader& in, TItemInfo& item) {
  constexpr TItemBodyPart part = ItemBody(Layout).Parts()[I];
  if constexpr (part.Skipped())
    in.Skip(part.Width());
  else if constexpr (part.Width() == 1)
    item.*part.Field()->ByteMember() = in.ReadU8();
  else
    item.*part.Field()->WordMember() = in.ReadBE16();
}

// The layout's body, part by part in file order, with no loop and no table
// look-up left when the program runs.
template <TItemLayout Layout, class TReader>
void ReadBodyOf(TReader& in, TItemInfo& item) {
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    (ReadBodyPart<Layout, I>(in, item), ...);
  }(std::make_index_sequence<ItemBody(Layout).Parts().size()>());
}

template <class TReader>
void ReadBody(TReader& in, TItemInfo& item) {
  switch (ItemLayoutOf(item.ItemCode)) {
    case TItemLayout::Engine:
      return ReadBodyOf<TItemLayout::Engine>(in, item);
    case TItemLayout::Power:
      return ReadBodyOf<TItemLayout::Power>(in, item);
    case TItemLayout::Computer:
      return ReadBodyOf<TItemLayout::Computer>(in, item);
    case TItemLayout::Weapon:
      return ReadBodyOf<TItemLayout::Weapon>(in, item);
    case TItemLayout::Armor:
      return ReadBodyOf<TItemLayout::Armor>(in, item);
    case TItemLayout::Sensor:
      return ReadBodyOf<TItemLayout::Sensor>(in, item);
    case TItemLayout::Misc:
      return ReadBodyOf<TItemLayout::Misc>(in, item);
    case TItemLayout::None:
      return;
  }
}

// The name ends at its first zero byte, but the record still spends all n bytes.
std::string_view KeptName(const std::uint8_t* Bytes, std::size_t Length) {
  if (Length == 0) return {};
  const auto* zero = static_cast<const std::uint8_t*>(std::memchr(Bytes, 0, Length));
  return {reinterpret_cast<const char*>(Bytes), zero != nullptr ? static_cast<std::size_t>(zero - Bytes) : Length};
}

// KeptName for a name with WholeRecordRoom's slack behind it: NameChunk
// bytes at a time, all compared with zero at once, so that a name shorter
// than that takes one pass and one branch.
// std::experimental::simd is libstdc++'s (GCC's standard library, on Linux
// and in the mingw build alike), not part of standard C++. Where it is
// missing, KeptName serves: memchr made the load about 8% slower, on the
// large bench file and on one of the game's size alike; a portable search of
// four words at a time 13 to 15%, a byte at a time up to twice as slow
// (bench_itemfile).
std::string_view KeptNameWithSlack(const std::uint8_t* Bytes, std::size_t Length) {
  std::size_t kept = 0;
  for (; kept < Length; kept += NameChunk) {
    const TNameChunk chunk(Bytes + kept, std::experimental::element_aligned);
    const auto zeros = chunk == 0;
    if (std::experimental::any_of(zeros)) {
      kept += static_cast<std::size_t>(std::experimental::find_first_set(zeros));
      break;
    }
  }
  return {reinterpret_cast<const char*>(Bytes), std::min(kept, Length)};
}

// One record that lies whole in the bytes from At on; where the next begins.
const std::uint8_t* ReadWholeItem(const std::uint8_t* At, TItemInfo& item) {
  TUncheckedReader in(At);
  const std::uint8_t nameLength = in.ReadU8();
  item.Name = KeptNameWithSlack(in.At(), nameLength);
  in.Skip(nameLength);
  item.IconNo = in.ReadBE16();
  item.ItemCode = in.ReadBE16();
  ReadBody(in, item);
  return in.At();
}

// One record into a zeroed item; false when the bytes end inside it, with the
// fields before the short one set.
bool ReadItem(TByteReader& in, TItemInfo& item) {
  const std::uint8_t nameLength = in.ReadU8();
  const std::span<const std::uint8_t> name = in.ReadBytes(nameLength);
  item.Name = KeptName(name.data(), name.size());
  item.IconNo = in.ReadBE16();
  item.ItemCode = in.ReadBE16();
  if (!in.Ok()) return false;
  ReadBody(in, item);
  return in.Ok();
}

// The records of bytes that become the array's name store: every name is a
// view into them, so the whole load makes two allocations, these bytes and
// the records.
TReadStatus ReadOwnedItemInfo(std::unique_ptr<std::uint8_t[]> Block, std::size_t Size, TArrayItemInfo& Items) {
  const std::span<const std::uint8_t> bytes(Block.get(), Size);
  TByteReader in(bytes);
  in.Skip(ItemHeaderSize);
  const std::uint16_t count = in.ReadBE16();
  if (!in.Ok()) return ReadFailed(TReadFailure::CutShort, "the item file ends before its record count");
  try {
    // The count is at most 65535, so reserving the array before reading is
    // bounded. Records are made one by one as they are read, each zeroed just
    // before it is filled; a cut file still ends with all N of them, the rest
    // zero, which is the partial state the caller can inspect.
    // A fresh array, not a cleared one: an array loaded again does not keep
    // the earlier file's bytes (a copy made before keeps them for itself).
    Items = TArrayItemInfo();
    Items.reserve(count);
    Items.Names().Adopt(std::move(Block), Size);
  } catch (const std::bad_alloc&) {
    return ReadFailed(TReadFailure::OutOfMemory, "out of memory for the item records");
  }
  // Growing within the reserved capacity allocates nothing, so nothing below can throw.
  std::size_t i = 0;
  // While the longest record, and the chunk the name's zero search may read
  // past it, fit in what is left, no record can be cut short: those are read
  // without a check per field.
  const std::uint8_t* at = bytes.data() + in.Position();
  const std::uint8_t* wholeEnd = bytes.data() + (Size >= WholeRecordRoom ? Size - WholeRecordRoom : 0);
  for (; i < count && at <= wholeEnd; ++i) at = ReadWholeItem(at, Items.AddRecord());
  in.Seek(static_cast<std::size_t>(at - bytes.data()));
  for (; i < count; ++i) {
    if (!ReadItem(in, Items.AddRecord())) {
      Items.resize(count);
      return ReadFailed(TReadFailure::CutShort, "the item file ends inside record " + std::to_string(i) + " of " +
                                                    std::to_string(count));
    }
  }
  return ReadDone();
}

}  // namespace

TReadStatus ReadItemInfo(std::span<const std::uint8_t> Bytes, TArrayItemInfo& Items) {
  // The bytes are the caller's: a copy of them becomes the name store. What
  // lies beyond the longest possible file is never read, so it is not copied.
  const std::size_t size = std::min(Bytes.size(), MaxItemFileSize);
  std::unique_ptr<std::uint8_t[]> block;
  try {
    block = std::make_unique_for_overwrite<std::uint8_t[]>(size);
  } catch (const std::bad_alloc&) {
    return ReadFailed(TReadFailure::OutOfMemory, "out of memory for the item file");
  }
  std::copy_n(Bytes.data(), size, block.get());
  return ReadOwnedItemInfo(std::move(block), size, Items);
}

TReadStatus ReadItemFile(const std::string& FileName, TArrayItemInfo& Items) {
  std::unique_ptr<std::uint8_t[]> block;
  std::size_t size = 0;
  try {
    // No share modes on this platform: a plain read-only open.
    const TFileStream stream(FileName);
    const auto wanted = static_cast<std::size_t>(std::min<std::int64_t>(stream.Size(), MaxItemFileSize));
    block = std::make_unique_for_overwrite<std::uint8_t[]>(wanted);
    const std::int64_t got = stream.ReadAt(block.get(), static_cast<std::int64_t>(wanted), 0);
    size = static_cast<std::size_t>(std::max<std::int64_t>(got, 0));
  } catch (const EFOpenError& error) {
    return ReadFailed(TReadFailure::CannotOpen, error.what());
  } catch (const std::bad_alloc&) {
    return ReadFailed(TReadFailure::OutOfMemory, "out of memory for the item file " + FileName);
  }
  TReadStatus status = ReadOwnedItemInfo(std::move(block), size, Items);
  if (!status) return ReadFailed(status.Error().Reason, status.Error().Detail + ": " + FileName);
  return status;
}

bool LoadItemInfo(const std::string& FileName, TArrayItemInfo& Items) { return ReadItemFile(FileName, Items).Ok(); }
