// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>
#include <vector>

#include "platform/win/FileStream.h"
#include "win/FileStreamFixture.h"

namespace {

// Compares what TFileStream delivers with the random bytes the fixture wrote to disk and kept in
// memory as expected. Each test gets its own folder and a newly written file, so none depends on
// another. ReadAt takes its offset from the caller and returns the number of bytes delivered, with
// 0 for a place outside the file. The later tests check that threads can share one stream, which
// paths are refused when opening, and an empty file.
TEST_F(FileStreamTest, RandomReadsMatchTheFile) {
  TFileStream stream(path);
  ASSERT_EQ(stream.Size(), static_cast<std::int64_t>(PatternFileSize));
  std::mt19937 random(99);
  const std::int64_t size = stream.Size();
  // 204800 bytes, more than the file's 197385, so a large count can ask for more than the whole
  // file.
  std::vector<std::uint8_t> buffer(200 * 1024);
  for (int i = 0; i < 2000; ++i) {
    // Offsets and counts that often lie outside the file or cross its end.
    const std::int64_t offset = static_cast<std::int64_t>(random() % (size + 2000)) - 1000;
    const std::int64_t count = (i % 10 == 0) ? static_cast<std::int64_t>(random() % buffer.size()) : random() % 40;
    const std::int64_t got = stream.ReadAt(buffer.data(), count, offset);
    // At offset 197380 a count of 20 must give 5, the bytes left before the end.
    const std::int64_t want = (offset < 0 || offset >= size) ? 0 : std::min(count, size - offset);
    ASSERT_EQ(got, want) << "offset " << offset << " count " << count;
    ASSERT_TRUE(std::equal(buffer.begin(), buffer.begin() + got, expected.begin() + std::max<std::int64_t>(offset, 0)));
  }
}

TEST_F(FileStreamTest, SmallReadsWalkTheWholeFile) {
  TFileStream stream(path);
  std::vector<std::uint8_t> seen;
  std::uint8_t chunk[3];
  std::int64_t got = 0;
  int step = 0;
  // The size of seen is the next offset, so the walk stays right after a short read. The steps of
  // 1, 2 and 3 bytes take 6 a round: 32897 rounds and then 1 and 2 end exactly at byte 197385, and
  // the next read returns 0.
  while ((got = stream.ReadAt(chunk, 1 + step++ % 3, static_cast<std::int64_t>(seen.size()))) > 0)
    seen.insert(seen.end(), chunk, chunk + got);
  EXPECT_EQ(seen, expected);
}

TEST_F(FileStreamTest, OutsideTheFileDeliversNothing) {
  TFileStream stream(path);
  std::uint8_t buffer[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  const std::int64_t offsets[] = {-1, -100000, stream.Size(), stream.Size() + 1, INT64_MAX / 2};
  for (const std::int64_t offset : offsets) EXPECT_EQ(stream.ReadAt(buffer, sizeof buffer, offset), 0) << offset;
  // A read that delivers nothing must leave the caller's buffer as it was.
  EXPECT_EQ(buffer[0], 1);
  EXPECT_EQ(stream.ReadAt(buffer, 0, 0), 0);
  EXPECT_EQ(stream.ReadAt(buffer, -5, 0), 0);
  EXPECT_EQ(buffer[0], 1);
}

TEST_F(FileStreamTest, ThreadsShareOneOpenFile) {
  const TFileStream stream(path);
  std::vector<std::thread> readers;
  std::atomic<int> mismatches{0};
  for (int t = 0; t < 4; ++t) {
    // The thread number is copied because the loop changes it; the rest is shared by reference and
    // must outlive the joins.
    readers.emplace_back([&, t] {
      std::mt19937 random(static_cast<unsigned>(t));
      std::uint8_t buffer[64];
      for (int i = 0; i < 2000; ++i) {
        // The highest offset is 197320, so 64 bytes always fit and a short read counts as a
        // mismatch.
        const auto offset = static_cast<std::int64_t>(random() % (PatternFileSize - sizeof buffer));
        if (stream.ReadAt(buffer, sizeof buffer, offset) != static_cast<std::int64_t>(sizeof buffer) ||
            !std::equal(buffer, buffer + sizeof buffer, expected.begin() + offset))
          ++mismatches;
      }
    });
  }
  for (std::thread& reader : readers) reader.join();
  EXPECT_EQ(mismatches, 0);
}

TEST_F(FileStreamTest, OpensReadOnlyAndRefusesWhatIsNoFile) {
  std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                         std::filesystem::perms::others_read);
  EXPECT_NO_THROW(TFileStream{path});
  EXPECT_THROW(TFileStream{dir / "missing.dat"}, EFOpenError);
  EXPECT_THROW(TFileStream{dir.Path()}, EFOpenError);
  // The throw itself is checked above; here only the message matters, which must name the file.
  try {
    TFileStream stream(dir / "missing.dat");
  } catch (const EFOpenError& error) {
    EXPECT_NE(std::string(error.what()).find("missing.dat"), std::string::npos);
  }
}

TEST_F(FileStreamTest, EmptyFileHasNothingToRead) {
  const std::string empty = dir / "empty.bin";
  // The temporary stream closes at the end of the statement, leaving a file of zero bytes.
  std::ofstream(empty, std::ios::binary).flush();
  TFileStream stream(empty);
  std::uint8_t byte = 0;
  EXPECT_EQ(stream.Size(), 0);
  EXPECT_EQ(stream.ReadAt(&byte, 1, 0), 0);
}

}  // namespace
