// Writes IINF.udf: a 10-byte header, a big-endian count and the records, each
// body in the layout its item code chooses.
#pragma once

#include <string>
#include <vector>

#include "catalogue/ItemInfoManage.h"
#include "tools/writers/ArchiveWriter.h"

TBytes EncodeItemRecord(const TItemInfo& item);
// Names longer than 255 bytes are cut; the count is items.size() unless given.
TBytes EncodeItemFile(const std::vector<TItemInfo>& items, int count = -1);
