// SPDX-License-Identifier: GPL-3.0-or-later
// A fresh folder under the system's temporary directory for one test or
// benchmark, removed with everything in it when it goes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

class TTempDir {
 public:
  TTempDir() {
    // A random name that create_directory makes only if nobody has it: the
    // same guarantee as mkdtemp, which Windows lacks.
    namespace fs = std::filesystem;
    std::random_device seed;
    std::mt19937_64 random((static_cast<std::uint64_t>(seed()) << 32) ^ seed());
    const fs::path base = fs::temp_directory_path();
    for (int attempt = 0; attempt < MaxAttempts; ++attempt) {
      const fs::path candidate = base / ("zarn-test-" + std::to_string(random()));
      std::error_code error;
      if (fs::create_directory(candidate, error)) {
        path_ = candidate.string();
        return;
      }
    }
    throw std::runtime_error("cannot make a temporary folder under " + base.string());
  }
  TTempDir(TTempDir&& Other) noexcept : path_(std::exchange(Other.path_, {})) {}
  TTempDir(const TTempDir&) = delete;
  TTempDir& operator=(const TTempDir&) = delete;
  ~TTempDir() {
    if (path_.empty()) return;
    namespace fs = std::filesystem;
    std::error_code ignored;
    // Tests leave folders read-only on purpose; give the owner access back first.
    for (auto it = fs::recursive_directory_iterator(path_, ignored); it != fs::recursive_directory_iterator();
         it.increment(ignored))
      if (!it->is_symlink(ignored)) fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path_, ignored);
  }

  const std::string& Path() const { return path_; }  // without a trailing '/'
  std::string File(const std::string& Name) const { return path_ + "/" + Name; }
  std::string operator/(const std::string& Name) const { return File(Name); }
  // Writes the bytes to a file of the folder and returns its path.
  std::string Write(const std::string& Name, const std::vector<std::uint8_t>& Bytes) const {
    const std::string file = File(Name);
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(Bytes.data()), static_cast<std::streamsize>(Bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + file);
    return file;
  }

 private:
  static constexpr int MaxAttempts = 100;
  std::string path_;
};
