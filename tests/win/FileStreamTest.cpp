#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "platform/win/FileStream.h"
#include "win/FileStreamFixture.h"

namespace {

TEST_F(FileStreamTest, RandomSeeksAndReadsMatchTheFile) {
  TFileStream stream(path);
  ASSERT_EQ(stream.Size(), static_cast<std::int64_t>(PatternFileSize));
  std::mt19937 random(99);
  const std::int64_t size = stream.Size();
  std::vector<std::uint8_t> buffer(200 * 1024);
  for (int i = 0; i < 2000; ++i) {
    // Positions and counts that often lie outside the file or cross its end.
    const std::int64_t position = static_cast<std::int64_t>(random() % (size + 2000)) - 1000;
    const std::int64_t count = (i % 10 == 0) ? static_cast<std::int64_t>(random() % buffer.size()) : random() % 40;
    stream.Seek(position);
    const std::int64_t got = stream.Read(buffer.data(), count);
    const std::int64_t want = (position < 0 || position >= size) ? 0 : std::min(count, size - position);
    ASSERT_EQ(got, want) << "position " << position << " count " << count;
    ASSERT_EQ(stream.Position(), position + got);
    ASSERT_TRUE(std::equal(buffer.begin(), buffer.begin() + got, expected.begin() + std::max<std::int64_t>(position, 0)));
  }
}

TEST_F(FileStreamTest, SequentialSmallReadsWalkTheWholeFile) {
  TFileStream stream(path);
  std::vector<std::uint8_t> seen;
  std::uint8_t chunk[3];
  std::int64_t got = 0;
  int step = 0;
  while ((got = stream.Read(chunk, 1 + step++ % 3)) > 0) seen.insert(seen.end(), chunk, chunk + got);
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(stream.Position(), stream.Size());
}

TEST_F(FileStreamTest, OutsideTheFileDeliversNothing) {
  TFileStream stream(path);
  std::uint8_t buffer[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  const std::int64_t positions[] = {-1, -100000, stream.Size(), stream.Size() + 1, INT64_MAX / 2};
  for (const std::int64_t position : positions) {
    stream.Seek(position);
    EXPECT_EQ(stream.Read(buffer, sizeof buffer), 0) << position;
    EXPECT_EQ(stream.Position(), position);
  }
  EXPECT_EQ(buffer[0], 1);
  stream.Seek(0);
  EXPECT_EQ(stream.Read(buffer, 0), 0);
  EXPECT_EQ(stream.Read(buffer, -5), 0);
  EXPECT_EQ(stream.Position(), 0);
}

TEST_F(FileStreamTest, OpensReadOnlyAndRefusesWhatIsNoFile) {
  std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                         std::filesystem::perms::others_read);
  EXPECT_NO_THROW(TFileStream{path});
  EXPECT_THROW(TFileStream{dir / "missing.dat"}, EFOpenError);
  EXPECT_THROW(TFileStream{dir.Path()}, EFOpenError);
  try {
    TFileStream stream(dir / "missing.dat");
  } catch (const EFOpenError& error) {
    EXPECT_NE(std::string(error.what()).find("missing.dat"), std::string::npos);
  }
}

TEST_F(FileStreamTest, EmptyFileHasNothingToRead) {
  const std::string empty = dir / "empty.bin";
  std::ofstream(empty, std::ios::binary).flush();
  TFileStream stream(empty);
  std::uint8_t byte = 0;
  EXPECT_EQ(stream.Size(), 0);
  EXPECT_EQ(stream.Read(&byte, 1), 0);
}

}  // namespace
