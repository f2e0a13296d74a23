// SPDX-License-Identifier: GPL-3.0-or-later
// Writes archives in the game's format: a count N, N packed 17-byte records
// (offset, 13-byte name) and the entries' bytes behind the table.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

using TBytes = std::vector<std::uint8_t>;

struct TArchiveEntry {
  std::string Name;  // up to 13 bytes; 13 bytes are stored without a zero
  TBytes Data;
};

// The well-formed archive of the entries, in order: N = entries + 1, the last
// record marking the end ("END" by default). Throws std::invalid_argument for a
// name longer than 13 bytes, std::length_error beyond 2 GiB.
TBytes BuildArchive(const std::vector<TArchiveEntry>& Entries, const std::string& EndName = "END");

// Odd archives for tests: every record given as it stands.
struct TArchiveRecord {
  std::int32_t Offset;
  std::string Name;  // raw bytes, cut or zero-padded to 13
};
TBytes BuildRawArchive(std::int32_t Count, const std::vector<TArchiveRecord>& Records, const TBytes& Tail = {});

void WriteBytes(const std::string& Path, const TBytes& Bytes);  // throws std::runtime_error
TBytes ReadBytes(const std::string& Path);          // throws std::runtime_error
void AppendLE16(TBytes& Out, std::uint16_t Value);
void AppendLE32(TBytes& Out, std::uint32_t Value);
void AppendBE16(TBytes& Out, std::uint16_t Value);
