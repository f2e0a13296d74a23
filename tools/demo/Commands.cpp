// SPDX-License-Identifier: GPL-3.0-or-later
// The game executable as far as the viewer is concerned: its command table.
#include "tools/demo/Commands.h"

#include "platform/win/CodePage932.h"
#include "tools/demo/GameCommands.h"
#include "tools/writers/ExeWriter.h"

namespace {

constexpr std::uint32_t IconSheetRows = 30;
constexpr std::uint32_t IconSheetColumns = 8;

// The executable counts icons down columns of 30; the sheet counts along rows
// of 8. This is the inverse of the viewer's conversion.
std::uint32_t IconValueOf(std::uint8_t Icon) {
  return IconSheetRows * (Icon % IconSheetColumns) + Icon / IconSheetColumns;
}

}  // namespace

TBytes CommandTableExe() {
  std::vector<TCommandRecord> records;
  for (const TGameCommand& command : GameCommands())
    records.push_back({Utf8ToCp932(command.Caption), IconValueOf(command.Icon)});
  return EncodeCommandTableExe(records);
}
