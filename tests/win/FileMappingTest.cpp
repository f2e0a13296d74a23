// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <thread>
#include <variant>
#include <vector>

#include "platform/win/FileMapping.h"
#include "win/FileMappingFixture.h"

namespace {

// Checks that a mapped file gives back exactly the bytes on disk, whether they are taken as one
// span from Bytes() or copied out by ReadAt(). The fixture writes a fresh pattern file for each
// test and keeps the same bytes in memory as the reference. Opened and FailureOf split the variant
// that OpenMappedFile returns: the first records a test failure and gives null, so callers assert
// the pointer before using it, and the second hands back the message.
std::shared_ptr<const TMappedFile> Opened(const std::string& Path) {
  std::variant<std::shared_ptr<const TMappedFile>, TFileMappingFailure> opened = OpenMappedFile(Path);
  if (const auto* failure = std::get_if<TFileMappingFailure>(&opened)) {
    ADD_FAILURE() << failure->Message;
    return nullptr;
  }
  return std::get<0>(opened);
}

// An empty result means the file did open, so a test expecting a refusal compares against "".
std::string FailureOf(const std::string& Path) {
  const std::variant<std::shared_ptr<const TMappedFile>, TFileMappingFailure> opened = OpenMappedFile(Path);
  return std::holds_alternative<TFileMappingFailure>(opened) ? std::get<TFileMappingFailure>(opened).Message : "";
}

TEST_F(FileMappingTest, TheBytesAreTheFiles) {
  const auto file = Opened(path);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->Size(), PatternFileSize);
  const std::span<const std::uint8_t> bytes = file->Bytes();
  ASSERT_EQ(bytes.size(), PatternFileSize);
  EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), expected.begin(), expected.end()));
  EXPECT_EQ(file->Bytes().data(), bytes.data());  // mapped once
}

// Reads at any offset come from the file, before the mapping and after it:
// what the file holds there, fewer at its end, nothing beyond it.
TEST_F(FileMappingTest, ReadsMatchTheFileWithOrWithoutTheMapping) {
  const auto file = Opened(path);
  ASSERT_NE(file, nullptr);
  std::mt19937 random(99);
  std::vector<std::uint8_t> buffer(200 * 1024);
  for (int i = 0; i < 2000; ++i) {
    // Called only for its effect: rounds 0 to 999 read with no Bytes() call before them, the rest
    // after one.
    if (i == 1000) (void)file->Bytes();
    // Offsets and counts that often lie beyond the file or cross its end.
    const std::size_t offset = random() % (PatternFileSize + 1000);
    // Every tenth read may ask for up to 204799 bytes, more than the whole file of 197385; the
    // others ask for at most 39.
    const std::size_t count = (i % 10 == 0) ? random() % buffer.size() : random() % 40;
    const std::size_t got = file->ReadAt(buffer.data(), count, offset);
    // The offset is tested first because the unsigned subtraction would wrap past the end. At
    // offset 197380 with count 39, min(39, 5) gives 5.
    const std::size_t want = offset >= PatternFileSize ? 0 : std::min(count, PatternFileSize - offset);
    ASSERT_EQ(got, want) << "offset " << offset << " count " << count;
    // Clamping the offset keeps the iterator into expected within its end even when nothing was
    // read.
    ASSERT_TRUE(std::equal(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(got),
                           expected.begin() + static_cast<std::ptrdiff_t>(std::min(offset, PatternFileSize))));
  }
}

// The first to ask maps the file; every thread sees the one mapping.
TEST_F(FileMappingTest, ThreadsShareOneMapping) {
  const auto file = Opened(path);
  ASSERT_NE(file, nullptr);
  std::vector<std::thread> readers;
  std::atomic<int> mismatches{0};
  // Sized before the threads start, so each writes its own slot without a lock; the shared counter
  // is atomic instead.
  std::vector<const std::uint8_t*> seen(4);
  for (int t = 0; t < 4; ++t) {
    readers.emplace_back([&, t] {
      const std::span<const std::uint8_t> bytes = file->Bytes();
      seen[static_cast<std::size_t>(t)] = bytes.data();
      std::mt19937 random(static_cast<unsigned>(t));
      for (int i = 0; i < 2000; ++i) {
        const auto offset = static_cast<std::ptrdiff_t>(random() % (PatternFileSize - 64));
        // The size is compared first, so a span of the wrong length is never indexed.
        if (bytes.size() != PatternFileSize ||
            !std::equal(bytes.begin() + offset, bytes.begin() + offset + 64, expected.begin() + offset))
          ++mismatches;
      }
    });
  }
  // Joining comes before the results are read, and keeps the locals captured by reference alive
  // while threads use them.
  for (std::thread& reader : readers) reader.join();
  EXPECT_EQ(mismatches, 0);
  for (const std::uint8_t* data : seen) EXPECT_EQ(data, seen[0]);
}

TEST_F(FileMappingTest, OpensReadOnlyAndRefusesWhatIsNoFile) {
  std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                         std::filesystem::perms::others_read);
  const auto file = Opened(path);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->Bytes().size(), PatternFileSize);
  const std::string missing = FailureOf(dir / "missing.dat");
  EXPECT_TRUE(missing.starts_with("Cannot open file \"" + (dir / "missing.dat") + "\". ")) << missing;
  EXPECT_NE(FailureOf(dir.Path()), "");  // a folder
}

TEST_F(FileMappingTest, EmptyFileHasNoBytes) {
  const std::string empty = dir / "empty.bin";
  // The temporary stream creates the file and closes it at the end of this statement, before the
  // open below.
  std::ofstream(empty, std::ios::binary).flush();
  const auto file = Opened(empty);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->Size(), 0u);
  EXPECT_TRUE(file->Bytes().empty());
  std::uint8_t byte = 0;
  EXPECT_EQ(file->ReadAt(&byte, 1, 0), 0u);
}

}  // namespace
