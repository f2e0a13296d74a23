// SPDX-License-Identifier: GPL-3.0-or-later
// A whole file read back as text: what a test compares a program's output
// with. Empty when it cannot be read. (Bytes: ReadBytes of tools/writers.)
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

inline std::string ReadText(const std::filesystem::path& Path) {
  std::ifstream in(Path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
