// SPDX-License-Identifier: GPL-3.0-or-later
// Fixtures for the sprite tests: sprites written into a real archive file in a
// fresh temporary directory, and bitmaps with a guard band around them.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/ZarnStream.h"
#include "data/FileBytes.h"
#include "support/TempDir.h"
#include "sprites/XPFDecoder.h"
#include "tools/writers/ArchiveWriter.h"
#include "tools/writers/XPFWriter.h"

namespace xpftest {

// An archive holding the given entries, open for reading.
class TSpriteArchive {
  TTempDir dir_;  // first, so that the archive is closed before its file goes

 public:
  explicit TSpriteArchive(const std::vector<TArchiveEntry>& entries) : Archive(OpenArchive(dir_, entries)) {}
  // One sprite named "S.XPF", selected.
  explicit TSpriteArchive(const TBytes& sprite) : TSpriteArchive(std::vector<TArchiveEntry>{{"S.XPF", sprite}}) {
    Select("S.XPF");
  }
  void Select(const std::string& name) {
    entry_ = Archive.FindFile(name);
    if (entry_ == nullptr || entry_->Size <= 0) {
      throw std::runtime_error("fixture archive lacks " + name);
    }
  }
  // The selected entry's bytes as the archive hands them out, read afresh on
  // every call (which leaves the previous call's bytes behind); none while
  // nothing is selected.
  std::span<const std::uint8_t> Entry() {
    bytes_ = entry_ != nullptr ? Archive.ReadEntry(*entry_) : TBytes();
    return bytes_;
  }

  TZarnStream Archive;

 private:
  static TZarnStream OpenArchive(const TTempDir& dir, const std::vector<TArchiveEntry>& entries) {
    const std::string file = dir.File("sprites.dat");
    WriteBytes(file, BuildArchive(entries));
    TReadResult<TZarnStream> archive = OpenZarnStreamFile(file);
    if (!archive) throw std::runtime_error("fixture archive unreadable: " + archive.Error().Detail);
    return std::move(*archive);
  }

  const TZarnStreamIndex* entry_ = nullptr;
  TBytes bytes_;
};

constexpr std::uint16_t GuardSentinel = 0xDEAD;
constexpr int GuardMargin = 8;

// A bitmap of Width x Height 16-bit pixels inside a band of sentinel pixels.
class TGuardedBitmap {
 public:
  TGuardedBitmap(int width, int height, std::uint16_t background)
      : width_(width), height_(height), stride_(width + 2 * GuardMargin),
        pixels_(static_cast<std::size_t>(stride_) * (height + 2 * GuardMargin), GuardSentinel) {
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        At(x, y) = background;
      }
    }
  }

  TPixelRows16 View() {
    TPixelRows16 view;
    view.First = reinterpret_cast<std::uint8_t*>(&pixels_[Index(0, 0)]);
    view.Stride = static_cast<std::ptrdiff_t>(stride_ * sizeof(std::uint16_t));
    view.Width = width_;
    view.Height = height_;
    return view;
  }

  std::uint16_t& At(int x, int y) { return pixels_[Index(x, y)]; }

  bool GuardsIntact() const {
    for (int y = -GuardMargin; y < height_ + GuardMargin; ++y) {
      for (int x = -GuardMargin; x < width_ + GuardMargin; ++x) {
        const bool inside = x >= 0 && x < width_ && y >= 0 && y < height_;
        if (!inside && pixels_[Index(x, y)] != GuardSentinel) {
          return false;
        }
      }
    }
    return true;
  }

  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y + GuardMargin) * stride_ + static_cast<std::size_t>(x + GuardMargin);
  }

  int width_, height_, stride_;
  std::vector<std::uint16_t> pixels_;
};

struct THandRect {
  std::uint16_t Left, Top, Right, Bottom;
};
// The colour a test's bitmap starts in, unlike any colour a sprite codes.
constexpr std::uint16_t Background = 0x5555;
// A small frame's worth of coded pixels.
constexpr THandRect SomePixels{0, 0, 3, 3};


// A sprite laid out by hand: header, offset table computed from the frames'
// data lengths (last value = entry size), the rectangles as given, the data.
inline TBytes HandSprite(std::uint8_t flags, std::uint16_t width, std::uint16_t height,
                         const std::vector<THandRect>& rects, const std::vector<TBytes>& frames,
                         std::uint16_t word6 = 0, std::uint16_t word8 = 0) {
  TBytes out{flags, 0};
  AppendLE16(out, width);
  AppendLE16(out, height);
  AppendLE16(out, word6);
  AppendLE16(out, word8);
  out.insert(out.end(), 4, 0);
  std::uint32_t offset = static_cast<std::uint32_t>(14 + 4 * (frames.size() + 1) + 8 * frames.size());
  for (const TBytes& data : frames) {
    AppendLE32(out, offset);
    offset += static_cast<std::uint32_t>(data.size());
  }
  AppendLE32(out, offset);
  for (const THandRect& r : rects) {
    AppendLE16(out, r.Left);
    AppendLE16(out, r.Top);
    AppendLE16(out, r.Right);
    AppendLE16(out, r.Bottom);
  }
  for (const TBytes& data : frames) {
    out.insert(out.end(), data.begin(), data.end());
  }
  return out;
}

inline std::uint32_t LE32At(const TBytes& bytes, std::size_t at) {
  return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) | (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

inline std::uint16_t LE16At(const TBytes& bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

}  // namespace xpftest
