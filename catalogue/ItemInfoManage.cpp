// SPDX-License-Identifier: GPL-3.0-or-later
// Reading IINF.udf: a 10-byte header nobody looks at, a big-endian record
// count and the item records back to back, each body laid out by its code.
#include "catalogue/ItemInfoManage.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <utility>

#include "data/ByteReader.h"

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
// No file of 65535 records of the largest size is longer: the bytes behind
// that are never read, so a huge file costs no more memory than this.
constexpr std::size_t MaxItemFileSize = ItemHeaderSize + 2 + MaxItemCount * MaxItemRecordSize;

// The body the record's code chooses, part by part in file order. A short
// read leaves the field it was for, and every later one, 0, which is what
// the zeroed record already holds there.
void ReadBody(TByteReader& in, TItemInfo& item) {
  for (const TItemBodyPart& part : ItemBody(ItemLayoutOf(item.ItemCode)).Parts()) {
    if (part.Skipped())
      in.Skip(part.Width());
    else if (part.Width() == 1)
      item.*part.Field()->ByteMember() = in.ReadU8();
    else
      item.*part.Field()->WordMember() = in.ReadBE16();
  }
}

// The name ends at its first zero byte, but the record still spends all n bytes.
std::string_view KeptName(std::span<const std::uint8_t> Bytes) {
  if (Bytes.empty()) return {};
  const auto* zero = static_cast<const std::uint8_t*>(std::memchr(Bytes.data(), 0, Bytes.size()));
  return {reinterpret_cast<const char*>(Bytes.data()),
          zero != nullptr ? static_cast<std::size_t>(zero - Bytes.data()) : Bytes.size()};
}

// One record into a zeroed item; false when the bytes end inside it, with the
// fields before the short one set.
bool ReadItem(TByteReader& in, TItemInfo& item) {
  const std::uint8_t nameLength = in.ReadU8();
  item.Name = KeptName(in.ReadBytes(nameLength));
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
  if (!in.Ok()) return ReadFailed(TErrorKind::CutShort, "the item file ends before its record count");
  // The count is at most MaxItemCount, so reserving the array before reading
  // is bounded. Records are made one by one as they are read, each zeroed just
  // before it is filled; a cut file still ends with all N of them, the rest
  // zero, which is the partial state the caller can inspect.
  // A fresh array, not a cleared one: an array loaded again does not keep
  // the earlier file's bytes (a copy made before keeps them for itself).
  Items = TArrayItemInfo();
  Items.reserve(count);
  Items.Names().Adopt(std::move(Block), Size);
  // Growing within the reserved capacity allocates nothing.
  for (std::size_t i = 0; i < count; ++i) {
    if (!ReadItem(in, Items.AddRecord())) {
      Items.resize(count);
      return ReadFailed(TErrorKind::CutShort, "the item file ends inside record " + std::to_string(i) + " of " +
                                                    std::to_string(count));
    }
  }
  return ReadDone();
}

}  // namespace

TReadStatus LoadItemInfo(std::span<const std::uint8_t> Bytes, TArrayItemInfo& Items) {
  // The bytes are the caller's: a copy of them becomes the name store. What
  // lies beyond the longest possible file is never read, so it is not copied.
  const std::size_t size = std::min(Bytes.size(), MaxItemFileSize);
  std::unique_ptr<std::uint8_t[]> block = std::make_unique_for_overwrite<std::uint8_t[]>(size);
  std::copy_n(Bytes.data(), size, block.get());
  return ReadOwnedItemInfo(std::move(block), size, Items);
}


