// SPDX-License-Identifier: GPL-3.0-or-later
// Reading IINF.udf: a 10-byte header nobody looks at, a big-endian record
// count and the item records back to back, each body laid out by its code.
#include "catalogue/ItemInfoManage.h"

#include <algorithm>
#include <memory>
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
void ReadBody(TByteReader& In, TItemInfo& Item) {
  for (const TItemBodyPart& part : ItemBody(ItemLayoutOf(Item.ItemCode)).Parts()) {
    if (part.Skipped())
      In.Skip(part.Width());
    else if (part.Width() == 1)
      Item.*part.Field()->ByteMember() = In.ReadU8();
    else
      Item.*part.Field()->WordMember() = In.ReadBE16();
  }
}

// The name ends at its first zero byte, but the record still spends all n bytes.
std::string NameOf(std::span<const std::uint8_t> Bytes) {
  const auto* begin = reinterpret_cast<const char*>(Bytes.data());
  return {begin, std::find(begin, begin + Bytes.size(), '\0')};
}

// One record into a zeroed item; false when the bytes end inside it, with the
// fields before the short one set.
bool ReadItem(TByteReader& In, TItemInfo& Item) {
  const std::uint8_t nameLength = In.ReadU8();
  Item.Name = NameOf(In.ReadBytes(nameLength));
  Item.IconNo = In.ReadBE16();
  Item.ItemCode = In.ReadBE16();
  if (!In.Ok()) return false;
  ReadBody(In, Item);
  return In.Ok();
}

}  // namespace

TReadStatus LoadItemInfo(std::span<const std::uint8_t> Bytes, TArrayItemInfo& Items) {
  TByteReader in(Bytes);
  in.Skip(ItemHeaderSize);
  const std::uint16_t count = in.ReadBE16();
  if (!in.Ok()) return ReadFailed(TErrorKind::CutShort, "the item file ends before its record count");
  // The records are read into an array of their own, so that Items stays as
  // it was when the bytes end before the count. The count is at most 65535
  // and a name at most 255 bytes, so what they take is bounded whatever the
  // file says.
  TArrayItemInfo records;
  records.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    if (!ReadItem(in, records.emplace_back())) {
      // A cut file still ends with all N records, the rest zero: the
      // partial state the caller can inspect.
      records.resize(count);
      Items = std::move(records);
      return ReadFailed(TErrorKind::CutShort, "the item file ends inside record " + std::to_string(i) + " of " +
                                                    std::to_string(count));
    }
  }
  Items = std::move(records);
  return ReadDone();
}


