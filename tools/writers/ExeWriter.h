// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a stand-in game executable holding the command table at its offset.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/writers/ArchiveWriter.h"

struct TCommandRecord {
  std::string Caption;     // code-page-932 bytes, up to 72 (72 leaves no zero)
  std::uint32_t IconValue = 0;
};

// Filler up to the table's offset, then one 72-byte record per command number.
// Record 0's caption is the table's signature ("M 移動"), written as given.
TBytes EncodeCommandTableExe(const std::vector<TCommandRecord>& Records);
