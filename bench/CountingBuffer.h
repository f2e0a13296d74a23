// SPDX-License-Identifier: GPL-3.0-or-later
// Standard output as a pipe or a file takes it: the bytes counted and let go,
// so that a bench measures the tool's work, not a growing string's copies.
#pragma once

#include <cstddef>
#include <streambuf>

class TCountingBuffer : public std::streambuf {
 public:
  std::size_t Count() const { return count_; }

 protected:
  std::streamsize xsputn(const char*, std::streamsize N) override {
    count_ += static_cast<std::size_t>(N);
    return N;
  }
  int_type overflow(int_type Ch) override {
    if (!traits_type::eq_int_type(Ch, traits_type::eof())) ++count_;
    return traits_type::not_eof(Ch);
  }

 private:
  std::size_t count_ = 0;
};
