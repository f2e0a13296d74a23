// A fresh directory per test for the files the catalogue reads, removed with
// everything in it when the test ends.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tools/writers/ArchiveWriter.h"

class TCatalogueTempDir {
 public:
  TCatalogueTempDir() {
    std::filesystem::create_directories(ZARN_TEST_TMP);
    std::string pattern = std::string(ZARN_TEST_TMP) + "/catalogue-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TCatalogueTempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TCatalogueTempDir(const TCatalogueTempDir&) = delete;
  TCatalogueTempDir& operator=(const TCatalogueTempDir&) = delete;

  std::string File(const std::string& name) const { return (path_ / name).string(); }
  std::string Write(const std::string& name, const TBytes& bytes) const {
    const std::string file = File(name);
    WriteBytes(file, bytes);
    return file;
  }

 private:
  std::filesystem::path path_;
};

inline TBytes BytesOf(const std::string& text) { return TBytes(text.begin(), text.end()); }
