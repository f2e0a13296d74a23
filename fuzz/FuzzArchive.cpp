// SPDX-License-Identifier: GPL-3.0-or-later
// The archive reader on any bytes: the index parsed, then the bytes opened as
// an archive held in memory, and every entry found by its name and read.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "data/ZarnStream.h"
#include "data/FileBytes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  const std::span<const std::uint8_t> bytes(Data, Size);
  (void)ReadZarnStreamIndex(bytes, static_cast<std::int64_t>(Size));

  const TReadResult<TZarnStream> archive = TZarnStream::Open(TFileBytes(std::vector<std::uint8_t>(Data, Data + Size)));
  if (!archive) return 0;
  std::vector<std::uint8_t> entry;
  for (const TZarnStreamIndex& record : archive->Index()) {
    if (const TZarnStreamIndex* found = archive->FindFile(record.NameText())) archive->ReadEntry(*found, entry);
    archive->ReadEntry(record, entry);
  }
  return 0;
}
