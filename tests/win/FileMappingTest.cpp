// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>
#include <variant>
#include <vector>

#include "platform/win/FileMapping.h"
#include "win/FileMappingFixture.h"

namespace {

TFileMapping Mapped(const std::string& path) {
  std::variant<TFileMapping, TFileMappingFailure> mapped = MapFileReadOnly(path);
  if (const auto* failure = std::get_if<TFileMappingFailure>(&mapped)) ADD_FAILURE() << failure->Message;
  return std::holds_alternative<TFileMapping>(mapped) ? std::move(std::get<TFileMapping>(mapped)) : TFileMapping();
}

std::string FailureOf(const std::string& path) {
  const std::variant<TFileMapping, TFileMappingFailure> mapped = MapFileReadOnly(path);
  return std::holds_alternative<TFileMappingFailure>(mapped) ? std::get<TFileMappingFailure>(mapped).Message : "";
}

TEST_F(FileMappingTest, TheBytesAreTheFiles) {
  const TFileMapping mapping = Mapped(path);
  const std::span<const std::uint8_t> bytes = mapping.Bytes();
  ASSERT_EQ(bytes.size(), PatternFileSize);
  EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), expected.begin(), expected.end()));
}

TEST_F(FileMappingTest, AMovedMappingKeepsItsBytesAndTheOldOneHasNone) {
  TFileMapping first = Mapped(path);
  const std::uint8_t* data = first.Bytes().data();
  TFileMapping second = std::move(first);
  EXPECT_EQ(second.Bytes().data(), data);
  EXPECT_TRUE(first.Bytes().empty());  // NOLINT(bugprone-use-after-move): a moved-from mapping is empty
  TFileMapping third;
  third = std::move(second);
  ASSERT_EQ(third.Bytes().size(), PatternFileSize);
  EXPECT_EQ(third.Bytes().back(), expected.back());
}

TEST_F(FileMappingTest, ThreadsShareOneMapping) {
  const TFileMapping mapping = Mapped(path);
  const std::span<const std::uint8_t> bytes = mapping.Bytes();
  ASSERT_EQ(bytes.size(), PatternFileSize);
  std::vector<std::thread> readers;
  std::atomic<int> mismatches{0};
  for (int t = 0; t < 4; ++t) {
    readers.emplace_back([&, t] {
      std::mt19937 random(static_cast<unsigned>(t));
      for (int i = 0; i < 2000; ++i) {
        const auto offset = static_cast<std::size_t>(random() % (PatternFileSize - 64));
        if (!std::equal(bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                        bytes.begin() + static_cast<std::ptrdiff_t>(offset + 64),
                        expected.begin() + static_cast<std::ptrdiff_t>(offset)))
          ++mismatches;
      }
    });
  }
  for (std::thread& reader : readers) reader.join();
  EXPECT_EQ(mismatches, 0);
}

TEST_F(FileMappingTest, MapsReadOnlyAndRefusesWhatIsNoFile) {
  std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                         std::filesystem::perms::others_read);
  EXPECT_EQ(Mapped(path).Bytes().size(), PatternFileSize);
  const std::string missing = FailureOf(dir / "missing.dat");
  EXPECT_TRUE(missing.starts_with("Cannot open file \"" + (dir / "missing.dat") + "\". ")) << missing;
  EXPECT_NE(FailureOf(dir.Path()), "");  // a folder
}

TEST_F(FileMappingTest, EmptyFileHasNoBytes) {
  const std::string empty = dir / "empty.bin";
  std::ofstream(empty, std::ios::binary).flush();
  EXPECT_EQ(FailureOf(empty), "");
  EXPECT_TRUE(Mapped(empty).Bytes().empty());
}

}  // namespace
