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

TBytes EncodeItemRecord(const TItemInfo& item);
// Names longer than 255 bytes are cut; the count is items.size() unless given.
TBytes EncodeItemFile(std::span<const TItemInfo> items, int count = -1);
inline TBytes EncodeItemFile(std::initializer_list<TItemInfo> items, int count = -1) {
  return EncodeItemFile(std::span<const TItemInfo>(items.begin(), items.size()), count);
}
