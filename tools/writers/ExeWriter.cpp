// SPDX-License-Identifier: GPL-3.0-or-later
// A stand-in game executable: only the command table at its fixed offset is
// real, the rest is filler that starts like a program image.
#include "tools/writers/ExeWriter.h"

#include <algorithm>
#include <cstring>

#include "catalogue/ItemInfoManage.h"

namespace {

constexpr char ExecutableMagic[] = {'M', 'Z'};

}  // namespace

TBytes EncodeCommandTableExe(const std::vector<TCommandRecord>& Records) {
  TBytes out(CommandTableOffset, 0);
  std::copy(std::begin(ExecutableMagic), std::end(ExecutableMagic), out.begin());
  for (const TCommandRecord& command : Records) {
    std::uint8_t record[CommandRecordSize] = {};
    TBytes value;
    AppendLE32(value, command.IconValue);
    std::copy(value.begin(), value.end(), record + CommandIconValueOffset);
    // The caption is written last: one that reaches byte 68 overwrites the
    // icon value, as it does in the game, and the reader sees its text there.
    const std::size_t captionLength = std::min<std::size_t>(command.Caption.size(), CommandRecordSize);
    std::memcpy(record, command.Caption.data(), captionLength);
    out.insert(out.end(), std::begin(record), std::end(record));
  }
  return out;
}
