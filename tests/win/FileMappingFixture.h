// SPDX-License-Identifier: GPL-3.0-or-later
// A file of known random bytes for the file mapping's tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "support/TempDir.h"

// Large enough that a read of it is more than one piece for the system, and
// no round number, so that reads end anywhere.
constexpr std::size_t PatternFileSize = 3 * 64 * 1024 + 777;

inline std::vector<std::uint8_t> WritePattern(const std::string& Path, std::size_t Size) {
  std::vector<std::uint8_t> bytes(Size);
  std::mt19937 random(12345);
  for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
  std::ofstream(Path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(Size));
  return bytes;
}

class FileMappingTest : public ::testing::Test {
 protected:
  TTempDir dir;
  std::string path = dir / "pattern.bin";
  std::vector<std::uint8_t> expected = WritePattern(path, PatternFileSize);
};
