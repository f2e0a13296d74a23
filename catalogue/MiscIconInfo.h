// SPDX-License-Identifier: GPL-3.0-or-later
// The special-command table: each command's caption and icons, defaults
// brought up to date from the game's executable.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "data/Result.h"

struct TMiscIconInfo {
  std::uint8_t FirstCommand = 255;
  std::uint8_t SecondCommand = 255;
  std::string Caption;  // code-page-932 bytes; a pair joined by CR LF
  std::uint8_t FirstIcon = 255;
  std::uint8_t SecondIcon = 255;
  bool operator==(const TMiscIconInfo&) const = default;
};
constexpr int MiscIconCount = 256;
using TArrayMiscIconInfo = std::array<TMiscIconInfo, MiscIconCount>;

constexpr std::uint32_t CommandTableOffset = 3682568;  // 0x383108
constexpr int CommandRecordSize = 72;
constexpr int CommandIconValueOffset = 68;

// The defaults, brought up to date from the command table's bytes (the
// executable's bytes from CommandTableOffset on) when they begin with the
// table's signature. Done when the signature matched and every record the
// defaults name was read; Malformed without the signature (the defaults
// alone), CutShort at a record the bytes cut short, which ends the reading
// there with the records before it taken.
TReadStatus ReadMiscIconInfo(TArrayMiscIconInfo& MiscIcons, std::span<const std::uint8_t> CommandTable);
// The executable's bytes from CommandTableOffset on, as far as the file and
// the table reach (none when the file is shorter).
std::span<const std::uint8_t> CommandTableOf(std::span<const std::uint8_t> Executable);
// ReadMiscIconInfo on the executable's table region; the defaults alone when
// the executable has none (an executable that cannot be read has no bytes).
void LoadMiscIconInfo(TArrayMiscIconInfo& MiscIcons, std::span<const std::uint8_t> Executable);
// True when the bytes begin with the command table's signature, that is, when
// ReadMiscIconInfo takes captions and icons from them.
bool HasCommandTableSignature(std::span<const std::uint8_t> CommandTable);
// The icon number of a command's icon value: columns of 30 turned into rows of 8.
std::uint32_t CommandIconNumber(std::uint32_t V);
