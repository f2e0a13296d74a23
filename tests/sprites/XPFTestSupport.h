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
  explicit TSpriteArchive(const std::vector<TArchiveEntry>& Entries) : Archive(OpenArchive(dir_, Entries)) {}
  // One sprite named "S.XPF", selected.
  explicit TSpriteArchive(const TBytes& Sprite) : TSpriteArchive(std::vector<TArchiveEntry>{{"S.XPF", Sprite}}) {
    Select("S.XPF");
  }
  void Select(const std::string& Name) {
    entry_ = Archive.FindFile(Name);
    if (entry_ == nullptr || entry_->Size <= 0) {
      throw std::runtime_error("fixture archive lacks " + Name);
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
  static TZarnStream OpenArchive(const TTempDir& Dir, const std::vector<TArchiveEntry>& Entries) {
    const std::string file = Dir.File("sprites.dat");
    WriteBytes(file, BuildArchive(Entries));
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
  TGuardedBitmap(int Width, int Height, std::uint16_t Background)
      : width_(Width), height_(Height), stride_(Width + 2 * GuardMargin),
        pixels_(static_cast<std::size_t>(stride_) * (Height + 2 * GuardMargin), GuardSentinel) {
    for (int y = 0; y < Height; ++y) {
      for (int x = 0; x < Width; ++x) {
        At(x, y) = Background;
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

  std::uint16_t& At(int X, int Y) { return pixels_[Index(X, Y)]; }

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
  std::size_t Index(int X, int Y) const {
    return static_cast<std::size_t>(Y + GuardMargin) * stride_ + static_cast<std::size_t>(X + GuardMargin);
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
inline TBytes HandSprite(std::uint8_t Flags, std::uint16_t Width, std::uint16_t Height,
                         const std::vector<THandRect>& Rects, const std::vector<TBytes>& Frames,
                         std::uint16_t Word6 = 0, std::uint16_t Word8 = 0) {
  TBytes out{Flags, 0};
  AppendLE16(out, Width);
  AppendLE16(out, Height);
  AppendLE16(out, Word6);
  AppendLE16(out, Word8);
  out.insert(out.end(), 4, 0);
  std::uint32_t offset = static_cast<std::uint32_t>(14 + 4 * (Frames.size() + 1) + 8 * Frames.size());
  for (const TBytes& data : Frames) {
    AppendLE32(out, offset);
    offset += static_cast<std::uint32_t>(data.size());
  }
  AppendLE32(out, offset);
  for (const THandRect& r : Rects) {
    AppendLE16(out, r.Left);
    AppendLE16(out, r.Top);
    AppendLE16(out, r.Right);
    AppendLE16(out, r.Bottom);
  }
  for (const TBytes& data : Frames) {
    out.insert(out.end(), data.begin(), data.end());
  }
  return out;
}

inline std::uint32_t LE32At(const TBytes& Bytes, std::size_t At) {
  return Bytes[At] | (Bytes[At + 1] << 8) | (Bytes[At + 2] << 16) | (static_cast<std::uint32_t>(Bytes[At + 3]) << 24);
}

inline std::uint16_t LE16At(const TBytes& Bytes, std::size_t At) {
  return static_cast<std::uint16_t>(Bytes[At] | (Bytes[At + 1] << 8));
}

}  // namespace xpftest
