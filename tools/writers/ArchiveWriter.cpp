// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/writers/ArchiveWriter.h"

#include <cstdio>
#include <limits>
#include <memory>
#include <stdexcept>

namespace {

// Lays out an archive in memory as a little-endian count, a table of fixed-size records and the
// data behind it, and moves whole byte vectors to and from disk. BuildArchive works out the
// offsets and checks names and size, while BuildRawArchive takes count and offsets as the caller
// gives them. Both build on helpers that push to the end of the vector, so the order of the calls
// is the byte layout.
constexpr std::size_t CountFieldSize = 4;
constexpr std::size_t NameFieldSize = 13;
constexpr std::size_t RecordSize = 4 + NameFieldSize;

// Adds exactly 13 bytes whatever the name's length, which keeps the records at a fixed stride. The
// cut matters only to BuildRawArchive, since BuildArchive rejects longer names first.
void AppendName(TBytes& out, const std::string& name) {
  for (std::size_t i = 0; i < NameFieldSize; ++i) {
    out.push_back(i < name.size() ? static_cast<std::uint8_t>(name[i]) : 0);
  }
}

struct TFileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using TFileHandle = std::unique_ptr<std::FILE, TFileCloser>;

}  // namespace

void AppendLE16(TBytes& out, std::uint16_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void AppendLE32(TBytes& out, std::uint32_t value) {
  AppendLE16(out, static_cast<std::uint16_t>(value));
  AppendLE16(out, static_cast<std::uint16_t>(value >> 16));
}

void AppendBE16(TBytes& out, std::uint16_t value) {
  out.push_back(static_cast<std::uint8_t>(value >> 8));
  out.push_back(static_cast<std::uint8_t>(value));
}

TBytes BuildArchive(const std::vector<TArchiveEntry>& entries, const std::string& endName) {
  // The extra record is the end marker. Two entries of 5 and 7 bytes give a table of 4 + 17 * 3 =
  // 55 bytes and a total of 67.
  std::uint64_t total = CountFieldSize + RecordSize * (entries.size() + 1);
  for (const TArchiveEntry& entry : entries) {
    if (entry.Name.size() > NameFieldSize) throw std::invalid_argument("archive entry name longer than 13 bytes: " + entry.Name);
    total += entry.Data.size();
  }
  if (endName.size() > NameFieldSize) throw std::invalid_argument("archive end name longer than 13 bytes");
  // Offsets are signed 32-bit in the format.
  if (total > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
    throw std::length_error("archive larger than 2 GiB");
  }

  TBytes out;
  out.reserve(static_cast<std::size_t>(total));
  AppendLE32(out, static_cast<std::uint32_t>(entries.size() + 1));
  // Data starts right behind the table. In the example above the entries get offsets 55 and 60 and
  // the end record 67, the archive's size. The sum cannot wrap, because the total was checked
  // first.
  std::uint32_t offset = static_cast<std::uint32_t>(CountFieldSize + RecordSize * (entries.size() + 1));
  for (const TArchiveEntry& entry : entries) {
    AppendLE32(out, offset);
    AppendName(out, entry.Name);
    offset += static_cast<std::uint32_t>(entry.Data.size());
  }
  AppendLE32(out, offset);
  AppendName(out, endName);
  for (const TArchiveEntry& entry : entries) out.insert(out.end(), entry.Data.begin(), entry.Data.end());
  return out;
}

TBytes BuildRawArchive(std::int32_t count, const std::vector<TArchiveRecord>& records, const TBytes& tail) {
  TBytes out;
  out.reserve(CountFieldSize + RecordSize * records.size() + tail.size());
  // The count is not compared with the records, and a negative one keeps its two's complement
  // bits.
  AppendLE32(out, static_cast<std::uint32_t>(count));
  for (const TArchiveRecord& record : records) {
    AppendLE32(out, static_cast<std::uint32_t>(record.Offset));
    AppendName(out, record.Name);
  }
  out.insert(out.end(), tail.begin(), tail.end());
  return out;
}

void WriteBytes(const std::string& path, const TBytes& bytes) {
  TFileHandle file(std::fopen(path.c_str(), "wb"));
  if (!file) throw std::runtime_error("cannot create " + path);
  // An empty vector may have a null data(), so fwrite is skipped and the file stays empty.
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) {
    throw std::runtime_error("cannot write " + path);
  }
  // Closing flushes buffered bytes, so a failed write may show only here. release() gives up
  // ownership first, or the handle would close the file again.
  if (std::fclose(file.release()) != 0) throw std::runtime_error("cannot close " + path);
}

TBytes ReadBytes(const std::string& path) {
  TFileHandle file(std::fopen(path.c_str(), "rb"));
  if (!file) throw std::runtime_error("cannot open " + path);
  TBytes bytes;
  std::uint8_t chunk[64 * 1024];
  std::size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) bytes.insert(bytes.end(), chunk, chunk + got);
  // fread returns 0 at the end of the file and on an error alike; ferror tells them apart.
  if (std::ferror(file.get())) throw std::runtime_error("cannot read " + path);
  return bytes;
}
