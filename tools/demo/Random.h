// SPDX-License-Identifier: GPL-3.0-or-later
// A small seeded generator of our own, so that every run of the generator
// writes the same bytes whatever the platform's standard library does.
#pragma once

#include <cstdint>

class TDemoRandom {
 public:
  explicit TDemoRandom(std::uint64_t Seed) : state_(Seed) {}

  // SplitMix64: tiny, well mixed, and fully determined by its constants.
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // Uniform in [lo, hi], both inclusive.
  int Range(int Lo, int Hi) {
    const std::uint64_t span = static_cast<std::uint64_t>(Hi - Lo) + 1;
    return Lo + static_cast<int>(Next() % span);
  }
  // Uniform in [0, 1).
  double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }

 private:
  std::uint64_t state_;
};
