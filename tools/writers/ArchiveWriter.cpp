// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/writers/ArchiveWriter.h"

#include <cstdio>
#include <limits>
#include <memory>
#include <stdexcept>

namespace {

// Builds archives in memory and moves whole byte vectors to and from disk. Both builders write the
// count, then the table, then the data, through the same append helpers; BuildArchive works out
// the offsets and checks the limits, while BuildRawArchive takes its values as given. The helpers
// shift bytes out one by one, so the result does not depend on the machine's byte order.
constexpr std::size_t CountFieldSize = 4;
constexpr std::size_t NameFieldSize = 13;
constexpr std::size_t RecordSize = 4 + NameFieldSize;

// Writes exactly 13 bytes: "END" is followed by ten zeros, and a longer name is cut.
void AppendName(TBytes& Out, const std::string& Name) {
  for (std::size_t i = 0; i < NameFieldSize; ++i) {
    Out.push_back(i < Name.size() ? static_cast<std::uint8_t>(Name[i]) : 0);
  }
}

struct TFileCloser {
  void operator()(std::FILE* File) const { std::fclose(File); }
};
using TFileHandle = std::unique_ptr<std::FILE, TFileCloser>;

}  // namespace

void AppendLE16(TBytes& Out, std::uint16_t Value) {
  Out.push_back(static_cast<std::uint8_t>(Value));
  Out.push_back(static_cast<std::uint8_t>(Value >> 8));
}

void AppendLE32(TBytes& Out, std::uint32_t Value) {
  AppendLE16(Out, static_cast<std::uint16_t>(Value));
  AppendLE16(Out, static_cast<std::uint16_t>(Value >> 16));
}

// High byte first: 0x1234 becomes 12 34, where AppendLE16 gives 34 12.
void AppendBE16(TBytes& Out, std::uint16_t Value) {
  Out.push_back(static_cast<std::uint8_t>(Value >> 8));
  Out.push_back(static_cast<std::uint8_t>(Value));
}

TBytes BuildArchive(const std::vector<TArchiveEntry>& Entries, const std::string& EndName) {
  // Summed in 64 bits and checked before any narrowing, so the 32-bit offsets below cannot wrap.
  // Entries of 10 and 20 bytes need 4 + 17 * 3 = 55 bytes of table, 85 in all.
  std::uint64_t total = CountFieldSize + RecordSize * (Entries.size() + 1);
  for (const TArchiveEntry& entry : Entries) {
    if (entry.Name.size() > NameFieldSize) throw std::invalid_argument("archive entry name longer than 13 bytes: " + entry.Name);
    total += entry.Data.size();
  }
  if (EndName.size() > NameFieldSize) throw std::invalid_argument("archive end name longer than 13 bytes");
  // Offsets are signed 32-bit in the format.
  if (total > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
    throw std::length_error("archive larger than 2 GiB");
  }

  TBytes out;
  out.reserve(static_cast<std::size_t>(total));
  AppendLE32(out, static_cast<std::uint32_t>(Entries.size() + 1));
  std::uint32_t offset = static_cast<std::uint32_t>(CountFieldSize + RecordSize * (Entries.size() + 1));
  for (const TArchiveEntry& entry : Entries) {
    AppendLE32(out, offset);
    AppendName(out, entry.Name);
    offset += static_cast<std::uint32_t>(entry.Data.size());
  }
  // The end record holds the archive's total size, so the last entry's length is also a difference
  // of two offsets: 55, 65 and 85 in the example above.
  AppendLE32(out, offset);
  AppendName(out, EndName);
  for (const TArchiveEntry& entry : Entries) out.insert(out.end(), entry.Data.begin(), entry.Data.end());
  return out;
}

// Count is not compared with the number of records, and a negative offset is stored as its two's
// complement bits.
TBytes BuildRawArchive(std::int32_t Count, const std::vector<TArchiveRecord>& Records, const TBytes& Tail) {
  TBytes out;
  out.reserve(CountFieldSize + RecordSize * Records.size() + Tail.size());
  AppendLE32(out, static_cast<std::uint32_t>(Count));
  for (const TArchiveRecord& record : Records) {
    AppendLE32(out, static_cast<std::uint32_t>(record.Offset));
    AppendName(out, record.Name);
  }
  out.insert(out.end(), Tail.begin(), Tail.end());
  return out;
}

void WriteBytes(const std::string& Path, const TBytes& Bytes) {
  TFileHandle file(std::fopen(Path.c_str(), "wb"));
  if (!file) throw std::runtime_error("cannot create " + Path);
  if (!Bytes.empty() && std::fwrite(Bytes.data(), 1, Bytes.size(), file.get()) != Bytes.size()) {
    throw std::runtime_error("cannot write " + Path);
  }
  // Buffered bytes may reach the disk only on closing, so the result is checked here. release()
  // keeps the handle from closing the file a second time.
  if (std::fclose(file.release()) != 0) throw std::runtime_error("cannot close " + Path);
}

TBytes ReadBytes(const std::string& Path) {
  TFileHandle file(std::fopen(Path.c_str(), "rb"));
  if (!file) throw std::runtime_error("cannot open " + Path);
  TBytes bytes;
  std::uint8_t chunk[64 * 1024];
  std::size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) bytes.insert(bytes.end(), chunk, chunk + got);
  // fread returns 0 both at the end and on an error; only ferror tells them apart.
  if (std::ferror(file.get())) throw std::runtime_error("cannot read " + Path);
  return bytes;
}
