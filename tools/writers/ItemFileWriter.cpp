// SPDX-License-Identifier: GPL-3.0-or-later
// The inverse of the item file reader: every body written from the same
// layout description the reader follows.
#include "tools/writers/ItemFileWriter.h"

#include <algorithm>

namespace {

constexpr std::size_t MaxNameLength = 255;
// Anything at all: the reader never looks at these ten bytes.
constexpr char ItemFileHeader[10] = {'Z', 'A', 'R', 'N', 'I', 'I', 'N', 'F', 0x01, 0x7F};

void AppendByte(TBytes& out, std::uint8_t value) { out.push_back(value); }
void AppendZeros(TBytes& out, std::size_t count) { out.insert(out.end(), count, 0); }

// The body's parts as the layout description lists them, skipped bytes as zero.
void AppendBody(TBytes& out, const TItemInfo& item) {
  for (const TItemBodyPart& part : ItemBody(ItemLayoutOf(item.ItemCode)).Parts()) {
    if (part.Skipped())
      AppendZeros(out, part.Width());
    else if (part.Width() == 1)
      AppendByte(out, static_cast<std::uint8_t>(part.Field()->Get(item)));
    else
      AppendBE16(out, part.Field()->Get(item));
  }
}

}  // namespace

TBytes EncodeItemRecord(const TItemInfo& item) {
  TBytes out;
  out.reserve(1 + MaxNameLength + 4 + static_cast<std::size_t>(ItemBodySize(ItemLayoutOf(item.ItemCode))));
  // Name bytes go out as given, zero bytes included, so a fixture can hold a
  // name that the reader cuts short.
  const std::size_t nameLength = std::min(item.Name.size(), MaxNameLength);
  AppendByte(out, static_cast<std::uint8_t>(nameLength));
  out.insert(out.end(), item.Name.begin(), item.Name.begin() + static_cast<std::ptrdiff_t>(nameLength));
  AppendBE16(out, item.IconNo);
  AppendBE16(out, item.ItemCode);
  AppendBody(out, item);
  return out;
}

TBytes EncodeItemFile(std::span<const TItemInfo> items, int count) {
  TBytes out(std::begin(ItemFileHeader), std::end(ItemFileHeader));
  // The count field is 16 bits wide; a larger list keeps only its low bits,
  // the same as a count given on purpose to disagree with the records.
  const int written = count >= 0 ? count : static_cast<int>(items.size());
  AppendBE16(out, static_cast<std::uint16_t>(written));
  for (const TItemInfo& item : items) {
    const TBytes record = EncodeItemRecord(item);
    out.insert(out.end(), record.begin(), record.end());
  }
  return out;
}
