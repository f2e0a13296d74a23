// SPDX-License-Identifier: GPL-3.0-or-later
// The inverse of the item file reader: every body written from the same
// layout description the reader follows.
#include "tools/writers/ItemFileWriter.h"

#include <algorithm>

namespace {

constexpr std::size_t MaxNameLength = 255;
// Anything at all: the reader never looks at these ten bytes.
constexpr char ItemFileHeader[10] = {'Z', 'A', 'R', 'N', 'I', 'I', 'N', 'F', 0x01, 0x7F};

void AppendByte(TBytes& Out, std::uint8_t Value) { Out.push_back(Value); }
void AppendZeros(TBytes& Out, std::size_t Count) { Out.insert(Out.end(), Count, 0); }

// The body's parts as the layout description lists them, skipped bytes as zero.
void AppendBody(TBytes& Out, const TItemInfo& Item) {
  for (const TItemBodyPart& part : ItemBody(ItemLayoutOf(Item.ItemCode)).Parts()) {
    if (part.Skipped())
      AppendZeros(Out, part.Width());
    else if (part.Width() == 1)
      AppendByte(Out, static_cast<std::uint8_t>(part.Field()->Get(Item)));
    else
      AppendBE16(Out, part.Field()->Get(Item));
  }
}

}  // namespace

TBytes EncodeItemRecord(const TItemInfo& Item) {
  TBytes out;
  out.reserve(1 + MaxNameLength + 4 + static_cast<std::size_t>(ItemBodySize(ItemLayoutOf(Item.ItemCode))));
  // Name bytes go out as given, zero bytes included, so a fixture can hold a
  // name that the reader cuts short.
  const std::size_t nameLength = std::min(Item.Name.size(), MaxNameLength);
  AppendByte(out, static_cast<std::uint8_t>(nameLength));
  out.insert(out.end(), Item.Name.begin(), Item.Name.begin() + static_cast<std::ptrdiff_t>(nameLength));
  AppendBE16(out, Item.IconNo);
  AppendBE16(out, Item.ItemCode);
  AppendBody(out, Item);
  return out;
}

TBytes EncodeItemFile(std::span<const TItemInfo> Items, int Count) {
  TBytes out(std::begin(ItemFileHeader), std::end(ItemFileHeader));
  // The count field is 16 bits wide; a larger list keeps only its low bits,
  // the same as a count given on purpose to disagree with the records.
  const int written = Count >= 0 ? Count : static_cast<int>(Items.size());
  AppendBE16(out, static_cast<std::uint16_t>(written));
  for (const TItemInfo& item : Items) {
    const TBytes record = EncodeItemRecord(item);
    out.insert(out.end(), record.begin(), record.end());
  }
  return out;
}
