// SPDX-License-Identifier: GPL-3.0-or-later
// Writes IINF.udf: a 10-byte header, a big-endian count and the records, each
// body in the layout its item code chooses.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "catalogue/ItemInfoManage.h"
#include "tools/writers/ArchiveWriter.h"

TBytes EncodeItemRecord(const TItemInfo& Item);
// Names longer than 255 bytes are cut; the count is items.size() unless given.
TBytes EncodeItemFile(std::span<const TItemInfo> Items, int Count = -1);
inline TBytes EncodeItemFile(std::initializer_list<TItemInfo> Items, int Count = -1) {
  return EncodeItemFile(std::span<const TItemInfo>(Items.begin(), Items.size()), Count);
}
