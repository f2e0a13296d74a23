// SPDX-License-Identifier: GPL-3.0-or-later
// An install's files in one run of bytes, for the harness that opens the
// whole game model: each part is a 4-byte little-endian length and that many
// bytes, in the order of TGameFiles (the eleven archives, the item file, the
// command table, which the executable holds at CommandTableOffset). A length
// of 0xFFFFFFFF, or the end of the bytes, leaves a part out; a length beyond
// the end takes what is left.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "catalogue/ItemInfoManage.h"
#include "data/ByteReader.h"
#include "game/GameModel.h"

inline constexpr std::uint32_t InstallPartAbsent = 0xFFFFFFFF;

inline TGameFiles SplitInstall(std::span<const std::uint8_t> Bytes) {
  TByteReader in(Bytes);
  // Bytes before the command table, when there is one: an executable's.
  auto part = [&in](std::size_t Lead = 0) -> std::optional<std::vector<std::uint8_t>> {
    const std::uint32_t length = in.ReadLE32();
    if (!in.Ok() || length == InstallPartAbsent) return std::nullopt;
    const std::span<const std::uint8_t> body = in.ReadBytes(std::min<std::size_t>(length, in.Remaining()));
    std::vector<std::uint8_t> file(Lead);
    file.insert(file.end(), body.begin(), body.end());
    return file;
  };
  TGameFiles files;
  for (auto& archive : files.Archives)
    if (auto file = part()) archive = TFileBytes(std::move(*file));
  if (auto file = part()) files.ItemFile = TFileBytes(std::move(*file));
  if (auto file = part(CommandTableOffset)) files.Executable = TFileBytes(std::move(*file));
  return files;
}

inline std::vector<std::uint8_t> JoinInstall(const TGameFiles& Files) {
  std::vector<std::uint8_t> bytes;
  auto part = [&bytes](const TGameFile& File, bool CommandTable = false) {
    const std::span<const std::uint8_t> body =
        !File ? std::span<const std::uint8_t>() : CommandTable ? CommandTableOf(File->Bytes()) : File->Bytes();
    const std::uint32_t length = File ? static_cast<std::uint32_t>(body.size()) : InstallPartAbsent;
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(length >> shift));
    bytes.insert(bytes.end(), body.begin(), body.end());
  };
  for (const auto& archive : Files.Archives) part(archive);
  part(Files.ItemFile);
  part(Files.Executable, true);
  return bytes;
}
