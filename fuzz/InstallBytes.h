// SPDX-License-Identifier: GPL-3.0-or-later
// An install's files in one run of bytes, for the harness that opens the
// whole game model: each part is a 4-byte little-endian length and that many
// bytes, in the order of TGameFiles (the eleven archives, the item file, the
// command table). A length of 0xFFFFFFFF, or the end of the bytes, leaves a
// part out; a length beyond the end takes what is left.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "data/ByteReader.h"
#include "game/GameModel.h"

inline constexpr std::uint32_t InstallPartAbsent = 0xFFFFFFFF;

inline TGameFiles SplitInstall(std::span<const std::uint8_t> bytes) {
  TByteReader in(bytes);
  auto part = [&in]() -> std::optional<std::vector<std::uint8_t>> {
    const std::uint32_t length = in.ReadLE32();
    if (!in.Ok() || length == InstallPartAbsent) return std::nullopt;
    const std::span<const std::uint8_t> body = in.ReadBytes(std::min<std::size_t>(length, in.Remaining()));
    return std::vector<std::uint8_t>(body.begin(), body.end());
  };
  TGameFiles files;
  for (auto& archive : files.Archives) archive = part();
  files.ItemFile = part();
  files.CommandTable = part();
  return files;
}

inline std::vector<std::uint8_t> JoinInstall(const TGameFiles& files) {
  std::vector<std::uint8_t> bytes;
  auto part = [&bytes](const std::optional<std::vector<std::uint8_t>>& body) {
    const std::uint32_t length = body ? static_cast<std::uint32_t>(body->size()) : InstallPartAbsent;
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(length >> shift));
    if (body) bytes.insert(bytes.end(), body->begin(), body->end());
  };
  for (const auto& archive : files.Archives) part(archive);
  part(files.ItemFile);
  part(files.CommandTable);
  return bytes;
}
